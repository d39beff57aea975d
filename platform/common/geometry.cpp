// Text position clamping, window mapping and box ordering, shared by both backends.
#include "platform/common/geometry.h"

// Stateless arithmetic that turns text cells and window points into int16_t screen coordinates.
// Window points are scaled in double and come back through nearest_int16, which holds them in
// range, while viewport corners are put in order first and only then cut to the screen.
text_position clamp_text_position(int16_t row, int16_t column, int16_t rows, int16_t columns) {
    if (row < 1)
        row = 1;
    if (row > rows)
        row = rows;
    if (column < 1)
        column = 1;
    if (column > columns)
        column = columns;
    return text_position{row, column};
}

int16_t nearest_int16(double value) {
    if (!(value > -32768.0)) // also NaN
        return -32768;
    if (value >= 32767.0)
        return 32767;
    // Adding a half and truncating rounds a magnitude, so negatives are negated first: -2.5
    // becomes 3.0, then -3. The tests above keep both casts in range.
    return value < 0 ? int16_t(-int32_t(-value + 0.5)) : int16_t(int32_t(value + 0.5));
}

void window_to_pixel(const window_extent& window, const pixel_box& viewport, double wx, double wy,
                     int16_t& x, int16_t& y) {
    if (!window.set) {
        x = nearest_int16(viewport.left + wx);
        y = nearest_int16(viewport.top + wy);
        return;
    }
    // The window's extents are divisors and must not be zero, which screen_state::set_window
    // ensures. With x from 0 to 100 on a viewport 0 to 319, wx 50 gives 159.5, hence pixel 160.
    double across = (wx - window.x1) * (viewport.right - viewport.left) / (window.x2 - window.x1);
    double down = (wy - window.y1) * (viewport.bottom - viewport.top) / (window.y2 - window.y1);
    x = nearest_int16(viewport.left + across);
    y = window.invert == 0 ? nearest_int16(viewport.top + down)
                           : nearest_int16(viewport.bottom - down);
}

pixel_box ordered_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    pixel_box box{x1, y1, x2, y2};
    if (box.left > box.right) {
        box.left = x2;
        box.right = x1;
    }
    if (box.top > box.bottom) {
        box.top = y2;
        box.bottom = y1;
    }
    return box;
}

pixel_box viewport_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width,
                       int16_t height) {
    pixel_box box = ordered_box(x1, y1, x2, y2);
    // Corners wholly off the screen leave left above right (400 and 319 on a width of 320);
    // draw_clipped_box then plots nothing.
    return pixel_box{box.left < 0 ? int16_t(0) : box.left, box.top < 0 ? int16_t(0) : box.top,
                     box.right > width - 1 ? int16_t(width - 1) : box.right,
                     box.bottom > height - 1 ? int16_t(height - 1) : box.bottom};
}

pixel_box text_cell_pixels(int16_t row, int16_t column, int16_t width, int16_t height,
                           int16_t columns, int16_t rows) {
    // The product needs 32 bits: 80 * 640 is 51200. Multiplying before dividing makes cells meet
    // without gaps: with 25 rows on 348 lines, row 1 covers 0 to 13 and row 2 starts at 13.
    return pixel_box{
        int16_t(int32_t(column - 1) * width / columns), int16_t(int32_t(row - 1) * height / rows),
        int16_t(int32_t(column) * width / columns), int16_t(int32_t(row) * height / rows)};
}
