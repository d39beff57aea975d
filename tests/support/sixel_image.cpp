// The sixel reader of the tests.
#include "tests/support/sixel_image.h"

#include <gtest/gtest.h>

namespace {

// Stops at the first character that is not a digit and leaves `i` on it; with no digit there it
// returns 0 and `i` stays put.
int number_at(const std::string& s, size_t& i) {
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        v = v * 10 + (s[i++] - '0');
    return v;
}

} // namespace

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
            // Registers hold 24 bits, so the set high byte tells an untouched pixel from a white
            // one, 0x00FFFFFF.
            image.rgb.assign(size_t(image.width) * size_t(image.height), 0xFFFFFFFF);
        } else if (c == '#') {
            color = number_at(s, i);
            // With a ';' the register is defined as well as selected: the colour space number is
            // skipped, then 50 percent becomes 50 * 255 / 100 = 127.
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
            // Bit k of c - 63 is row k of the band: '~' (126) gives 63, all six rows, and '@' (64)
            // only the top one. The last band may reach below the picture, as at height 350, where
            // it starts at row 348; the rows beyond are dropped.
            for (int n = 0; n < count; ++n, ++x)
                for (int k = 0; k < 6; ++k)
                    if ((c - 63) & (1 << k) && band + k < image.height && x < image.width)
                        image.rgb[size_t(band + k) * size_t(image.width) + size_t(x)] =
                            registers[color];
        }
    }
    return image;
}

bool same_color_through_sixel(uint32_t a, uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        // 127 truncated to 49 percent comes back as 124, so a difference of 3 must pass.
        int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d < -3 || d > 3)
            return false;
    }
    return true;
}
