// The graphics protocols: the replies to the query, read whole and as they come among typed
// keys, pictures as sixel and kitty images read back by small decoders of both forms, and
// which screens go out as pictures.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/front_ends/terminal/graphics_protocol.h"
#include "platform/front_ends/terminal/picture_frame.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/keys/key_decoder.h"
#include "platform/video.h"
#include "tests/terminal/sixel_image.h"

namespace {

// Replies as the terminals of the notes give them, read by the key decoder and then by the
// inquiry: which questions follow, and what the terminal is found to show. A terminal that
// does not name itself as one that speaks kitty graphics is never sent its query, so nothing
// can show it as text or take it as a title.
TEST(graphics_inquiry, asks_only_what_the_first_answers_show_the_terminal_can_take) {
    struct case_ {
        const char* name;
        std::string replies; // to the first questions
        bool pixels_known;   // the window's pixels come with its size in cells
        std::string next;    // the second round's questions
        std::string second;  // the replies to them
        bool answered, sixel, kitty;
        int cell_width, cell_height;
    } cases[] = {
        {"xterm -ti vt340", "\x1bP>|XTerm(379)\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c", true, "", "",
         true, true, false, 0, 0},
        {"foot", "\x1bP>|foot(1.13.1)\x1b\\\x1b[?62;4;22c", false, "\x1b[16t\x1b[c",
         "\x1b[6;17;8t\x1b[?62;4;22c", true, true, false, 8, 17},
        {"kitty", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true,
         std::string(kitty_question) + "\x1b[c", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true,
         0, 0},
        {"konsole, its pixels unknown", "\x1bP>|Konsole 22.12.3\x1b\\\x1b[?62;1;4c", false,
         std::string(kitty_question) + "\x1b[16t\x1b[c",
         "\x1b_Gi=31;OK\x1b\\\x1b[6;20;9t\x1b[?62;1;4c", true, true, true, 9, 20},
        {"kitty says no", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true,
         std::string(kitty_question) + "\x1b[c", "\x1b_Gi=31;ENOENT:no\x1b\\\x1b[?62;c", true,
         false, false, 0, 0},
        {"tmux", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", false, "", "", true, false, false, 0, 0},
        {"GNU screen", "\x1b[?1;2c", false, "", "", true, false, false, 0, 0},
        {"rxvt-unicode", "\x1b[?1;2c", true, "", "", true, false, false, 0, 0},
        {"mlterm", "\x1b[?63;1;2;3;4;6;7;15;18;22;29c", false, "\x1b[16t\x1b[c",
         "\x1b[6;22;10t\x1b[?63;1;2;3;4;6;7;15;18;22;29c", true, true, false, 10, 22},
        {"4 as the class only", "\x1b[?4;22c", false, "", "", true, false, false, 0, 0},
        {"no answer", "", false, "", "", false, false, false, 0, 0},
        {"the first round only", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true,
         std::string(kitty_question) + "\x1b[c", "", true, false, false, 0, 0},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        key_decoder decoder;
        graphics_inquiry inquiry;
        std::vector<pc_key> keys;
        EXPECT_EQ(inquiry.start(0), first_questions);
        std::string asked;
        auto answer = [&](const std::string& bytes, int64_t at) {
            for (char b : bytes)
                decoder.feed(uint8_t(b), at, keys);
            for (const terminal_reply& r : decoder.take_replies())
                asked += inquiry.take(r, at, c.pixels_known);
            inquiry.tick(at);
        };
        answer(c.replies, 10);
        EXPECT_EQ(testing::PrintToString(asked), testing::PrintToString(c.next));
        EXPECT_EQ(inquiry.asking(), !c.next.empty() || c.replies.empty());
        answer(c.second, 20);
        inquiry.tick(3000); // overdue, if still asking
        EXPECT_FALSE(inquiry.asking());
        EXPECT_TRUE(keys.empty());
        const graphics_support& s = inquiry.support();
        EXPECT_EQ(s.answered, c.answered);
        EXPECT_EQ(s.sixel, c.sixel);
        EXPECT_EQ(s.kitty, c.kitty);
        EXPECT_EQ(s.cell_width, c.cell_width);
        EXPECT_EQ(s.cell_height, c.cell_height);
    }
}

uint32_t picture_rgb(const pc_picture& p, size_t i) {
    return uint32_t(p.rgb[i * 3]) << 16 | uint32_t(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

pc_picture translation_screen() {
    test_host host({adapter_vga, 256, video_mode_text_80});
    set_video_mode(video_mode_vga_480_lines);
    set_color(15);
    draw_rectangle(rectangle_outline, 0, 0, 639, 479);
    remap_palette(4, 0x102030);
    set_text_color(4);
    set_text_position(8, 30);
    out_text("1001 -> one thousand, one");
    return take_picture(host.pc());
}

TEST(sixel, every_pixel_comes_back_in_its_colour) {
    pc_picture p = translation_screen();
    std::string sixel = sixel_of(p);
    decoded_image image = read_sixel(sixel);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    size_t wrong = 0;
    for (size_t i = 0; i < image.rgb.size(); ++i)
        wrong += same_color_through_sixel(image.rgb[i], picture_rgb(p, i)) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);
    EXPECT_LT(sixel.size(), 20000u) << "runs keep a plain screen small";
}

TEST(sixel, more_than_256_colours_are_cut_to_a_cube) {
    pc_picture p = blank_picture(300, 7);
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 7; ++y) {
            uint8_t* at = &p.rgb[(size_t(y) * 300 + size_t(x)) * 3];
            at[0] = uint8_t(x * 255 / 299), at[1] = uint8_t(y * 40), at[2] = 128;
        }
    decoded_image image = read_sixel(sixel_of(p));
    ASSERT_EQ(image.rgb.size(), 2100u);
    for (size_t i = 0; i < image.rgb.size(); ++i) {
        uint32_t want = picture_rgb(p, i);
        for (int shift = 0; shift <= 16; shift += 8) {
            int d = int((image.rgb[i] >> shift) & 0xFF) - int((want >> shift) & 0xFF);
            ASSERT_LE(d < 0 ? -d : d, 28) << i; // half a step of the cube, and percent
        }
    }
}

std::vector<uint8_t> unbase64(const std::string& text) {
    std::vector<uint8_t> out;
    uint32_t v = 0;
    int bits = 0;
    for (char c : text) {
        int d = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        if (d < 0)
            continue;
        v = v << 6 | uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(v >> bits));
        }
    }
    return out;
}

TEST(kitty, the_picture_goes_compressed_in_chunks_pixel_for_pixel) {
    // A plain screen fits in one chunk; noise, which does not compress, takes many.
    pc_picture noise = blank_picture(200, 150);
    uint32_t seed = 12345;
    for (uint8_t& byte : noise.rgb) {
        seed = seed * 1103515245 + 12345;
        byte = uint8_t(seed >> 16);
    }
    struct case_ {
        const char* name;
        pc_picture picture;
        bool chunks;
    } cases[] = {{"the translation screen", translation_screen(), false}, {"noise", noise, true}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        const pc_picture& p = c.picture;
        std::string out = kitty_of(p);
        std::string data;
        std::vector<std::string> controls;
        for (size_t at = 0; at < out.size();) {
            ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << at;
            size_t semicolon = out.find(';', at), end = out.find("\x1b\\", at);
            ASSERT_LT(semicolon, end);
            controls.push_back(out.substr(at + 3, semicolon - at - 3));
            std::string payload = out.substr(semicolon + 1, end - semicolon - 1);
            EXPECT_LE(payload.size(), 4096u);
            data += payload;
            at = end + 2;
        }
        ASSERT_EQ(controls.size() > 1, c.chunks);
        EXPECT_EQ(controls.front(), "a=T,f=24,o=z,q=2,C=1,s=" + std::to_string(p.width) + ",v=" +
                                        std::to_string(p.height) + ",m=" + (c.chunks ? "1" : "0"));
        for (size_t i = 1; i + 1 < controls.size(); ++i)
            EXPECT_EQ(controls[i], "m=1");
        if (c.chunks) {
            EXPECT_EQ(controls.back(), "m=0");
        }
        std::vector<uint8_t> packed = unbase64(data), rgb(p.rgb.size() + 1);
        uLongf size = uLongf(rgb.size());
        ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), uLong(packed.size())), Z_OK);
        rgb.resize(size);
        EXPECT_TRUE(rgb == p.rgb);
    }
}

TEST(graphics_kind, comes_from_the_replies_and_the_environment) {
    struct case_ {
        graphics_support support;
        graphics_kind kind;
    } cases[] = {
        {{true, true, true, 0, 0, {}}, graphics_kind::kitty},
        {{false, true, true, 0, 0, {}}, graphics_kind::sixel},
        {{false, false, true, 0, 0, {}}, graphics_kind::none},
        {{true, true, false, 0, 0, {}}, graphics_kind::none}, // never answered
    };
    for (const case_& c : cases)
        EXPECT_EQ(graphics_kind_of(c.support), c.kind);
    EXPECT_TRUE(graphics_wanted(nullptr));
    EXPECT_TRUE(graphics_wanted("on"));
    for (const char* off : {"off", "OFF", "no", "none", "0"})
        EXPECT_FALSE(graphics_wanted(off)) << off;
}

TEST(picture_frame, cells_in_pixels_from_the_window_the_reply_or_a_default) {
    graphics_support said;
    said.cell_width = 7, said.cell_height = 15;
    graphics_support huge, wide;
    huge.cell_width = 500, huge.cell_height = 1000; // ESC [ 6 ; 1000 ; 500 t
    wide.cell_width = 65, wide.cell_height = 20;
    struct case_ {
        pixel_size window;
        graphics_support support;
        int width, height;
    } cases[] = {
        {{800, 600}, said, 10, 20}, // the window's pixels come first
        {{0, 0}, said, 7, 15},      // then the terminal's reply
        {{0, 0}, graphics_support{}, 10, 20},
        {{40, 20}, graphics_support{}, 10, 20}, // fewer pixels than cells: not a size
        // Sizes no terminal has: no cell, so the screens go out as characters.
        {{65535, 65535}, said, 0, 0},
        {{0, 0}, huge, 0, 0},
        {{0, 0}, wide, 0, 0},
        {{5120, 3840}, graphics_support{}, 64, 128}, // the largest cell taken
        {{8192, 8192}, graphics_support{}, 0, 0},    // a cell of 102 x 273
    };
    for (const case_& c : cases) {
        pixel_size cell = cell_pixels({30, 80}, c.window, c.support);
        EXPECT_EQ(cell.width, c.width);
        EXPECT_EQ(cell.height, c.height);
    }
}

// Whole multiples only: every pixel stays, each the same number of pixels wide and high.
TEST(picture_frame, scales_the_picture_by_whole_multiples_only) {
    struct case_ {
        int width, height;
        pixel_size box;
        int scale;
    } cases[] = {
        {640, 480, {800, 580}, 1},   {640, 480, {1280, 960}, 2}, {640, 480, {1279, 960}, 1},
        {320, 200, {1280, 1000}, 4}, {640, 480, {639, 480}, 0}, // smaller: characters
        {640, 480, {480, 377}, 0},                              // xterm's 80 x 30 cells of 6 x 13
    };
    for (const case_& c : cases)
        EXPECT_EQ(picture_scale(c.width, c.height, c.box), c.scale)
            << c.box.width << "x" << c.box.height;
    pc_picture p = blank_picture(3, 2);
    for (size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = uint8_t(i * 11);
    pc_picture big = scaled_picture(p, 3);
    ASSERT_EQ(big.width, 9);
    ASSERT_EQ(big.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(big.rgb[(size_t(y) * 9 + size_t(x)) * 3 + size_t(k)],
                          p.rgb[(size_t(y / 3) * 3 + size_t(x / 3)) * 3 + size_t(k)]);
}

// A window too small for the picture at 1 : 1 gets characters: render appends nothing.
TEST(picture_frame, a_window_too_small_gets_no_picture) {
    pc_picture p = translation_screen();
    for (graphics_kind kind : {graphics_kind::sixel, graphics_kind::kitty}) {
        picture_frame frame(kind);
        std::string out;
        EXPECT_FALSE(frame.render(p, {24, 80}, {6, 13}, out)); // xterm's default window
        EXPECT_FALSE(frame.render(p, {30, 80}, {0, 0}, out));  // no sane cell size
        EXPECT_EQ(out, "");
        EXPECT_FALSE(frame.shown());
        EXPECT_TRUE(frame.render(p, {40, 110}, {6, 13}, out));
        EXPECT_TRUE(frame.shown());
    }
}

// A change in a few rows sends the band of cell rows it falls in, at its place: laid over
// what the terminal shows, it gives the new picture, at 1 : 1 and at 2 : 1.
TEST(picture_frame, a_change_sends_only_its_band_of_rows) {
    struct case_ {
        terminal_size window;
        pixel_size cell;
        int scale;
    } cases[] = {{{30, 80}, {10, 20}, 1}, {{70, 140}, {10, 15}, 2}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.scale);
        picture_frame sixel(graphics_kind::sixel);
        pc_picture p = translation_screen();
        std::string out;
        ASSERT_TRUE(sixel.render(p, c.window, c.cell, out));
        decoded_image shown = read_sixel(out.substr(out.find("\x1bPq")));
        ASSERT_EQ(shown.width, 640 * c.scale);
        for (int y = 203; y < 211; ++y) // a digit's rows, in part
            for (int x = 300; x < 308; ++x)
                p.rgb[(size_t(y) * 640 + size_t(x)) * 3 + 1] ^= 0xFF;
        out.clear();
        ASSERT_TRUE(sixel.render(p, c.window, c.cell, out));
        int row = 203 * c.scale / c.cell.height;
        std::string place = "\x1b[" + std::to_string(row + 1) + ";1H\x1bPq";
        ASSERT_EQ(out.find(place), 0u) << testing::PrintToString(out.substr(0, 20));
        decoded_image band = read_sixel(out.substr(place.size() - 3));
        EXPECT_EQ(band.width, 640 * c.scale);
        EXPECT_LE(band.height, c.cell.height + 8 * c.scale + 6);
        EXPECT_LT(out.size(), 4000u);
        int top = row * c.cell.height;
        for (int y = 0; y < band.height; ++y)
            for (int x = 0; x < band.width; ++x)
                shown.rgb[size_t(top + y) * size_t(shown.width) + size_t(x)] =
                    band.rgb[size_t(y) * size_t(band.width) + size_t(x)];
        pc_picture now = scaled_picture(p, c.scale);
        size_t wrong = 0;
        for (size_t i = 0; i < shown.rgb.size(); ++i)
            wrong += same_color_through_sixel(shown.rgb[i], picture_rgb(now, i)) ? 0 : 1;
        EXPECT_EQ(wrong, 0u);
    }
}

// Kitty graphics: a change goes as one image of all that differs from the whole picture last
// sent, in place of the band before; a change back to that picture only deletes the band;
// a change of most of the picture sends it whole.
TEST(picture_frame, kitty_sends_what_differs_from_the_whole_picture_in_one_band) {
    const std::string delete_band = "\x1b_Ga=d,d=I,i=2,q=2\x1b\\";
    picture_frame kitty(graphics_kind::kitty);
    pc_picture p = translation_screen(), base = p;
    std::string out;
    ASSERT_TRUE(kitty.render(p, {30, 80}, {10, 20}, out));
    auto flip_rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 100; x < 110; ++x)
                p.rgb[(size_t(y) * 640 + size_t(x)) * 3] ^= 0xFF;
    };
    flip_rows(203, 211);
    out.clear();
    ASSERT_TRUE(kitty.render(p, {30, 80}, {10, 20}, out));
    EXPECT_EQ(out.find("\x1b[11;1H" + delete_band + "\x1b_Ga=T,f=24,o=z,q=2,C=1,i=2,z=1,s=640,v="),
              0u)
        << testing::PrintToString(out.substr(0, 80));
    EXPECT_LT(out.size(), 2000u);
    flip_rows(300, 305); // a second change: the band runs from the first to it
    out.clear();
    ASSERT_TRUE(kitty.render(p, {30, 80}, {10, 20}, out));
    EXPECT_EQ(out.find("\x1b[11;1H" + delete_band), 0u);
    EXPECT_NE(out.find(",s=640,v=108,"), std::string::npos) << "rows 200 to 305, in sixes";
    out.clear();
    ASSERT_TRUE(kitty.render(base, {30, 80}, {10, 20}, out));
    EXPECT_EQ(out, delete_band) << "back to the whole picture sent";
    pc_picture most = base;
    for (size_t i = 0; i < most.rgb.size() * 3 / 4; ++i)
        most.rgb[i] ^= 0x40;
    out.clear();
    ASSERT_TRUE(kitty.render(most, {30, 80}, {10, 20}, out));
    EXPECT_NE(out.find("\x1b_Ga=d,d=A,q=2\x1b\\\x1b_Ga=T,f=24,o=z,q=2,C=1,s=640,v=480,"),
              std::string::npos);
}

// The input cursor in a picture: the two bottom lines of the text position's cell, in the
// text colour, as the PC draws it; nothing while the cursor is hidden.
TEST(picture_frame, the_input_cursor_shows_as_the_pc_draws_it) {
    test_host host({adapter_vga, 256, video_mode_text_80});
    pc_machine& pc = host.pc();
    pc.set_mode(video_mode_vga_480_lines);
    pc.set_text_color(14);
    pc.set_position(12, 20);
    pc.show_cursor(0);
    pc_picture plain = take_picture(pc), drawn = plain;
    draw_input_cursor(pc, drawn);
    EXPECT_TRUE(drawn.rgb == plain.rgb) << "a hidden cursor";
    pc.show_cursor(1);
    drawn = take_picture(pc);
    draw_input_cursor(pc, drawn);
    pixel_box cell = pc.cell_pixels(12, 20);
    pc_picture yellow = blank_picture(1, 1);
    put_color_value(yellow, 0, 0, pc.palette(14));
    size_t changed = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            size_t i = (size_t(y) * size_t(drawn.width) + size_t(x)) * 3;
            bool under =
                x >= cell.left && x < cell.right && y >= cell.bottom - 2 && y < cell.bottom;
            if (under) {
                ASSERT_EQ(drawn.rgb[i], yellow.rgb[0]) << x << "," << y;
                ASSERT_EQ(drawn.rgb[i + 2], yellow.rgb[2]);
            } else {
                changed += drawn.rgb[i] != plain.rgb[i];
            }
        }
    EXPECT_EQ(changed, 0u);
}

// Text modes go out as characters, graphics modes as a picture, sent again only when it
// changed, and removed when the screen goes back to text.
TEST(picture_frame, pictures_for_graphics_screens_only_and_only_when_they_change) {
    test_host host({adapter_vga, 256, video_mode_text_80});
    picture_frame none(graphics_kind::none), sixel(graphics_kind::sixel),
        kitty(graphics_kind::kitty);
    EXPECT_FALSE(none.shows(host.pc()));
    EXPECT_FALSE(sixel.shows(host.pc())) << "the menu's text mode stays characters";
    EXPECT_FALSE(kitty.shows(host.pc()));
    pc_picture p = translation_screen();
    host.pc().set_mode(video_mode_vga_480_lines);
    EXPECT_FALSE(none.shows(host.pc()));
    EXPECT_TRUE(sixel.shows(host.pc()));
    EXPECT_TRUE(kitty.shows(host.pc()));

    terminal_size window{30, 80};
    pixel_size cell{10, 20};
    std::string out;
    sixel.render(p, window, cell, out);
    ASSERT_EQ(out.find("\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1bPq"), 0u) << "the text goes first";
    decoded_image image = read_sixel(out.substr(out.find("\x1bPq")));
    // One row stays free below the picture, so the terminal does not scroll.
    const pc_picture& fit = p; // 640 x 480 at 1 : 1 in 800 x 580
    ASSERT_EQ(image.width, fit.width);
    ASSERT_EQ(image.height, fit.height);
    size_t wrong = 0;
    for (size_t i = 0; i < image.rgb.size(); ++i)
        wrong += same_color_through_sixel(image.rgb[i], picture_rgb(fit, i)) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);

    struct case_ {
        const char* name;
        bool change_picture, resize, invalidate;
        bool sent;
    } cases[] = {
        {"the same picture", false, false, false, false},
        {"a changed picture", true, false, false, true},
        {"the same again", false, false, false, false},
        {"another window size", false, true, false, true},
        {"after a resume", false, false, true, true},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change_picture)
            p.rgb[1000] ^= 0xFF;
        if (c.resize)
            window = {40, 100};
        if (c.invalidate)
            sixel.invalidate();
        out.clear();
        sixel.render(p, window, cell, out);
        EXPECT_EQ(out.find("\x1bPq") != std::string::npos, c.sent);
        EXPECT_TRUE(sixel.shown());
    }
    EXPECT_EQ(sixel.leave_bytes(), nullptr) << "the alternate screen takes sixel images along";
    out.clear();
    sixel.clear(out);
    EXPECT_EQ(out, "\x1b[0m\x1b[2J");
    EXPECT_FALSE(sixel.shown());
    out.clear();
    sixel.clear(out);
    EXPECT_EQ(out, "") << "nothing to remove";

    // Kitty: the old image goes, the new one comes at the largest whole multiple.
    out.clear();
    kitty.render(p, {50, 130}, cell, out);
    EXPECT_EQ(out.find("\x1b_Ga=d,d=A,q=2\x1b\\\x1b_Ga=T,f=24,o=z,q=2,C=1,s=1280,v=960,"),
              out.find("\x1b[H") + 3);
    out.clear();
    kitty.clear(out);
    EXPECT_EQ(out.rfind("\x1b_Ga=d,d=A,q=2\x1b\\", 0), 0u);
    ASSERT_NE(kitty.leave_bytes(), nullptr);
    EXPECT_EQ(std::string(kitty.leave_bytes()), "\x1b_Ga=d,d=A,q=2\x1b\\");
}

} // namespace
