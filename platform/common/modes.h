// The PC modes the program knows: geometry, colours, which adapter shows which, and the
// palette entering each loads. Shared by both backends.
#pragma once

#include <stdint.h>

#include "platform/video.h"

// What a mode is: its pixels (0 for text), colours and text cells.
struct pc_mode {
    int16_t number;
    int16_t width;
    int16_t height;
    int16_t colors;
    int16_t bits_per_pixel;
    int16_t columns;
    int16_t rows;
    bool monochrome; // shown on a monochrome display
};

// The mode's entry, or nullptr for a mode this PC does not know.
const pc_mode* find_pc_mode(int16_t number);

// The graphics modes of the CGA, EGA and VGA that the program never enters but may find in
// force at start, or nullptr.
const pc_mode* find_other_graphics_mode(int16_t number);

// True when `adapter` (an adapter_ code) can show `mode`.
bool adapter_shows_mode(int16_t adapter, int16_t memory_kb, int16_t mode);

// Colours of `mode` with `memory_kb` of video memory (an EGA with 64 KB has 4 in its 640 x
// 350 colour mode).
int16_t mode_colors(const pc_mode& mode, int16_t memory_kb);

// The video_config of `mode` on `adapter` (a colour display `monitor`, `memory_kb` of video
// memory), with the mode's own text cells.
video_config config_of_mode(const pc_mode& mode, int16_t adapter, int16_t monitor,
                            int16_t memory_kb);

// The text colour entering `mode` sets: 7 in text modes, else the highest index up to 15.
int16_t default_text_color(const pc_mode& mode, int16_t memory_kb);

// Fills all 256 entries with the palette that entering `mode` loads.
void load_default_palette(const pc_mode& mode, int16_t memory_kb, int32_t* palette);

// The one of the 16 EGA colours closest to a colour value (a CGA's background choice), and
// its number.
int32_t nearest_ega_color(int32_t color);
int16_t nearest_ega_index(int32_t color);
