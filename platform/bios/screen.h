// What the BIOS backend's video files share: the screen state, the display found at start,
// and the helpers that bring the state onto the card.
#pragma once

#include <stdint.h>

#include "platform/bios/adapter.h"
#include "platform/common/screen_state.h"

// The screen as the services left it; every service relies on detect_screen having run.
extern screen_state screen;
// The adapter, its monitor and cursor shape, as detect_screen found them.
extern detected_pc detected;

// Probes the display and takes the screen as it stands, in the mode in force: called once,
// first of all, before any of the services.
void detect_screen();

// True in the Hercules card's graphics, which the BIOS does not know.
bool hercules_graphics();

// The text cursor shown or hidden as screen.cursor says, in text modes.
void show_cursor_shape();

// The BIOS's cursor at the text position (where its character output writes).
void place_bios_cursor();

// The line input's erase: the last character echoed, before the text position (at the end of
// the row above from column 1), is blanked, and the position moves back onto it.
void erase_last_echo();

// Pixel (x, y) of the graphics mode in force takes palette index `color`: through INT 10h, or
// on the Hercules card lit for any index but 0.
void write_screen_pixel(int16_t x, int16_t y, uint8_t color);

// The text cells known to show their characters are forgotten: all of them (pixels were drawn
// over any), or those around pixel (x, y), which was drawn over.
void forget_text_cells();
void forget_text_cells_at(int16_t x, int16_t y);
// The mode changed: no cell is known, and the BIOS's font for graphics text is noted.
void start_text_cells();

// True in the EGA's and VGA's 16-colour planar modes, whose text and pixels the program writes
// into the card's memory itself (pixels: planar.h).
bool planar_graphics();
