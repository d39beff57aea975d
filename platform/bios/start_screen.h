// What a DOS user had on the screen when the program started, which entering the start mode
// again clears: in a text start mode the cells (characters and attributes) of the page shown
// and, on an EGA or VGA, a text font loaded in place of the ROM's; in every start mode the
// page shown and the cursor's position on each page.
//
// The cells and the font are kept packed in one area of start_screen_bytes in the program's
// segment (.bss): runs of equal cells as one, and of the font only the characters from the
// first to the last that differ from the ROM's shapes. What does not fit is not kept (the
// screen is then left blank, or in the ROM's font), never half of it.
#pragma once

#include <stdint.h>

constexpr uint16_t start_screen_bytes = 5120;

// Called once, after detect_screen and before the screen changes.
void note_start_screen();
// Called on every way out, in the start mode again (rows and cursor shape given back), before
// the start mode's other settings: the font, the page, the cells, the cursor's positions.
void give_back_start_screen();
