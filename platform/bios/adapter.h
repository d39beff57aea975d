// What the BIOS backend found at start: the adapter, its memory and monitor, the start mode.
#pragma once

#include <stdint.h>

struct detected_pc {
    int16_t adapter;            // an adapter_ code of platform/video.h
    int16_t memory_kb;          // video memory
    int16_t monitor;            // a monitor_ code of platform/video.h
    int16_t start_mode;         // the mode in force when the program started
    uint16_t cursor_shape;      // the text cursor's start and end lines at start
    int16_t start_columns = 80; // the text cells at start, as the BIOS counts them
    int16_t start_rows = 25;
    uint8_t font_height = 0;    // scan lines of the text font at start (EGA and VGA)
    uint16_t vesa_mode = 0;     // the VBE mode in force at start (100h on), else 0
    bool vesa_graphics = false; // and it is a graphics mode
};

// Probes the display the way PC programs do: the display combination (VGA, MCGA), then the
// EGA's information, then the equipment word, telling a Hercules card from a monochrome
// adapter by its retrace bit. Called once, before anything changes the screen.
detected_pc detect_pc();
