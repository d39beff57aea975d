// The text cursor in graphics modes, where the BIOS draws none: a blinking underline in the
// text colour over the two bottom pixel lines of the cell at the text position.
#pragma once

#include <stdint.h>

// Waits for a key and takes it (its BIOS key word), as INT 16h does; meanwhile, in a graphics
// mode with the cursor shown, the underline blinks. The cell's pixels under it are kept and
// put back before this returns, so nothing of it stays on the screen.
// Ends the program on a break, pressed before or while it waits (check_break).
uint16_t read_key_under_cursor();

// Waits for a key and takes it, looking at the break flag all the while: the BIOS's own wait
// (INT 16h AH=0) would sit on when the zero word of a Ctrl+Break is no longer in the buffer.
uint16_t wait_for_key();

// Sleeps until the next interrupt (a key or the timer's tick), instead of polling.
void wait_for_interrupt();
