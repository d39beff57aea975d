// The one window the program sets, on the viewport of every graphics mode: the window-to-pixel
// mapping in doubles gives, for every whole window coordinate, the pixel that exact integer
// arithmetic gives (a rational rounded half away from zero), so no rounding of the doubles
// ever shows; and the window's extent (500 times 1.39) comes out as exactly 695.
#include <gtest/gtest.h>
#include <stdint.h>

#include "platform/bios/soft_float.h"
#include "platform/common/geometry.h"
#include "platform/common/modes.h"

namespace {

// left + (w - w1) * (right - left) / (w2 - w1), rounded half away from zero, in integers.
int32_t exact_pixel(int32_t left, int32_t right, int32_t w, int32_t w1, int32_t w2) {
    int64_t numerator = int64_t(w - w1) * (right - left), denominator = w2 - w1;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    int64_t twice = 2 * numerator + (numerator >= 0 ? denominator : -denominator);
    return left + int32_t(twice / (2 * denominator));
}

TEST(window_mapping, whole_window_coordinates_map_as_in_integer_arithmetic) {
    double aspect = 1.39, half_height = 500.0;
    double half_width = half_height * aspect;
    uint64_t product = soft_multiply(0x407F400000000000 /* 500.0 */, 0x3FF63D70A3D70A3D /* 1.39 */);
    ASSERT_EQ(half_width, 695.0);
    ASSERT_EQ(product, double_bits(half_width)) << "the .COM's own multiply";

    const int16_t graphics_modes[] = {4, 8, 14, 15, 16, 18, 19};
    for (int16_t number : graphics_modes) {
        const pc_mode& m = *find_pc_mode(number);
        pixel_box viewport{0, 0, int16_t(m.width - 1), int16_t(m.height - 1)};
        window_extent window{true, 0, -695.0, -500.0, 695.0, 500.0};
        for (int32_t w = -695; w <= 695; ++w) {
            int16_t x, y;
            window_to_pixel(window, viewport, double(w), double(w * 500 / 695), x, y);
            ASSERT_EQ(x, exact_pixel(0, viewport.right, w, -695, 695)) << number << " x " << w;
            ASSERT_EQ(y, exact_pixel(0, viewport.bottom, w * 500 / 695, -500, 500))
                << number << " y " << w * 500 / 695;
        }
        for (int32_t w = -500; w <= 500; ++w) {
            int16_t x, y;
            window_to_pixel(window, viewport, 0.0, double(w), x, y);
            ASSERT_EQ(y, exact_pixel(0, viewport.bottom, w, -500, 500)) << number << " y " << w;
        }
    }
}

} // namespace
