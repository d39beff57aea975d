// The graphics protocols: the replies to the query, read whole and as they come among typed
// keys, pictures as sixel and kitty images read back by small decoders of both forms, and
// which screens go out as pictures.
#include <gtest/gtest.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/front_ends/terminal/graphics_protocol.h"
#include "platform/front_ends/terminal/picture_frame.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/keys/key_decoder.h"
#include "platform/video.h"
#include "tests/support/sixel_image.h"

namespace {

// Replies as the terminals of the notes give them, read by the key decoder and then by the
// inquiry: which questions follow, and what the terminal is found to show. A terminal that
// does not name itself as one that speaks kitty graphics is never sent its query, so nothing
// can show it as text or take it as a title.
TEST(graphics_inquiry, asks_only_what_the_first_answers_show_the_terminal_can_take) {
    const std::string largest = largest_sixel_question;
    struct case_ {
        const char* name;
        std::string replies; // to the first questions
        bool pixels_known;   // the window's pixels come with its size in cells
        std::string next;    // the second round's questions
        std::string second;  // the replies to them
        bool answered, sixel, kitty;
        int cell_width, cell_height;
        int largest_width = 0, largest_height = 0;
    } cases[] = {
        {"xterm -ti vt340", "\x1bP>|XTerm(379)\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c", true,
         largest + "\x1b[c", "\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true,
         false, 0, 0, 1000, 1000},
        {"foot", "\x1bP>|foot(1.13.1)\x1b\\\x1b[?62;4;22c", false, largest + "\x1b[16t\x1b[c",
         "\x1b[?2;0;10000;10000S\x1b[6;17;8t\x1b[?62;4;22c", true, true, false, 8, 17, 10000,
         10000},
        {"kitty", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true,
         std::string(kitty_question) + "\x1b[c", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true,
         0, 0},
        {"konsole, its pixels unknown", "\x1bP>|Konsole 22.12.3\x1b\\\x1b[?62;1;4c", false,
         std::string(kitty_question) + largest + "\x1b[16t\x1b[c",
         "\x1b_Gi=31;OK\x1b\\\x1b[6;20;9t\x1b[?62;1;4c", true, true, true, 9, 20},
        {"kitty says no", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c", true,
         std::string(kitty_question) + "\x1b[c", "\x1b_Gi=31;ENOENT:no\x1b\\\x1b[?62;c", true,
         false, false, 0, 0},
        {"tmux", "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c", false, "", "", true, false, false, 0, 0},
        {"GNU screen", "\x1b[?1;2c", false, "", "", true, false, false, 0, 0},
        {"rxvt-unicode", "\x1b[?1;2c", true, "", "", true, false, false, 0, 0},
        {"mlterm", "\x1b[?63;1;2;3;4;6;7;15;18;22;29c", false, largest + "\x1b[16t\x1b[c",
         "\x1b[6;22;10t\x1b[?63;1;2;3;4;6;7;15;18;22;29c", true, true, false, 10, 22},
        {"a largest picture refused (status 3)", "\x1b[?62;4c", true, largest + "\x1b[c",
         "\x1b[?2;3;0;0S\x1b[?62;4c", true, true, false, 0, 0},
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
        EXPECT_EQ(s.largest_width, c.largest_width);
        EXPECT_EQ(s.largest_height, c.largest_height);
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
    auto said = [](bool kitty, bool sixel, bool answered) {
        graphics_support s;
        s.kitty = kitty, s.sixel = sixel, s.answered = answered;
        return s;
    };
    struct case_ {
        graphics_support support;
        graphics_kind kind;
    } cases[] = {
        {said(true, true, true), graphics_kind::kitty},
        {said(false, true, true), graphics_kind::sixel},
        {said(false, false, true), graphics_kind::none},
        {said(true, true, false), graphics_kind::none}, // never answered
    };
    for (const case_& c : cases)
        EXPECT_EQ(graphics_kind_of(c.support), c.kind);
    EXPECT_TRUE(graphics_wanted(nullptr));
    EXPECT_TRUE(graphics_wanted("on"));
    for (const char* off : {"off", "OFF", "no", "none", "0"})
        EXPECT_FALSE(graphics_wanted(off)) << off;
}

TEST(picture_frame, cells_in_pixels_from_the_window_or_the_reply_never_guessed) {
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
        // Neither: no cell size, characters (a guess of 10 x 20 sent 640 x 480 to a window of
        // 8 x 16 cells).
        {{0, 0}, graphics_support{}, 0, 0},
        {{40, 20}, graphics_support{}, 0, 0}, // fewer pixels than cells: not a size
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
    pc_picture big = scale_picture(p, 3);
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

// What a terminal shows after the bytes of picture_frame: each sixel or kitty image drawn at
// the cell row the cursor is on, kitty's images one above another by their place, deletes
// done; and every image's top and height, to hold them to cell rows.
class shown_screen {
public:
    explicit shown_screen(pixel_size cell) : cell_(cell) {}

    void take(const std::string& bytes) {
        for (size_t at = 0; at < bytes.size();) {
            size_t end = bytes.find("\x1b\\", at);
            size_t semicolon = bytes.find(';', at), h = bytes.find('H', at);
            if (bytes.compare(at, 3, "\x1b[H") == 0) {
                row_ = 0, column_ = 0, at += 3;
            } else if (bytes.compare(at, 2, "\x1b[") == 0 && isdigit(uint8_t(bytes[at + 2])) &&
                       semicolon < h && h < at + 12) {
                row_ = atoi(bytes.c_str() + at + 2) - 1;
                column_ = atoi(bytes.c_str() + semicolon + 1) - 1;
                at = h + 1;
            } else if (bytes.compare(at, 3, "\x1bPq") == 0) {
                decoded_image d = read_sixel(bytes.substr(at, end + 2 - at));
                tops_.push_back({row_ * cell_.height, d.height});
                lefts_.push_back({column_ * cell_.width, d.width});
                paint(d, row_, column_);
                at = end + 2;
            } else if (bytes.compare(at, 3, "\x1b_G") == 0) {
                kitty_command(bytes.substr(at + 3, end - at - 3));
                at = end + 2;
            } else {
                ++at;
            }
        }
    }
    // The pixels, kitty's images put together; 0xFFFFFFFF where nothing is.
    decoded_image pixels() const {
        decoded_image out = sixel_;
        std::vector<const placed*> order;
        for (const placed& p : kitty_)
            order.push_back(&p);
        std::stable_sort(order.begin(), order.end(),
                         [](const placed* a, const placed* b) { return a->z < b->z; });
        shown_screen canvas(cell_);
        canvas.sixel_ = out;
        for (const placed* p : order)
            canvas.paint(p->image, p->row, p->column);
        return canvas.sixel_;
    }
    // Each image's top and height in pixels, in the order they came.
    const std::vector<std::pair<int, int>>& images() const { return tops_; }
    // Each image's left edge and width in pixels.
    const std::vector<std::pair<int, int>>& columns() const { return lefts_; }
    size_t kitty_images() const { return kitty_.size(); }

private:
    struct placed {
        int id, z, row, column;
        decoded_image image;
    };

    void paint(const decoded_image& d, int row, int column) {
        int top = row * cell_.height, left = column * cell_.width;
        if (sixel_.width < left + d.width || sixel_.height < top + d.height) {
            decoded_image grown;
            grown.width = std::max(sixel_.width, left + d.width);
            grown.height = std::max(sixel_.height, top + d.height);
            grown.rgb.assign(size_t(grown.width) * size_t(grown.height), 0xFFFFFFFF);
            for (int y = 0; y < sixel_.height; ++y)
                for (int x = 0; x < sixel_.width; ++x)
                    grown.rgb[size_t(y) * size_t(grown.width) + size_t(x)] =
                        sixel_.rgb[size_t(y) * size_t(sixel_.width) + size_t(x)];
            sixel_ = grown;
        }
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                sixel_.rgb[size_t(top + y) * size_t(sixel_.width) + size_t(left + x)] =
                    d.rgb[size_t(y) * size_t(d.width) + size_t(x)];
    }

    // The value of control key `name` (one letter), or 0.
    static int key(const std::string& control, char name) {
        for (size_t at = 0; at + 1 < control.size(); at = control.find(',', at) + 1) {
            if (control[at] == name && control[at + 1] == '=')
                return atoi(control.c_str() + at + 2);
            if (control.find(',', at) == std::string::npos)
                break;
        }
        return 0;
    }

    void kitty_command(const std::string& command) {
        size_t semicolon = command.find(';');
        std::string control = command.substr(0, semicolon);
        std::string payload = semicolon == std::string::npos ? "" : command.substr(semicolon + 1);
        if (control.rfind("a=d", 0) == 0) {
            if (control.find("d=A") != std::string::npos)
                kitty_.clear();
            int id = key(control, 'i');
            for (size_t i = 0; i < kitty_.size();)
                i = kitty_[i].id == id ? (kitty_.erase(kitty_.begin() + long(i)), i) : i + 1;
            return;
        }
        if (control.rfind("a=T", 0) == 0)
            pending_ = control, data_.clear();
        data_ += payload;
        if (key(control, 'm') == 1)
            return;
        std::vector<uint8_t> packed = unbase64(data_);
        decoded_image d;
        d.width = key(pending_, 's'), d.height = key(pending_, 'v');
        std::vector<uint8_t> rgb(size_t(d.width) * size_t(d.height) * 3);
        uLongf size = uLongf(rgb.size());
        ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), uLong(packed.size())), Z_OK);
        for (size_t i = 0; i < rgb.size(); i += 3)
            d.rgb.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
        tops_.push_back({row_ * cell_.height, d.height});
        lefts_.push_back({column_ * cell_.width, d.width});
        kitty_.push_back({key(pending_, 'i'), key(pending_, 'z'), row_, column_, d});
    }

    pixel_size cell_;
    int row_ = 0, column_ = 0;
    decoded_image sixel_;
    std::vector<placed> kitty_;
    std::vector<std::pair<int, int>> tops_, lefts_;
    std::string pending_, data_;
};

// The picture as it should show: scaled, black to `width` x `height`.
std::vector<uint32_t> framed_rgb(const pc_picture& p, int scale, int width, int height) {
    pc_picture big = scale_picture(p, scale);
    std::vector<uint32_t> out(size_t(width) * size_t(height), 0);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            out[size_t(y) * size_t(width) + size_t(x)] =
                picture_rgb(big, size_t(y) * size_t(big.width) + size_t(x));
    return out;
}

void flip(pc_picture& p, int from_row, int to_row, int left = 300, int width = 8) {
    for (int y = from_row; y < to_row; ++y)
        for (int x = left; x < left + width; ++x)
            p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3 + 1] ^= 0xFF;
}

// The picture fills whole cells, black past its last line (mlterm fills what a picture leaves
// of a cell with its own white), and a change sends the cells it falls in, at their place,
// starting and ending on the edges of cells (and, in sixel, on sixel bands of six rows): laid
// over what shows it gives the new picture. A digit typed costs about as much after a result
// as before it. The largest picture the terminal takes bounds the multiple.
TEST(picture_frame, a_change_sends_its_cells_and_the_picture_fills_whole_cells) {
    struct case_ {
        const char* name;
        graphics_kind kind;
        terminal_size window;
        pixel_size cell, largest;
        int scale, width, height; // the picture as it goes out
    } cases[] = {
        {"sixel, 10 x 20 cells", graphics_kind::sixel, {30, 80}, {10, 20}, {}, 1, 640, 480},
        {"sixel at 2 : 1", graphics_kind::sixel, {70, 140}, {10, 15}, {}, 2, 1280, 960},
        {"mlterm's 22-pixel cells", graphics_kind::sixel, {45, 120}, {10, 22}, {}, 1, 640, 528},
        {"22-pixel cells, no room for a whole sixel band",
         graphics_kind::sixel,
         {23, 70},
         {10, 22},
         {},
         1,
         640,
         484},
        {"xterm at 160 x 80 with its limit of 1000 x 1000",
         graphics_kind::sixel,
         {80, 220},
         {6, 13},
         {1000, 1000},
         1,
         642,
         546},
        {"kitty", graphics_kind::kitty, {30, 80}, {10, 20}, {}, 1, 640, 480},
        {"kitty at 2 : 1, 9 x 17 cells",
         graphics_kind::kitty,
         {60, 160},
         {9, 17},
         {},
         2,
         1287,
         969},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.name);
        picture_frame frame(c.kind, c.largest);
        shown_screen screen(c.cell);
        pc_picture p = translation_screen();
        std::string out;
        ASSERT_TRUE(frame.render(p, c.window, c.cell, out));
        screen.take(out);
        ASSERT_EQ(screen.images().size(), 1u);
        EXPECT_EQ(screen.images()[0], std::make_pair(0, c.height));
        // A digit typed, the result shown, then digits typed again.
        std::vector<std::pair<int, int>> changes = {
            {98, 110}, {114, 126}, {98, 110}, {98, 110}, {98, 110}};
        std::vector<size_t> sizes;
        for (auto [from, to] : changes) {
            flip(p, from, to, from == 114 ? 100 : 300);
            out.clear();
            ASSERT_TRUE(frame.render(p, c.window, c.cell, out));
            sizes.push_back(out.size());
            size_t before = screen.images().size();
            screen.take(out);
            ASSERT_EQ(screen.images().size(), before + 1);
            auto [top, height] = screen.images().back();
            EXPECT_EQ(top % c.cell.height, 0) << top;
            EXPECT_TRUE(height % c.cell.height == 0 || top + height == c.height) << height;
            if (c.kind == graphics_kind::sixel) {
                EXPECT_TRUE(height % 6 == 0 || top + height == c.height) << height;
            }
            EXPECT_LE(top, from * c.scale);
            EXPECT_GE(top + height, to * c.scale);
            auto [left, width] = screen.columns().back();
            int x = from == 114 ? 100 : 300; // the change's columns: 8 from x
            EXPECT_EQ(left % c.cell.width, 0) << left;
            EXPECT_TRUE(width % c.cell.width == 0 || left + width == c.width) << width;
            EXPECT_LE(left, x * c.scale);
            EXPECT_GE(left + width, (x + 8) * c.scale);
        }
        decoded_image shown = screen.pixels();
        ASSERT_EQ(shown.width, c.width);
        ASSERT_EQ(shown.height, c.height);
        std::vector<uint32_t> want = framed_rgb(p, c.scale, c.width, c.height);
        size_t wrong = 0;
        for (size_t i = 0; i < want.size(); ++i)
            wrong += same_color_through_sixel(shown.rgb[i], want[i]) ? 0 : 1;
        EXPECT_EQ(wrong, 0u);
        // The digits after the result cost what the first did: the result rows stay.
        EXPECT_LT(sizes.back(), sizes.front() * 3 / 2) << sizes.front() << " then " << sizes.back();
        EXPECT_LT(sizes.back(), 2000u * size_t(c.scale));
        if (c.kind != graphics_kind::kitty)
            continue;
        EXPECT_LE(screen.kitty_images(), 3u) << "covered bands go";
        flip(p, 0, p.height * 3 / 4, 0, p.width); // most of it: whole, the bands with it
        out.clear();
        ASSERT_TRUE(frame.render(p, c.window, c.cell, out));
        EXPECT_EQ(out.find("\x1b[H\x1b_Ga=d,d=A,q=2\x1b\\\x1b_Ga=T,"), 0u);
    }
}

// Past the largest picture the terminal takes, a smaller multiple; below 1 : 1, characters.
TEST(picture_frame, never_larger_than_the_terminal_takes) {
    pc_picture p = translation_screen();
    struct case_ {
        pixel_size largest;
        bool shown;
        int width;
    } cases[] = {{{0, 0}, true, 1284}, {{1000, 1000}, true, 642}, {{600, 1000}, false, 0}};
    for (const case_& c : cases) {
        picture_frame frame(graphics_kind::sixel, c.largest);
        std::string out;
        EXPECT_EQ(frame.render(p, {76, 220}, {6, 13}, out), c.shown);
        if (c.shown)
            EXPECT_EQ(read_sixel(out.substr(out.find("\x1bPq"))).width, c.width);
        else
            EXPECT_EQ(out, "");
    }
}

// The input cursor in a picture: two lines of the text position's cell above its last, in the
// text colour, clear of the row below; nothing while the cursor is hidden.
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
                x >= cell.left && x < cell.right && y >= cell.bottom - 3 && y < cell.bottom - 1;
            if (under) {
                ASSERT_EQ(drawn.rgb[i], yellow.rgb[0]) << x << "," << y;
                ASSERT_EQ(drawn.rgb[i + 2], yellow.rgb[2]);
            } else {
                changed += drawn.rgb[i] != plain.rgb[i];
            }
        }
    EXPECT_EQ(changed, 0u);
}

// A window too small for the picture at 1 : 1 (kitty's own: 71 x 20 cells of 9 x 20, 639 x
// 400 pixels) gets it cut as the characters are: without the blank text rows, and a pixel
// column short of 640, the blank one just inside the frame's right edge; pixel for pixel
// otherwise.
TEST(picture_frame, a_small_window_gets_the_picture_without_its_blank_rows) {
    test_host host({adapter_vga, 256, video_mode_text_80});
    set_video_mode(video_mode_vga_480_lines);
    set_color(15);
    draw_rectangle(rectangle_outline, 0, 0, 639, 479);
    for (int16_t row : {3, 8, 21}) {
        set_text_position(row, 10);
        out_text("text");
    }
    pc_picture whole = take_picture(host.pc());
    EXPECT_EQ(picture_within(host.pc(), whole, {640, 480}).height, 0) << "nothing need go";
    pc_picture low = picture_within(host.pc(), whole, {639, 400});
    ASSERT_EQ(low.width, 639);
    ASSERT_EQ(low.height, 400);
    // Rows 23 to 27 go (the lowest of the run above the frame's bottom edge).
    auto same = [&](int low_line, int whole_line, int lines, int x, int whole_x, int width) {
        for (int y = 0; y < lines; ++y)
            if (memcmp(&low.rgb[(size_t(low_line + y) * 639 + size_t(x)) * 3],
                       &whole.rgb[(size_t(whole_line + y) * 640 + size_t(whole_x)) * 3],
                       size_t(width) * 3) != 0)
                return false;
        return true;
    };
    EXPECT_TRUE(same(0, 0, 22 * 16, 0, 0, 638));
    EXPECT_TRUE(same(0, 0, 22 * 16, 638, 639, 1)) << "the frame's right edge last";
    EXPECT_TRUE(same(22 * 16, 27 * 16, 3 * 16, 0, 0, 638)) << "the frame's bottom edge last";
    EXPECT_EQ(picture_within(host.pc(), whole, {640, 16 * 3}).height, 0) << "the text needs 5";
    EXPECT_EQ(picture_within(host.pc(), whole, {630, 480}).height, 0) << "past the last column";
    set_text_position(5, 80);
    out_text("x");
    EXPECT_EQ(picture_within(host.pc(), take_picture(host.pc()), {639, 480}).height, 0)
        << "the last column holds text";

    picture_frame kitty(graphics_kind::kitty);
    std::string out;
    EXPECT_FALSE(kitty.render(whole, {20, 71}, {9, 20}, out));
    ASSERT_TRUE(kitty.render(low, {20, 71}, {9, 20}, out));
    EXPECT_NE(out.find(",s=639,v=400,"), std::string::npos);
    picture_frame sixel(graphics_kind::sixel);
    EXPECT_FALSE(sixel.render(low, {20, 71}, {9, 20}, out)) << "sixel keeps a row free";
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
