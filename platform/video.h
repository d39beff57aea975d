// The PC's screen services: video modes, text, colours, palette, viewport, window, rectangles.
//
// Text rows and columns are 1-based; pixel coordinates are 0-based. A colour is a palette
// index; a colour value is 0x00BBGGRR with each component 0 to 63. Exactly one backend (the
// emulated PC or the BIOS) provides these for a program.
#pragma once

#include <stdint.h>

// The mode in force, as get_video_config describes it.
struct video_config {
    int16_t pixel_width;  // 0 in a text mode
    int16_t pixel_height; // 0 in a text mode
    int16_t text_columns;
    int16_t text_rows;
    int16_t colors;
    int16_t bits_per_pixel;
    int16_t pages;
    int16_t mode;
    int16_t adapter; // one of the adapter_ codes below
    int16_t monitor;
    int16_t video_memory; // KB
};

// The BIOS's video mode numbers (INT 10h function 0) of the modes the program knows.
constexpr int16_t video_mode_text_40_grey = 0;    // 40 x 25 text, colour burst off
constexpr int16_t video_mode_text_40 = 1;         // 40 x 25 text in colour
constexpr int16_t video_mode_text_80_grey = 2;    // 80 x 25 text, colour burst off
constexpr int16_t video_mode_text_80 = 3;         // 80 x 25 text in colour
constexpr int16_t video_mode_cga_graphics = 4;    // 320 x 200, 4 colours (CGA)
constexpr int16_t video_mode_text_mono = 7;       // 80 x 25 text on a monochrome display
constexpr int16_t video_mode_hercules = 8;        // 720 x 348, 2 colours (the Hercules card's own)
constexpr int16_t video_mode_ega_200_lines = 14;  // 640 x 200, 16 colours (EGA)
constexpr int16_t video_mode_ega_mono = 15;       // 640 x 350 on a monochrome display (EGA)
constexpr int16_t video_mode_ega_350_lines = 16;  // 640 x 350, 16 colours (EGA)
constexpr int16_t video_mode_vga_480_lines = 18;  // 640 x 480, 16 colours (VGA)
constexpr int16_t video_mode_vga_256_colors = 19; // 320 x 200, 256 colours (VGA, MCGA)

// Adapter codes: one bit a kind of card, the Olivetti cards with 64 added.
constexpr int16_t adapter_monochrome = 1;
constexpr int16_t adapter_cga = 2;
constexpr int16_t adapter_ega = 4;
constexpr int16_t adapter_vga = 8;
constexpr int16_t adapter_mcga = 16;
constexpr int16_t adapter_hercules = 32;
constexpr int16_t adapter_olivetti_cga = 66;
constexpr int16_t adapter_olivetti_ega = 68;
constexpr int16_t adapter_olivetti_vga = 72;
// The low bits of an adapter code: the CGA, EGA or VGA, Olivetti or not (the MCGA's and the
// Hercules card's codes have none of them).
constexpr int16_t adapter_kind_bits = 0x0F;

// True for the adapters whose palette cannot be changed (monochrome, CGA, Hercules, Olivetti
// CGA): remap_palette refuses there.
constexpr bool palette_is_fixed(int16_t adapter) {
    return adapter == adapter_monochrome || adapter == adapter_cga || adapter == adapter_hercules ||
           adapter == adapter_olivetti_cga;
}

// Monitor codes: the kind of display on the adapter.
constexpr int16_t monitor_monochrome = 1;
constexpr int16_t monitor_color = 2;
constexpr int16_t monitor_enhanced_color = 4; // an EGA's own display
constexpr int16_t monitor_analog = 16;        // VGA and MCGA

// The mode in force when the program started.
constexpr int16_t start_video_mode = -1;

struct text_position {
    int16_t row;
    int16_t column;
};

struct window_point {
    double x;
    double y;
};

// Enters `mode` (or the start mode for -1): default palette, background 0, text colour 7 in
// text modes and the highest index up to 15 in graphics modes, whole-screen viewport, wrap
// on, position (1, 1), screen cleared. Returns the text rows, or 0 when the adapter cannot
// show the mode, in which case nothing changes.
int16_t set_video_mode(int16_t mode);

// Fills `config` for the mode in force and returns it.
video_config& get_video_config(video_config& config);

// Clears the whole screen to the background; the text position becomes (1, 1). `area` is
// not read: the program only ever clears the whole screen.
void clear_screen(int16_t area);

// Moves the text position (and the cursor) to (row, column), each moved onto the screen when
// off it (0 or less becomes 1). Returns the position before.
text_position set_text_position(int16_t row, int16_t column);
text_position get_text_position();

// Writes code page 437 text at the text position, in the text colour on the background; each
// character fills its whole cell. "\n" goes to column 1 of the next row; text reaching the
// right edge goes on in the next row; either scrolls the screen up from the last row.
void out_text(const char* text);

// Text colour (a palette index); returns the one before.
int16_t set_text_color(int16_t index);
int16_t get_text_color();

// Background: an index 0 to 7 in text modes, a colour value for palette index 0 in graphics
// modes. Returns the one before.
int32_t set_bk_color(int32_t color);
int32_t get_bk_color();

// Shows (non-zero) or hides the text cursor; returns the state before, 1 or 0.
int16_t display_cursor(int16_t on);

// Gives palette index `index` the colour value `color`. Returns the value before, or -1 when
// the adapter's palette cannot be changed or the index is not in the mode.
int32_t remap_palette(int16_t index, int32_t color);

// The drawing colour of rectangles; returns the one before.
int16_t set_color(int16_t index);

// Pixels from (x1, y1) to (x2, y2) become the viewport: drawing is clipped to it and the
// window maps onto it.
void set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Maps window coordinates linearly onto the viewport's first to last pixel, wy1 at the top
// when `invert` is 0 and at the bottom otherwise. Returns 0 (and changes nothing) in a text
// mode or for an empty extent, else non-zero.
int16_t set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2);

// The graphics position, in window units; returns the one before.
window_point move_to(double wx, double wy);

constexpr int16_t rectangle_outline = 2;
constexpr int16_t rectangle_filled = 3;

// Draws a rectangle in the drawing colour, corners at the pixels nearest to the window points,
// clipped to the viewport: an outline for control 2, filled for 3. Returns non-zero when a
// pixel was drawn.
int16_t draw_rectangle(int16_t control, double wx1, double wy1, double wx2, double wy2);
