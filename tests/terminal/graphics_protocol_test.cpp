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
#include "platform/video.h"
#include "tests/terminal/sixel_image.h"

namespace {

// The parser is given all the bytes at once and has to find the replies at the front. The device
// attributes reply completes the answer: without it nothing counts, not even a kitty reply that
// came before. Sixel is attribute 4, but not in the first place, where the number is the
// terminal's class.
TEST(graphics_replies, name_what_the_terminal_speaks) {
    struct case_ {
        std::string bytes;
        bool answered, sixel, kitty;
        size_t rest; // bytes after the replies: typed keys
    } cases[] = {
        {"\x1b[?62;4;22c", true, true, false, 0},                        // a VT220 with sixel
        {"\x1b[?63;1;2;4;6;9;15;22c", true, true, false, 0},             // xterm -ti vt340
        {"\x1b[?62;22c", true, false, false, 0},                         // no sixel
        {"\x1b[?4;22c", true, false, false, 0},                          // 4 as the class only
        {"\x1b[?1;2c", true, false, false, 0},                           // a VT100
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", true, false, true, 0},       // kitty
        {"\x1b_Gi=31;ENOENT:no\x1b\\\x1b[?62;4c", true, true, false, 0}, // kitty says no
        {"\x1b[?62;4cq\x1b[A", true, true, false, 4},                    // then typed keys
        {"\x1b[?62;4", false, false, false, 0},                          // not complete yet
        {"\x1b_Gi=31;OK", false, false, false, 0},
        {"q\x1b[?62;4c", false, false, false, 0},           // a key first
        {"\x1b[6;20;10t\x1b[?62;4c", true, true, false, 0}, // the cell size first
        {"", false, false, false, 0},
    };
    for (const case_& c : cases) {
        graphics_support s = read_graphics_replies(c.bytes);
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(s.answered, c.answered);
        EXPECT_EQ(s.sixel, c.sixel);
        EXPECT_EQ(s.kitty, c.kitty);
        // `used` tells the caller where typed keys begin. For the case with q and an arrow, 12
        // bytes minus 4 of keys gives 8, the length of the reply; an incomplete answer uses
        // nothing, so its bytes can be looked at again.
        EXPECT_EQ(s.used, s.answered ? c.bytes.size() - c.rest : 0);
    }
}

// The replies as they come: in pieces, among keys typed before, between and after them, late
// or never. Each case also goes in byte by byte, which must change nothing.
TEST(graphics_reply_reader, takes_the_replies_and_hands_on_every_typed_byte) {
    // The cases take their times from the reader's own limits, so they stay on the border when a
    // limit is changed.
    constexpr int64_t held = graphics_reply_reader::held_ms;
    constexpr int64_t patience = graphics_reply_reader::patience_ms;
    struct step {
        // Milliseconds on the clock that start(0) begins.
        int64_t at;
        std::string bytes; // empty: time passes
    };
    struct case_ {
        const char* name;
        std::vector<step> steps;
        // The bytes that must have been handed on as keys by the last step, in order and without
        // any part of a reply that was taken.
        std::string typed;
        // `reading` tells whether the reader still waits for a reply after the last step; the
        // other three are the support it has found by then.
        bool reading, answered, sixel, kitty;
        int cell_width, cell_height;
    } cases[] = {
        {"sixel", {{5, "\x1b[?63;1;2;4;6;9;15;22c"}}, "", false, true, true, false, 0, 0},
        {"no sixel", {{5, "\x1b[?62;22c"}}, "", false, true, false, false, 0, 0},
        {"split", {{5, "\x1b[?63;1"}, {20, ";4;22c"}}, "", false, true, true, false, 0, 0},
        {"a key first", {{5, "e\x1b[?62;4c"}}, "e", false, true, true, false, 0, 0},
        {"an arrow first", {{5, "\x1b[A\x1b[?62;4c"}}, "\x1b[A", false, true, true, false, 0, 0},
        {"keys after", {{5, "\x1b[?62;4cq\x1b[B"}}, "q\x1b[B", false, true, true, false, 0, 0},
        {"all three with Ctrl+Page Down between",
         {{5, "\x1b[6;20;9t\x1b[6;5~\x1b_Gi=31;OK\x1b\\"}, {30, "\x1b[?62;4c"}},
         "\x1b[6;5~",
         false,
         true,
         true,
         true,
         9,
         20},
        {"kitty says no",
         {{5, "\x1b_Gi=31;ENOENT:no\x1b\\\x1b[?62c"}},
         "",
         false,
         true,
         false,
         false,
         0,
         0},
        {"still waiting", {{5, "\x1b[?62;"}}, "", true, false, false, false, 0, 0},
        {"a lone Escape is typed once it has waited",
         {{5, "\x1b"}, {5 + held, ""}},
         "\x1b",
         true,
         false,
         false,
         false,
         0,
         0},
        {"a late reply after an Escape",
         {{5, "\x1b"}, {5 + held, ""}, {300, "\x1b[?62;4c"}},
         "\x1b",
         false,
         true,
         true,
         false,
         0,
         0},
        {"no reply: keys go on when it is overdue",
         {{5, "x"}, {patience, ""}},
         "x",
         false,
         false,
         false,
         false,
         0,
         0},
        {"half a reply when overdue is typed",
         {{5, "\x1b[?6"}, {50, "2"}, {patience, ""}},
         "\x1b[?62",
         false,
         false,
         false,
         false,
         0,
         0},
    };
    for (const case_& c : cases) {
        for (bool byte_by_byte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byte_by_byte ? ", byte by byte" : ""));
            graphics_reply_reader reader;
            reader.start(0);
            std::string typed;
            for (const step& s : c.steps) {
                // A step without bytes still calls feed, with length 0, and takes this path in
                // both rounds. Its purpose is the tick below, which lets held bytes go once their
                // time is over.
                if (s.bytes.empty() || !byte_by_byte)
                    reader.feed(reinterpret_cast<const uint8_t*>(s.bytes.data()), s.bytes.size(),
                                s.at, typed);
                else
                    for (char b : s.bytes)
                        reader.feed(reinterpret_cast<const uint8_t*>(&b), 1, s.at, typed);
                reader.tick(s.at, typed);
            }
            EXPECT_EQ(testing::PrintToString(typed), testing::PrintToString(c.typed));
            EXPECT_EQ(reader.reading(), c.reading);
            // A reader that waits has a time at which it must be called again; one that is done
            // gives a negative deadline.
            EXPECT_EQ(reader.deadline() >= 0, c.reading);
            const graphics_support& s = reader.support();
            EXPECT_EQ(s.answered, c.answered);
            EXPECT_EQ(s.sixel, c.sixel);
            EXPECT_EQ(s.kitty, c.kitty);
            EXPECT_EQ(s.cell_width, c.cell_width);
            EXPECT_EQ(s.cell_height, c.cell_height);
            // Once reading ends, bytes pass straight on; the input's end hands on what is held.
            std::string rest;
            // finish() ends the reading even in the cases that still wait, and hands on the bytes
            // held so far. A complete reply fed afterwards is then ordinary input.
            reader.finish(rest);
            reader.feed(reinterpret_cast<const uint8_t*>("\x1b[?62;4c"), 8, 2000, rest);
            EXPECT_FALSE(reader.reading());
            // Compared from the end, because `rest` may already begin with what finish() released,
            // such as the half reply of "still waiting".
            EXPECT_EQ(rest.substr(rest.size() - 8), "\x1b[?62;4c");
        }
    }
}

// Packs pixel i into 0xRRGGBB, the form the decoded images are compared in: the bytes 16, 32, 48
// give 0x102030.
uint32_t picture_rgb(const pc_picture& p, size_t i) {
    return uint32_t(p.rgb[i * 3]) << 16 | uint32_t(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

// A screen like the program's own, with a one-pixel frame on the outermost pixels and one line of
// text in a remapped colour, so an encoder that assumed the standard palette would fail. The
// picture is returned by value and outlives the host it was drawn on.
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

// Encodes the screen, decodes it again and compares pixel by pixel. Sixel writes colours in
// percent, so a byte may not come back exactly and same_color_through_sixel decides instead of
// plain equality.
TEST(sixel, every_pixel_comes_back_in_its_colour) {
    pc_picture p = translation_screen();
    std::string sixel = sixel_of(p);
    decoded_image image = read_sixel(sixel);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    // Wrong pixels are counted and reported once; a check for each of the 307200 pixels could
    // flood the log.
    size_t wrong = 0;
    for (size_t i = 0; i < image.rgb.size(); ++i)
        wrong += same_color_through_sixel(image.rgb[i], picture_rgb(p, i)) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);
    EXPECT_LT(sixel.size(), 20000u) << "runs keep a plain screen small";
}

// Red takes all 256 values over the 300 columns and green seven values over the rows, which makes
// 1792 colours, far more than a palette of 256. Seven rows also need a second sixel band, since a
// band is six pixels high.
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
        // Shifts of 0, 8 and 16 pick out blue, green and red, so the limit holds for each part of
        // the colour on its own.
        for (int shift = 0; shift <= 16; shift += 8) {
            int d = int((image.rgb[i] >> shift) & 0xFF) - int((want >> shift) & 0xFF);
            ASSERT_LE(d < 0 ? -d : d, 28) << i; // half a step of the cube, and percent
        }
    }
}

// Decodes base64 by collecting six bits per character and giving out a byte whenever eight are
// there. "TQ==" gives 19 and 16: 19 * 64 + 16 = 1232 in 12 bits, and 1232 >> 4 = 77, the letter M.
// The four bits left over are dropped.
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
        // Characters outside the alphabet, such as the padding, are skipped.
        if (d < 0)
            continue;
        // Old bits run out at the top of `v` without harm: at most 12 bits are pending, and the
        // cast below keeps the eight that are wanted.
        v = v << 6 | uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(v >> bits));
        }
    }
    return out;
}

TEST(kitty, the_picture_goes_compressed_in_chunks_scaled_to_the_cells) {
    // A plain screen fits in one chunk; noise, which does not compress, takes many.
    pc_picture noise = blank_picture(200, 150);
    uint32_t seed = 12345;
    // A fixed seed makes the same noise on each run. The byte is taken from bit 16 up, because the
    // low bits of such a generator repeat after a short period and would compress.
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
        std::string out = kitty_of(p, 80, 30);
        std::string data;
        std::vector<std::string> controls;
        // Walks from one escape sequence to the next: three bytes of introducer, the controls up
        // to the semicolon, the payload up to the two-byte terminator. Anything between two chunks
        // fails the check at the top of the loop.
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
        // Ties each picture to the path it is meant for, so the test cannot pass with both
        // pictures in one chunk.
        ASSERT_EQ(controls.size() > 1, c.chunks);
        // The first chunk alone describes the picture: its size in pixels in s and v, and the
        // cells to scale it to in c and r. Its m tells whether more chunks follow.
        EXPECT_EQ(controls.front(), "a=T,f=24,o=z,q=2,C=1,s=" + std::to_string(p.width) +
                                        ",v=" + std::to_string(p.height) +
                                        ",c=80,r=30,m=" + (c.chunks ? "1" : "0"));
        // Written as i + 1 < size() so that the last chunk is left out; that one has to say m=0
        // and is checked below.
        for (size_t i = 1; i + 1 < controls.size(); ++i)
            EXPECT_EQ(controls[i], "m=1");
        if (c.chunks) {
            EXPECT_EQ(controls.back(), "m=0");
        }
        // One spare byte lets data that is a byte too long decompress, and the comparison below
        // then fails on the size. The chunks are decoded as one text, since they split a single
        // base64 stream.
        std::vector<uint8_t> packed = unbase64(data), rgb(p.rgb.size() + 1);
        uLongf size = uLongf(rgb.size());
        ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), uLong(packed.size())), Z_OK);
        rgb.resize(size);
        EXPECT_TRUE(rgb == p.rgb);
    }
}

// The first three values are kitty, sixel and answered. Kitty wins when both are there, and
// without a complete answer neither counts. A setting that is absent, a null pointer, leaves
// graphics on; the words for "off" work in capitals too.
TEST(graphics_kind, comes_from_the_replies_and_the_environment) {
    struct case_ {
        graphics_support support;
        graphics_kind kind;
    } cases[] = {
        {{true, true, true, 0, 0, 0}, graphics_kind::kitty},
        {{false, true, true, 0, 0, 0}, graphics_kind::sixel},
        {{false, false, true, 0, 0, 0}, graphics_kind::none},
        {{true, true, false, 0, 0, 0}, graphics_kind::none}, // never answered
    };
    for (const case_& c : cases)
        EXPECT_EQ(graphics_kind_of(c.support), c.kind);
    EXPECT_TRUE(graphics_wanted(nullptr));
    EXPECT_TRUE(graphics_wanted("on"));
    for (const char* off : {"off", "OFF", "no", "none", "0"})
        EXPECT_FALSE(graphics_wanted(off)) << off;
}

// The cell is the window's pixels divided by its 30 rows and 80 columns: 800 / 80 = 10 and 600 /
// 30 = 20. A window of 40 by 20 pixels would give cells of 0 by 0, so it falls back like a missing
// size.
TEST(picture_frame, cells_in_pixels_from_the_window_the_reply_or_a_default) {
    graphics_support said;
    said.cell_width = 7, said.cell_height = 15;
    struct case_ {
        pixel_size window;
        graphics_support support;
        int width, height;
    } cases[] = {
        {{800, 600}, said, 10, 20}, // the window's pixels come first
        {{0, 0}, said, 7, 15},      // then the terminal's reply
        {{0, 0}, graphics_support{}, 10, 20},
        {{40, 20}, graphics_support{}, 10, 20}, // fewer pixels than cells: not a size
    };
    for (const case_& c : cases) {
        pixel_size cell = cell_pixels({30, 80}, c.window, c.support);
        EXPECT_EQ(cell.width, c.width);
        EXPECT_EQ(cell.height, c.height);
    }
}

// The tighter side sets the scale and the other follows, rounded down. For 640 x 480 in 800 x 580
// the height is short: 580 * 640 / 480 = 773. In a box of 3 x 1 the width comes to 1, and neither
// side may reach 0.
TEST(picture_frame, scales_the_picture_to_fit_with_its_shape) {
    struct case_ {
        int width, height;
        pixel_size box;
        int fit_width, fit_height;
    } cases[] = {
        {640, 480, {800, 580}, 773, 580}, // the height is short
        {640, 480, {720, 600}, 720, 540}, // the width is
        {640, 480, {320, 240}, 320, 240}, // exactly half
        {320, 200, {1280, 1000}, 1280, 800}, {640, 480, {3, 1}, 1, 1},
    };
    for (const case_& c : cases) {
        pc_picture p = blank_picture(c.width, c.height);
        for (int y = 0; y < c.height / 2; ++y) // red in the top left quarter
            for (int x = 0; x < c.width / 2; ++x)
                p.rgb[(size_t(y) * size_t(c.width) + size_t(x)) * 3] = 255;
        pc_picture fit = fit_picture(p, c.box);
        ASSERT_EQ(fit.width, c.fit_width);
        ASSERT_EQ(fit.height, c.fit_height);
        // Too narrow to have pixels away from the quarter's edge; for such a picture the size is
        // the whole test.
        if (fit.width < 4)
            continue;
        // The red quarter must stay in its place and keep its sharp colours. The band left
        // unchecked grows with the enlargement: from 320 to 1280 columns it is 1 + 4 = 5 pixels on
        // each side of the middle, for 640 to 773 it is 2.
        for (int y = 0; y < fit.height; ++y)
            for (int x = 0; x < fit.width; ++x) {
                bool red = x < fit.width / 2 && y < fit.height / 2;
                // Rounding may go either way within a source pixel of the quarter's edge.
                bool edge = abs(x - fit.width / 2) <= 1 + fit.width / c.width ||
                            abs(y - fit.height / 2) <= 1 + fit.height / c.height;
                uint8_t r = fit.rgb[(size_t(y) * size_t(fit.width) + size_t(x)) * 3];
                if (!edge) {
                    ASSERT_EQ(r, red ? 255 : 0) << x << "," << y;
                }
            }
    }
}

// At three quarters of the size some source rows and columns have no pixel of their own. A scaler
// that simply dropped them could lose one side of a frame that is a single pixel wide.
TEST(picture_frame, a_smaller_picture_keeps_the_frame_s_four_edges) {
    pc_picture p = translation_screen(); // a one-pixel frame round 640 x 480
    pc_picture fit = fit_picture(p, {480, 360});
    ASSERT_EQ(fit.width, 480);
    // Looks at the red byte alone, which is enough for the white frame on a black ground.
    auto lit = [&](int x, int y) { return fit.rgb[(size_t(y) * 480 + size_t(x)) * 3] != 0; };
    for (int i = 0; i < 360; ++i)
        ASSERT_TRUE(lit(0, i) && lit(479, i)) << "row " << i;
    for (int i = 0; i < 480; ++i)
        ASSERT_TRUE(lit(i, 0) && lit(i, 359)) << "column " << i;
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
    // translation_screen() drew on a host of its own, so this PC is still in text mode until here.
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
    pc_picture fit = fit_picture(p, {800, 29 * 20});
    ASSERT_EQ(image.width, fit.width);
    ASSERT_EQ(image.height, fit.height);
    EXPECT_EQ(fit.height, 580);
    size_t wrong = 0;
    for (size_t i = 0; i < image.rgb.size(); ++i)
        wrong += same_color_through_sixel(image.rgb[i], picture_rgb(fit, i)) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);

    // The cases build on each other and must keep their order: `p`, `window` and the frame's
    // memory of what it sent last carry over. "The same again" repeats the changed picture, not
    // the first one.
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
        // Flipping the bits of one byte is sure to change it, and a single byte must be enough for
        // the picture to be sent again.
        if (c.change_picture)
            p.rgb[1000] ^= 0xFF;
        if (c.resize)
            window = {24, 80};
        // Forgets what was sent, as after a resume, when the terminal's screen can no longer be
        // relied on; the unchanged picture then has to go out once more.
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
    // A second clear must write nothing, or each later text screen would be wiped before it is
    // drawn.
    out.clear();
    sixel.clear(out);
    EXPECT_EQ(out, "") << "nothing to remove";

    // Kitty: the old image goes, the new one is scaled by the terminal to whole cells.
    out.clear();
    kitty.render(p, {30, 80}, cell, out);
    // The delete command has to follow directly after the three bytes that move the cursor home,
    // with the new image right behind it. The picture keeps its 640 x 480 pixels and gets all 30
    // rows: 600 pixels of height ask for 800 of width, exactly 80 cells.
    EXPECT_EQ(out.find("\x1b_Ga=d,d=A,q=2\x1b\\\x1b_Ga=T,f=24,o=z,q=2,C=1,s=640,v=480,c=80,r=30,"),
              out.find("\x1b[H") + 3);
    out.clear();
    kitty.clear(out);
    // rfind with position 0 can match at the start only, so this checks that the image is removed
    // before anything else is written.
    EXPECT_EQ(out.rfind("\x1b_Ga=d,d=A,q=2\x1b\\", 0), 0u);
    // Unlike sixel, a kitty image needs its own delete command when the program leaves the screen.
    ASSERT_NE(kitty.leave_bytes(), nullptr);
    EXPECT_EQ(std::string(kitty.leave_bytes()), "\x1b_Ga=d,d=A,q=2\x1b\\");
}

} // namespace
