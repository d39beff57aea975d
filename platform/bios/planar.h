// The pixels of the EGA's and VGA's 16-colour planar modes, written into the card's memory
// through its graphics controller a byte of eight pixels at a time: INT 10h's call for each
// pixel is slow on a slow PC.
#pragma once

#include <stdint.h>

// Pixels from..to of line y (on the screen) take palette index `color`, in such a mode
// (planar_graphics(), platform/bios/screen.h): between begin_planar_runs(color) and
// end_planar_runs, which give the card's registers back as the BIOS keeps them.
void begin_planar_runs(uint8_t color);
void write_planar_run(int16_t y, int16_t from, int16_t to);
void end_planar_runs();
