// The screen as both backends keep it, and the rules that act only on what they keep: the
// mode in force and its text cells, the text position and colours, the cursor flag, the
// palette as the program set it, and the graphics state (viewport, window, drawing position
// and colour). What reaches the screen (the emulated machine's cells and pixels, the BIOS's
// INT 10h, the Hercules card) is each backend's own.
#pragma once

#include <stdint.h>

#include "platform/common/geometry.h"
#include "platform/common/modes.h"
#include "platform/video.h"

struct screen_state {
    int16_t adapter;           // an adapter_ code
    int16_t memory_kb;         // video memory
    int16_t start_mode;        // the mode start_video_mode enters
    pc_mode start_description; // that mode, which need not be one the program enters itself
    const pc_mode* mode;
    int16_t columns; // text cells of the mode in force
    int16_t rows;
    int16_t colors;
    int16_t text_color;
    int32_t background;
    text_position position;
    bool cursor;
    bool wrap; // text reaching the right edge goes on in the next row
    pixel_box viewport;
    window_extent window;
    window_point graphics_position;
    int16_t drawing_color;
    int32_t palette[256]; // what each index shows

    // The screen at start, in `start_mode` when the adapter shows it, else in the text mode
    // the adapter starts in: that mode's defaults, the cursor shown.
    void start(int16_t adapter_code, int16_t video_memory_kb, int16_t start_mode_number);
    // The same in the mode `found` in force, whatever it is: start_video_mode enters it again.
    void start_in(int16_t adapter_code, int16_t video_memory_kb, const pc_mode& found);

    // The mode that `number` (or start_video_mode) asks for, or nullptr when the adapter
    // cannot show it.
    const pc_mode* mode_to_enter(int16_t number) const;

    // Entering `entered` sets: its default palette, background 0, the default text colour
    // (also the drawing colour), the whole screen as viewport, no window, wrap on, the text
    // position (1, 1). The cursor flag stays.
    void enter(const pc_mode& entered);

    bool graphics() const { return mode->width > 0; }

    // The pixels text cell (row, column) covers in a graphics mode: columns left to right - 1,
    // rows top to bottom - 1 (an exclusive box).
    pixel_box cell_pixels(int16_t row, int16_t column) const {
        return text_cell_pixels(row, column, mode->width, mode->height, columns, rows);
    }

    // A text or drawing colour as the palette index it shows: 0 to 15 in text modes, within
    // the mode's colours in graphics modes.
    uint8_t color_index(int16_t index) const;

    // (row, column) moved onto the screen; returns the position before.
    text_position set_position(int16_t row, int16_t column);

    // Column 1 of the next row. True when the position was on the last row: the backend
    // then scrolls the screen up one row and the position stays on that row.
    bool next_row();

    // Past a character written at the position: the next column, or with wrap on the next
    // row at the right edge. True when the screen must scroll up one row.
    bool advance();

    // Back onto the cell before the position, where the last character echoed stands: the
    // column before, or from column 1 the last column of the row above. (1, 1) stays.
    void step_back();

    // Writes `text` as out_text does: put(c) shows character c at the position, scroll()
    // scrolls the screen up one row with the new row blank.
    template <class Put, class Scroll>
    void write_text(const char* text, Put put, Scroll scroll) {
        for (const char* c = text; *c != 0; ++c) {
            bool line_end = *c == '\n';
            if (!line_end)
                put(uint8_t(*c));
            if (line_end ? next_row() : advance())
                scroll();
        }
    }

    // Each returns the value before.
    int16_t set_text_color(int16_t index);
    int16_t set_drawing_color(int16_t index);
    int16_t show_cursor(int16_t on); // 1 or 0
    window_point move_to(double wx, double wy);

    // The background: an index 0 to 7 in text modes; in graphics modes a colour value,
    // which also becomes what palette index 0 shows where the adapter lets it (the nearest
    // of the 16 EGA colours on a CGA). Returns the one before.
    int32_t set_background(int32_t color);

    // Palette index `index` shows `color` from now on, with `before` what it showed. False
    // (nothing changed) when the adapter's palette is fixed or the index is not in the mode.
    bool remap(int16_t index, int32_t color, int32_t& before);

    // A viewport from two corners; nothing changes in a text mode.
    void set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

    // 0 (nothing changed) in a text mode or for an empty extent, else 1.
    int16_t set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2);

    // Draws a rectangle as draw_rectangle does through plot(y, x_from, x_to, index) for each
    // run of pixels of palette index `index`. Returns 1 when a pixel was drawn, else 0.
    template <class Plot>
    int16_t draw_rectangle(int16_t control, double wx1, double wy1, double wx2, double wy2,
                           Plot plot) const {
        if (!graphics() || (control != rectangle_outline && control != rectangle_filled))
            return 0;
        int16_t x1, y1, x2, y2;
        window_to_pixel(window, viewport, wx1, wy1, x1, y1);
        window_to_pixel(window, viewport, wx2, wy2, x2, y2);
        uint8_t index = color_index(drawing_color);
        bool drawn = draw_clipped_box(
            ordered_box(x1, y1, x2, y2), viewport, control == rectangle_filled,
            [&](int16_t y, int16_t from, int16_t to) { plot(y, from, to, index); });
        return drawn ? 1 : 0;
    }
};

// True when a graphics background on `adapter` is the CGA's choice among the 16 EGA colours
// rather than palette index 0.
bool background_is_cga_choice(int16_t adapter);
