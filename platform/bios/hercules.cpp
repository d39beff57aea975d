// Hercules graphics by the card's own ports and memory.
#include "platform/bios/hercules.h"

#include <stddef.h>

#include "platform/bios/bios.h"
#include "platform/bios/vga_registers.h"
#include "platform/common/geometry.h"

namespace {

constexpr uint16_t memory_segment = mono_memory_segment;

// The CRT controller for 720 x 348: 90 bytes a line, 4 scan lines a row of 87 rows.
constexpr uint8_t graphics_registers[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                            0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr int16_t width = 720, height = 348, bytes_per_line = 90, bank_size = 0x2000;
constexpr int16_t columns = 80, rows = 25;

// What each text cell was last written with, for a scroll to draw it again on whole cells:
// the character, and 0 for a cell never written, 1 unlit, 2 lit.
uint8_t cell_characters[rows * columns];
uint8_t cell_states[rows * columns];
constexpr uint8_t cell_empty = 0, cell_unlit = 1, cell_lit = 2;

uint16_t swap_bytes(uint16_t word) {
    return uint16_t(word << 8 | word >> 8);
}

void poke_video_word(uint16_t offset, uint16_t value) {
    asm volatile("movw %w0, %%fs\n\tmovw %1, %%fs:(%2)"
                 :
                 : "r"(memory_segment), "r"(value), "r"(uint32_t(offset))
                 : "memory");
}

uint16_t line_offset(int16_t y) {
    return uint16_t(bank_size * (y & 3) + bytes_per_line * (y >> 2));
}

} // namespace

void hercules_enter_graphics() {
    out_port(hercules_config_port, hercules_config_allow_graphics);
    out_port(hercules_mode_port, hercules_mode_graphics);
    for (uint8_t i = 0; i < 12; ++i) {
        out_indexed(mono_crtc_port, i, graphics_registers[i]);
    }
    hercules_clear();
    out_port(hercules_mode_port, hercules_mode_graphics | hercules_mode_enabled);
    // The BIOS keeps the port's value; kept up to date, it lets others tell the mode.
    poke_byte(bios_data_segment, bios_mode_control, hercules_mode_graphics | hercules_mode_enabled);
}

void hercules_leave_graphics() {
    out_port(hercules_mode_port, 0); // the BIOS's own mode set then programs the text registers
    out_port(hercules_config_port, 0);
    poke_byte(bios_data_segment, bios_mode_control, 0);
}

void hercules_clear() {
    for (size_t at = 0; at < size_t(rows) * columns; ++at)
        cell_states[at] = cell_empty;
    fill_far_words(memory_segment, 0, 2 * bank_size, 0);
}

void hercules_pixel(int16_t x, int16_t y, bool lit) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint16_t at = uint16_t(line_offset(y) + (x >> 3));
    uint8_t bit = uint8_t(0x80 >> (x & 7));
    uint8_t byte = peek_byte(memory_segment, at);
    poke_byte(memory_segment, at, lit ? uint8_t(byte | bit) : uint8_t(byte & ~bit));
}

void hercules_run(int16_t y, int16_t from, int16_t to, bool lit) {
    uint16_t line = line_offset(y);
    for (int16_t byte = int16_t(from >> 3); byte <= to >> 3; ++byte) {
        int16_t first = byte * 8 > from ? int16_t(byte * 8) : from;
        int16_t last = byte * 8 + 7 < to ? int16_t(byte * 8 + 7) : to;
        uint8_t bits = uint8_t((0xFF >> (first & 7)) & (0xFF << (7 - (last & 7))));
        uint16_t at = uint16_t(line + byte);
        uint8_t old = peek_byte(memory_segment, at);
        poke_byte(memory_segment, at, lit ? uint8_t(old | bits) : uint8_t(old & ~bits));
    }
}

bool hercules_lit(int16_t x, int16_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return (peek_byte(memory_segment, uint16_t(line_offset(y) + (x >> 3))) & (0x80 >> (x & 7))) !=
           0;
}

namespace {

// Each of the cell's lines at once: its 9 pixels, the shape's 8 and a blank, span two bytes.
void draw_character(int16_t row, int16_t column, uint8_t c, bool lit) {
    pixel_box cell = text_cell_pixels(row, column, width, height, columns, rows);
    int16_t cell_height = int16_t(cell.bottom - cell.top);
    uint16_t shapes_segment = rom_font_segment, shapes_offset = uint16_t(rom_font_offset + c * 8);
    if (c == ' ')
        lit = false; // no pixel to light
    if (c >= 128) {
        shapes_offset = peek_word(0, upper_font_vector * 4);
        shapes_segment = peek_word(0, upper_font_vector * 4 + 2);
        if (shapes_segment == 0 && shapes_offset == 0)
            lit = false;
        shapes_offset = uint16_t(shapes_offset + (c - 128) * 8);
    }
    uint8_t shift = uint8_t(cell.left & 7);
    uint16_t mask = uint16_t(0xFF80 >> shift);
    uint16_t at = uint16_t(line_offset(cell.top) + (cell.left >> 3));
    // The shape's line for each of the cell's (line * 8 / cell_height), and each line's
    // place in its bank, stepped along.
    int16_t line = 0, step = 0;
    for (int16_t y = cell.top; y < cell.bottom; ++y) {
        uint16_t pixels = 0;
        if (lit)
            pixels =
                uint16_t(peek_byte(shapes_segment, uint16_t(shapes_offset + line)) << 8 >> shift);
        // The two bytes as one word, the left one (the first in memory) high.
        uint16_t old = swap_bytes(peek_word(memory_segment, at));
        poke_video_word(at, swap_bytes(uint16_t((old & ~mask) | pixels)));
        step = int16_t(step + 8);
        if (step >= cell_height) {
            step = int16_t(step - cell_height);
            ++line;
        }
        at =
            (y & 3) == 3 ? uint16_t(at - 3 * bank_size + bytes_per_line) : uint16_t(at + bank_size);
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
