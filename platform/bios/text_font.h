// The text font where the EGA and VGA keep it: plane 2 of the card's memory, 32 bytes a
// character, in block 0 (the one the BIOS loads and text modes show).
#pragma once

#include <stdint.h>

#include "platform/bios/bios.h"
#include "platform/bios/vga_registers.h"

// In a text mode of an EGA or VGA: between open_text_font and close_text_font (interrupts
// off), line `line` of character `c`'s shape is text_font_byte(c, line), from A000h:
// text_font_offset(c) on. Closing sets the card
// back for text as the BIOS sets it (monochrome text at B000h where `mono`).
void open_text_font();
void close_text_font(bool mono);
// Where character c's shape starts, at A000h.
inline uint16_t text_font_offset(uint8_t c) {
    constexpr uint16_t bytes_per_character = 32;
    return uint16_t(c * bytes_per_character);
}
inline uint8_t text_font_byte(uint8_t c, uint8_t line) {
    return peek_byte(graphics_memory_segment, uint16_t(text_font_offset(c) + line));
}

// The shapes of `count` characters from `first` on, `height` bytes each (up to 32), copied to
// `to`, the font opened and closed around.
void read_text_font(uint8_t first, uint16_t count, uint8_t height, bool mono, uint8_t* to);
