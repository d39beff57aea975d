// The text cursor in graphics modes, where the BIOS draws none: a blinking underline in the
// text colour over the two bottom pixel lines of the cell at the text position.
#pragma once

#include <stdint.h>

// Waits for a key and takes it (its BIOS key word), as INT 16h does; meanwhile, in a graphics
// mode with the cursor shown, the underline blinks. The cell's pixels under it are kept and
// put back before this returns, so nothing of it stays on the screen.
uint16_t read_key_under_cursor();
