// The backdrop's drawing state for the graphics mode: a colour table suited to the mode, a
// palette rotated one table entry further at every entry, and a real-valued window centred on
// the whole screen.
#pragma once

#include <stdint.h>

#include "platform/video.h"

struct drawing_state {
    double aspect;      // window width over window height; never changed
    double half_width;  // window units
    double half_height; // window units
    double pos_x;       // the position, window units
    double pos_y;
    int16_t color_count;  // palette indexes in use; the last is white and the pen colour
    int16_t table_length; // entries of color_table in use; 0 means no table
    int16_t pen_color;
    int16_t fill_control; // rectangle_outline or rectangle_filled
    int16_t can_remap;    // 1 when the adapter's palette may be changed
    int16_t view_left;    // viewport, pixels
    int16_t view_right;
    int16_t view_top;
    int16_t view_bottom;
    int16_t config_mode;    // mode for which the viewport bounds were taken
    int16_t table_cursor;   // where the next rotation starts in color_table
    int16_t palette_cursor; // next palette index of the rotation, before reduction
};

// One state for the whole run, and its colour values (0x00BBGGRR, components 0 to 63).
extern struct drawing_state drawing_state;
extern int32_t color_table[256];

// Puts the state and the colour table back to how a run starts (the entry routine does, so a
// second run in one process starts as the first).
void start_drawing_state();

// Sets the state up for the mode just entered, as `config` describes it: viewport bounds when
// the mode changed, colour table, palette rotation, view. Returns 0 when `config` shows no
// graphics mode (and changes nothing), else what reset_drawing_view returns.
int16_t init_drawing_state(const video_config& config);

// Viewport, window, position at the centre, outlines, the last index in use white and the pen
// colour, black background. Returns 1, or 0 when the window cannot be set.
int16_t reset_drawing_view();

// Gives fourteen palette indexes (1 to color_count - 2) colours from color_table (entries 1 to
// table_length - 2), starting one entry further on than the last time. Does nothing when the
// palette is fixed or there is no table.
void rotate_palette();

// -1 reads the fill control; 0 or 2 make rectangles outlines, anything else filled. Returns the
// control in force.
int16_t set_fill(int16_t mode);

// -1 reads the pen colour; any other index becomes the drawing colour. Returns the pen colour.
int16_t set_pen_color(int16_t index);
