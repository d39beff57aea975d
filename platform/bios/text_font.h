// The text font where the EGA and VGA keep it: plane 2 of the card's memory, 32 bytes a
// character, in block 0 (the one the BIOS loads and text modes show).
#pragma once

#include <stdint.h>

// In a text mode of an EGA or VGA: the shapes of `count` characters from `first` on, `height`
// bytes each (up to 32), copied to `to`. The card is set back for text as the BIOS sets it
// (monochrome text at B000h where `mono`), with interrupts off meanwhile.
void read_text_font(uint8_t first, uint16_t count, uint8_t height, bool mono, uint8_t* to);
