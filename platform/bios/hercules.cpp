// Hercules graphics by the card's own ports and memory.
#include "platform/bios/hercules.h"

#include <stddef.h>

#include "platform/bios/bios.h"
#include "platform/common/geometry.h"

namespace {

constexpr uint16_t index_port = 0x3B4;  // CRT controller: register number
constexpr uint16_t data_port = 0x3B5;   // CRT controller: value
constexpr uint16_t mode_port = 0x3B8;   // display mode control
constexpr uint16_t config_port = 0x3BF; // configuration switch
constexpr uint16_t memory_segment = mono_memory_segment;

constexpr uint8_t mode_graphics = 0x02, mode_enabled = 0x08;
constexpr uint8_t config_allow_graphics = 0x01;

// The CRT controller for 720 x 348: 90 bytes a line, 4 scan lines a row of 87 rows.
constexpr uint8_t graphics_registers[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                            0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr int16_t width = 720, height = 348, bytes_per_line = 90, bank_size = 0x2000;
constexpr int16_t columns = 80, rows = 25;

// The ROM BIOS keeps the 8 x 8 shapes of characters 0 to 127 here; INT 1Fh points at the
// shapes of 128 to 255.

// What each text cell was last written with, for a scroll to draw it again on whole cells:
// the character, and 0 for a cell never written, 1 unlit, 2 lit.
uint8_t cell_characters[rows * columns];
uint8_t cell_states[rows * columns];
constexpr uint8_t cell_empty = 0, cell_unlit = 1, cell_lit = 2;

uint16_t line_offset(int16_t y) {
    return uint16_t(bank_size * (y & 3) + bytes_per_line * (y >> 2));
}

uint8_t font_row(uint8_t c, int16_t row) {
    if (c < 128)
        return peek_byte(rom_font_segment, uint16_t(rom_font_offset + c * 8 + row));
    uint16_t offset = peek_word(0, upper_font_vector * 4);
    uint16_t segment = peek_word(0, upper_font_vector * 4 + 2);
    if (segment == 0 && offset == 0)
        return 0;
    return peek_byte(segment, uint16_t(offset + (c - 128) * 8 + row));
}

} // namespace

void hercules_enter_graphics() {
    out_port(config_port, config_allow_graphics);
    out_port(mode_port, mode_graphics);
    for (uint8_t i = 0; i < 12; ++i) {
        out_port(index_port, i);
        out_port(data_port, graphics_registers[i]);
    }
    hercules_clear();
    out_port(mode_port, mode_graphics | mode_enabled);
    // The BIOS keeps the port's value; kept up to date, it lets others tell the mode.
    poke_byte(bios_data_segment, bios_mode_control, mode_graphics | mode_enabled);
}

void hercules_leave_graphics() {
    out_port(mode_port, 0); // the BIOS's own mode set then programs the text registers
    out_port(config_port, 0);
    poke_byte(bios_data_segment, bios_mode_control, 0);
}

void hercules_clear() {
    for (size_t at = 0; at < size_t(rows) * columns; ++at)
        cell_states[at] = cell_empty;
    for (uint16_t offset = 0; offset < 4 * bank_size; ++offset)
        poke_byte(memory_segment, offset, 0);
}

void hercules_pixel(int16_t x, int16_t y, bool lit) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint16_t at = uint16_t(line_offset(y) + (x >> 3));
    uint8_t bit = uint8_t(0x80 >> (x & 7));
    uint8_t byte = peek_byte(memory_segment, at);
    poke_byte(memory_segment, at, lit ? uint8_t(byte | bit) : uint8_t(byte & ~bit));
}

bool hercules_lit(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return (peek_byte(memory_segment, uint16_t(line_offset(y) + (x >> 3))) & (0x80 >> (x & 7))) !=
           0;
}

namespace {

void draw_character(int16_t row, int16_t column, uint8_t c, bool lit) {
    pixel_box cell = text_cell_pixels(row, column, width, height, columns, rows);
    int16_t cell_height = int16_t(cell.bottom - cell.top);
    for (int16_t y = cell.top; y < cell.bottom; ++y) {
        uint8_t shape = font_row(c, int16_t((y - cell.top) * 8 / cell_height));
        for (int16_t x = cell.left; x < cell.right; ++x) {
            int16_t bit = int16_t(x - cell.left);
            bool on = bit < 8 && (shape & (0x80 >> bit)) != 0;
            hercules_pixel(x, y, lit && on);
        }
    }
}

} // namespace

void hercules_character(int16_t row, int16_t column, uint8_t c, bool lit) {
    if (row < 1 || row > rows || column < 1 || column > columns)
        return;
    size_t at = size_t(row - 1) * columns + size_t(column - 1);
    cell_characters[at] = c;
    cell_states[at] = lit ? cell_lit : cell_unlit;
    draw_character(row, column, c, lit);
}

// The pixels move up by the height over the rows (13 lines), as the emulated PC moves them;
// the cells, 13 or 14 lines tall, move by whole cells: their characters are drawn again one
// row up.
void hercules_scroll_up(int16_t text_rows) {
    int16_t shift = int16_t(height / text_rows);
    for (int16_t y = 0; y < height; ++y) {
        uint16_t to = line_offset(y);
        if (y + shift < height) {
            uint16_t from = line_offset(int16_t(y + shift));
            for (int16_t i = 0; i < bytes_per_line; ++i)
                poke_byte(memory_segment, uint16_t(to + i),
                          peek_byte(memory_segment, uint16_t(from + i)));
        } else {
            for (int16_t i = 0; i < bytes_per_line; ++i)
                poke_byte(memory_segment, uint16_t(to + i), 0);
        }
    }
    for (size_t at = 0; at < size_t(rows) * columns; ++at) {
        bool last_row = at >= size_t(rows - 1) * columns;
        cell_characters[at] = last_row ? 0 : cell_characters[at + columns];
        cell_states[at] = last_row ? cell_empty : cell_states[at + columns];
        if (cell_states[at] != cell_empty)
            draw_character(int16_t(at / columns + 1), int16_t(at % columns + 1),
                           cell_characters[at], cell_states[at] == cell_lit);
    }
}
