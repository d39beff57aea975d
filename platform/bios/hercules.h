// The Hercules card's 720 x 348 graphics mode, which its BIOS does not know: the CRT
// controller's registers, the four interleaved banks of pixels, and text drawn from the
// ROM's 8 x 8 font.
#pragma once

#include <stdint.h>

void hercules_enter_graphics(); // also clears the screen
void hercules_leave_graphics();
void hercules_clear();
void hercules_pixel(int16_t x, int16_t y, bool lit);
bool hercules_lit(int16_t x, int16_t y); // false off the screen
// Pixels from..to of line y, all on the screen.
void hercules_run(int16_t y, int16_t from, int16_t to, bool lit);
// Draws character `c` over the whole text cell (row, column) of 80 x 25.
void hercules_character(int16_t row, int16_t column, uint8_t c, bool lit);
void hercules_scroll_up(int16_t rows);
