// The arithmetic of the screen services that is not hardware: text position clamping, the
// window-to-pixel mapping, and rectangles clipped to the viewport. Both backends share it.
#pragma once

#include <stdint.h>

#include "platform/video.h"

// A rectangle of pixels, corners included.
struct pixel_box {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

// The window in force: real coordinates mapped onto the viewport. Without one, window units
// are pixels counted from the viewport's origin.
struct window_extent {
    bool set;
    int16_t invert;
    double x1;
    double y1;
    double x2;
    double y2;
};

// (row, column) moved onto a screen of `rows` by `columns` cells.
text_position clamp_text_position(int16_t row, int16_t column, int16_t rows, int16_t columns);

// The integer nearest to `value`, halves away from zero, held within int16_t.
int16_t nearest_int16(double value);

// The pixel nearest to a window point, in screen coordinates.
void window_to_pixel(const window_extent& window, const pixel_box& viewport, double wx, double wy,
                     int16_t& x, int16_t& y);

// The corners of a rectangle put in order (left <= right, top <= bottom).
pixel_box ordered_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The pixels that text cell (row, column) covers on a screen of width by height pixels and
// columns by rows cells: left to right - 1, top to bottom - 1 (right and bottom exclusive).
pixel_box text_cell_pixels(int16_t row, int16_t column, int16_t width, int16_t height,
                           int16_t columns, int16_t rows);

// A viewport from two corners in any order, cut to a screen of width by height pixels.
pixel_box viewport_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width,
                       int16_t height);

// Draws `box` clipped to `clip` as horizontal runs: plot(y, x_from, x_to) for each, with
// x_from <= x_to. An outline is one pixel wide. Returns true when any pixel was drawn.
template <class Plot>
bool draw_clipped_box(const pixel_box& box, const pixel_box& clip, bool filled, Plot plot) {
    bool drawn = false;
    auto run = [&](int16_t y, int16_t from, int16_t to) {
        if (from < clip.left)
            from = clip.left;
        if (to > clip.right)
            to = clip.right;
        if (from > to)
            return;
        plot(y, from, to);
        drawn = true;
    };
    int32_t first = box.top > clip.top ? box.top : clip.top;
    int32_t last = box.bottom < clip.bottom ? box.bottom : clip.bottom;
    for (int32_t y = first; y <= last; ++y) {
        int16_t row = int16_t(y);
        if (filled || y == box.top || y == box.bottom) {
            run(row, box.left, box.right);
        } else {
            run(row, box.left, box.left);
            run(row, box.right, box.right);
        }
    }
    return drawn;
}
