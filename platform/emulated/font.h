// The PC's code page 437 fonts in the three heights its adapters use: one byte a glyph row, the
// leftmost pixel in the highest bit. The build writes the tables from console-setup's VGA fonts.
#pragma once

#include <stdint.h>

extern const uint8_t pc_font_8[256][8];
extern const uint8_t pc_font_14[256][14];
extern const uint8_t pc_font_16[256][16];
