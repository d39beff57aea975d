// The graphics protocols: the replies to the query, and pictures as sixel and kitty images,
// read back by small decoders of both forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/graphics_protocol.h"
#include "platform/video.h"
#include "tests/platform/test_host.h"

namespace {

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
        {"q\x1b[?62;4c", false, false, false, 0}, // a key first
        {"", false, false, false, 0},
    };
    for (const case_& c : cases) {
        graphics_support s = read_graphics_replies(c.bytes);
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(s.answered, c.answered);
        EXPECT_EQ(s.sixel, c.sixel);
        EXPECT_EQ(s.kitty, c.kitty);
        EXPECT_EQ(s.used, s.answered ? c.bytes.size() - c.rest : 0);
    }
}

struct decoded_image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB
};

int number_at(const std::string& s, size_t& i) {
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        v = v * 10 + (s[i++] - '0');
    return v;
}

// Reads a sixel image as sixel_of writes it: raster attributes, RGB colour registers in
// percent, runs, '$' and '-'.
decoded_image read_sixel(const std::string& s) {
    decoded_image image;
    EXPECT_EQ(s.rfind("\x1bPq", 0), 0u);
    EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
    size_t i = 3;
    uint32_t registers[256] = {};
    int color = 0, x = 0, band = 0;
    while (i < s.size() - 2) {
        char c = s[i++];
        if (c == '"') {
            number_at(s, i), ++i, number_at(s, i), ++i;
            image.width = number_at(s, i);
            ++i;
            image.height = number_at(s, i);
            image.rgb.assign(size_t(image.width) * size_t(image.height), 0xFFFFFFFF);
        } else if (c == '#') {
            color = number_at(s, i);
            if (s[i] == ';') {
                ++i, number_at(s, i), ++i;
                uint32_t r = uint32_t(number_at(s, i)) * 255 / 100;
                ++i;
                uint32_t g = uint32_t(number_at(s, i)) * 255 / 100;
                ++i;
                uint32_t b = uint32_t(number_at(s, i)) * 255 / 100;
                registers[color] = r << 16 | g << 8 | b;
            }
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            band += 6;
        } else {
            int count = 1;
            if (c == '!') {
                count = number_at(s, i);
                c = s[i++];
            }
            EXPECT_GE(c, 63);
            for (int n = 0; n < count; ++n, ++x)
                for (int k = 0; k < 6; ++k)
                    if ((c - 63) & (1 << k) && band + k < image.height && x < image.width)
                        image.rgb[size_t(band + k) * size_t(image.width) + size_t(x)] =
                            registers[color];
        }
    }
    return image;
}

uint32_t picture_rgb(const pc_picture& p, size_t i) {
    return uint32_t(p.rgb[i * 3]) << 16 | uint32_t(p.rgb[i * 3 + 1]) << 8 | p.rgb[i * 3 + 2];
}

// Colours through percent lose a little: each component within 3 of the picture's.
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d < -3 || d > 3)
            return false;
    }
    return true;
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
        wrong += near(image.rgb[i], picture_rgb(p, i)) ? 0 : 1;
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

TEST(kitty, the_picture_goes_in_chunks_scaled_to_the_cells) {
    pc_picture p = translation_screen();
    std::string out = kitty_of(p, 80, 30);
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
    ASSERT_GT(controls.size(), 1u);
    EXPECT_EQ(controls.front(), "a=T,f=24,q=2,s=640,v=480,c=80,r=30,m=1");
    for (size_t i = 1; i + 1 < controls.size(); ++i)
        EXPECT_EQ(controls[i], "m=1");
    EXPECT_EQ(controls.back(), "m=0");
    EXPECT_TRUE(unbase64(data) == p.rgb);
}

} // namespace
