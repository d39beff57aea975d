// The graphics modes' text cursor, drawn over the pixels it keeps.
#include "platform/bios/graphics_cursor.h"

#include "platform/bios/breaks.h"
#include "platform/bios/hercules.h"
#include "platform/bios/int10.h"
#include "platform/bios/int16.h"
#include "platform/bios/screen.h"

namespace {

constexpr uint16_t blink_ticks = 4; // on, then off, for about a quarter of a second each
constexpr int16_t underline_lines = 2;
constexpr int16_t widest_cell = 16;

struct underline {
    pixel_box cell;
    uint8_t kept[underline_lines][widest_cell];
    bool shown;
};

uint16_t ticks() {
    return peek_word(bios_data_segment, bios_ticks);
}

uint8_t read_pixel(int16_t x, int16_t y) {
    return hercules_graphics() ? uint8_t(hercules_lit(x, y) ? 1 : 0) : int10::read_pixel(x, y);
}

// Draws the underline over the cell's bottom lines (keeping what was there) or puts those
// pixels back.
void show(underline& u, bool on) {
    uint8_t color = screen.color_index(screen.text_color);
    for (int16_t line = 0; line < underline_lines; ++line) {
        int16_t y = int16_t(u.cell.bottom - underline_lines + line);
        for (int16_t x = u.cell.left; x < u.cell.right && x - u.cell.left < widest_cell; ++x) {
            uint8_t& kept = u.kept[line][x - u.cell.left];
            if (on)
                kept = read_pixel(x, y);
            write_screen_pixel(x, y, on ? color : kept);
        }
    }
    u.shown = on;
}

} // namespace

void wait_for_interrupt() {
    asm volatile("sti\n\thlt" ::: "memory");
}

uint16_t wait_for_key() {
    uint16_t word = 0;
    while (!int16::peek_key(word)) {
        check_break(0xFFFF);
        wait_for_interrupt();
    }
    return check_break(int16::read_key());
}

uint16_t read_key_under_cursor() {
    if (!screen.graphics() || !screen.cursor)
        return wait_for_key();
    underline u{};
    u.cell = screen.cell_pixels(screen.position.row, screen.position.column);
    show(u, true);
    uint16_t since = ticks(), word = 0;
    while (!int16::peek_key(word)) {
        check_break(0xFFFF); // a Ctrl+Break whose zero word is gone from the buffer
        if (uint16_t(ticks() - since) >= blink_ticks) {
            show(u, !u.shown);
            since = ticks();
        }
        wait_for_interrupt();
    }
    if (u.shown)
        show(u, false);
    return check_break(int16::read_key());
}
