// The program: start-up, the choice of the graphics mode, the main loop, the information screen.
#pragma once

#include <stdint.h>

#include "platform/video.h"

// What start-up settles on: the graphics mode every screen uses, and whether the menu screen
// gets a coloured background.
struct graphics_choice {
    int16_t mode;       // no_graphics_mode when the adapter has none that the program can use
    int16_t color_flag; // non-zero when the start mode shows colours
};
constexpr int16_t no_graphics_mode = 0;

// The graphics mode for the adapter, its memory and the mode in force at start, as `config`
// describes them.
graphics_choice choose_graphics_mode(const video_config& config);

// The information screen's lines, each written from column info_column of its row, all of them
// again at every poll for a key.
struct info_line {
    int16_t row;
    const char* text; // 44 characters
};
constexpr int16_t info_column = 20;
constexpr int info_line_count = 7;
extern const info_line info_lines[info_line_count];

// Shows the information screen until a key is pressed (or the input ends), and takes that key.
void show_info_screen();

// The entry routine: runs the program on the screen and keyboard services and returns its exit
// status, 0 after "Quit" or at the end of input, 1 when no graphics mode is available.
int16_t numwords_main();
