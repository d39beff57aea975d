// The arithmetic both backends share.
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/geometry.h"

namespace {

// Rows and columns count from 1, and each is moved on its own: (-5, 40) keeps its column and
// becomes (1, 40).
TEST(geometry, text_positions_are_moved_onto_the_screen) {
    struct case_ {
        int16_t row, column, expected_row, expected_column;
    } cases[] = {
        {1, 1, 1, 1},     {0, 0, 1, 1},  {-5, 40, 1, 40},   {25, 80, 25, 80},
        {26, 81, 25, 80}, {8, -1, 8, 1}, {32767, 2, 25, 2},
    };
    for (const case_& c : cases) {
        text_position p = clamp_text_position(c.row, c.column, 25, 80);
        EXPECT_EQ(p.row, c.expected_row) << c.row << ',' << c.column;
        EXPECT_EQ(p.column, c.expected_column) << c.row << ',' << c.column;
    }
}

// Halves go away from zero, not to the even neighbour: 0.5 gives 1 and -0.5 gives -1. Values too
// large stop at the int16 limits, and NaN gives -32768.
TEST(geometry, nearest_integer_rounds_halves_away_from_zero_and_saturates) {
    struct case_ {
        double value;
        int16_t expected;
    } cases[] = {
        {0.0, 0},   {0.49, 0},    {0.5, 1},       {319.5, 320},        {-0.5, -1},
        {-1.4, -1}, {1e9, 32767}, {-1e9, -32768}, {0.0 / 0.0, -32768},
    };
    for (const case_& c : cases)
        EXPECT_EQ(nearest_int16(c.value), c.expected) << c.value;
}

// The window's corners fall on the first and last pixels. The centre is 695/1390 of 639, or 319.5,
// which rounds to 320; downward, 239.5 gives 240. The 1 in the second field of inverted turns the
// y axis over, so -500 maps to 479.
TEST(geometry, window_corners_and_centre_map_to_the_viewport) {
    pixel_box viewport{0, 0, 639, 479};
    window_extent window{true, 0, -695.0, -500.0, 695.0, 500.0};
    window_extent inverted{true, 1, -695.0, -500.0, 695.0, 500.0};
    struct case_ {
        const window_extent* window;
        double wx, wy;
        int16_t x, y;
    } cases[] = {
        {&window, -695, -500, 0, 0},     {&window, 695, 500, 639, 479}, {&window, 0, 0, 320, 240},
        {&inverted, -695, -500, 0, 479}, {&inverted, 695, 500, 639, 0},
    };
    for (const case_& c : cases) {
        int16_t x, y;
        window_to_pixel(*c.window, viewport, c.wx, c.wy, x, y);
        EXPECT_EQ(x, c.x) << c.wx << ',' << c.wy;
        EXPECT_EQ(y, c.y) << c.wx << ',' << c.wy;
    }
    int16_t x, y;
    window_to_pixel(window_extent{}, pixel_box{10, 20, 100, 100}, 5, 6, x, y);
    EXPECT_EQ(x, 15); // without a window, units are pixels from the viewport's origin
    EXPECT_EQ(y, 26);
}

TEST(geometry, boxes_are_clipped_and_outlines_are_one_pixel_wide) {
    std::vector<std::vector<int>> runs;
    // Each call of plot records one horizontal run as row, first column and last column, so the
    // tests also fix the order of drawing, from the top down.
    auto plot = [&](int16_t y, int16_t from, int16_t to) { runs.push_back({y, from, to}); };
    // The left edge at -5 lies outside the clip box, so the middle row has only its right edge,
    // the run from 3 to 3. No edge is drawn at the clip border in its place.
    EXPECT_TRUE(draw_clipped_box(pixel_box{-5, 2, 3, 4}, pixel_box{0, 0, 9, 9}, false, plot));
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{2, 0, 3}, {3, 3, 3}, {4, 0, 3}}));
    runs.clear();
    EXPECT_TRUE(draw_clipped_box(pixel_box{1, 1, 3, 2}, pixel_box{0, 0, 9, 9}, true, plot));
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{1, 1, 3}, {2, 1, 3}}));
    runs.clear();
    // A box wholly outside gives false and plots nothing.
    EXPECT_FALSE(draw_clipped_box(pixel_box{20, 20, 30, 30}, pixel_box{0, 0, 9, 9}, true, plot));
    EXPECT_TRUE(runs.empty());
    // The corners (5, 9) and (1, 2) come in the wrong order; each axis is sorted on its own.
    pixel_box b = ordered_box(5, 9, 1, 2);
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.top, 2);
    EXPECT_EQ(b.right, 5);
    EXPECT_EQ(b.bottom, 9);
}

} // namespace
