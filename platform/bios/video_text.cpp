// Text over INT 10h in every mode (and by the ROM's font on the Hercules card's graphics):
// the position, characters, colours, scrolling and the cursor.
#include "platform/bios/hercules.h"
#include "platform/bios/int10.h"
#include "platform/bios/screen.h"
#include "platform/video.h"

namespace {

uint8_t attribute() {
    return uint8_t((screen.background & 0x07) << 4 | screen.color_index(screen.text_color));
}

// Blanks `lines` rows from the bottom up (0: all of them), the rest moving up, in the
// background: attribute in text modes, index 0 in graphics modes.
void scroll_rows(uint8_t lines) {
    int10::scroll_up(lines, screen.graphics() ? 0 : attribute(), uint8_t(screen.rows - 1),
                     uint8_t(screen.columns - 1));
}

void scroll_up() {
    if (hercules_graphics())
        hercules_scroll_up(screen.rows);
    else
        scroll_rows(1);
}

void show_character(uint8_t c) {
    if (hercules_graphics()) {
        hercules_character(screen.position.row, screen.position.column, c,
                           (screen.text_color & 1) != 0);
    } else {
        place_bios_cursor();
        int10::write_character(c, screen.graphics() ? screen.color_index(screen.text_color)
                                                    : attribute());
    }
}

} // namespace

void place_bios_cursor() {
    if (!hercules_graphics())
        int10::set_cursor_position(uint8_t(screen.position.row - 1),
                                   uint8_t(screen.position.column - 1));
}

void clear_screen(int16_t) {
    if (hercules_graphics())
        hercules_clear();
    else
        scroll_rows(0);
    screen.position = text_position{1, 1};
    place_bios_cursor();
}

text_position set_text_position(int16_t row, int16_t column) {
    text_position before = screen.set_position(row, column);
    place_bios_cursor();
    return before;
}

void erase_last_echo() {
    screen.step_back();
    show_character(' ');
    place_bios_cursor();
}

text_position get_text_position() {
    return screen.position;
}

void out_text(const char* text) {
    screen.write_text(text, show_character, scroll_up);
    place_bios_cursor();
}

int16_t set_text_color(int16_t index) {
    return screen.set_text_color(index);
}

int16_t get_text_color() {
    return screen.text_color;
}

int16_t display_cursor(int16_t on) {
    int16_t before = screen.show_cursor(on);
    show_cursor_shape();
    return before;
}
