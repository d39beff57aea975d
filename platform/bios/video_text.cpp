// Text over INT 10h in every mode (and by the ROM's font on the Hercules card's graphics):
// the position, characters, colours, scrolling and the cursor.
#include "platform/bios/hercules.h"
#include "platform/bios/int10.h"
#include "platform/bios/screen.h"
#include "platform/bios/vga_registers.h"
#include "platform/video.h"

namespace {

// What each text cell of a graphics mode is known to show: its character and colour, a blank
// (space or NUL, whose pixels are all index 0 in any colour) as blank_cell, or unknown_cell.
// Text written again as it stands (the information screen, blanks over blanks) is then not
// drawn again: the pixels would be the same, and drawing a cell is slow on a slow PC.
constexpr int16_t known_columns = 80, known_rows = 30;
constexpr uint16_t unknown_cell = 0, blank_cell = ' ';
uint16_t known_cells[known_rows * known_columns];

void forget_cells(uint16_t value) {
    uint16_t segment;
    asm volatile("movw %%ds, %0" : "=r"(segment));
    fill_far_words(segment, uint16_t(uintptr_t(known_cells)), known_rows * known_columns, value);
}

// The cell's entry, or nullptr where none is kept (text modes, cells past the table).
uint16_t* known_cell(int16_t row, int16_t column) {
    if (!screen.graphics() || row < 1 || row > known_rows || column < 1 || column > known_columns)
        return nullptr;
    return &known_cells[(row - 1) * known_columns + (column - 1)];
}

// The EGA's and VGA's 16-colour modes (planar, cells 8 pixels wide on byte boundaries) get
// their text drawn here, as the BIOS draws it (the shapes of the font INT 43h points at, the
// colour's planes lit where the shape is, index 0 elsewhere) without its call per character.
constexpr uint16_t graphics_font_vector = 0x43 * 4;
constexpr int16_t mode_320_by_200 = 13;
uint16_t font_segment = 0, font_offset = 0;
bool planar_text = false;

void draw_planar_character(uint8_t c, uint8_t color) {
    pixel_box cell = screen.cell_pixels(screen.position.row, screen.position.column);
    int16_t height = int16_t(cell.bottom - cell.top);
    uint16_t line_bytes = uint16_t(screen.mode->width / 8);
    uint16_t at = uint16_t(cell.top * line_bytes + cell.left / 8);
    uint16_t shapes = uint16_t(font_offset + c * height);
    // Write mode 0, no set/reset, no rotation, all bits: the BIOS's own settings.
    out_indexed(graphics_port, set_reset_register, 0);
    out_indexed(graphics_port, enable_set_reset_register, 0);
    out_indexed(graphics_port, rotate_register, 0);
    out_indexed(graphics_port, graphics_mode_register, 0);
    out_indexed(graphics_port, bit_mask_register, 0xFF);
    uint8_t lit_planes = uint8_t(color & all_planes), dark_planes = uint8_t(~color & all_planes);
    out_port(sequencer_port, map_mask_register);
    for (int16_t line = 0; line < height; ++line, at = uint16_t(at + line_bytes)) {
        uint8_t shape = peek_byte(font_segment, uint16_t(shapes + line));
        if (lit_planes != 0) {
            out_port(sequencer_port + 1, lit_planes);
            poke_byte(graphics_memory_segment, at, shape);
        }
        if (dark_planes != 0) {
            out_port(sequencer_port + 1, dark_planes);
            poke_byte(graphics_memory_segment, at, 0);
        }
    }
    out_port(sequencer_port + 1, all_planes);
}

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
    forget_cells(unknown_cell);
    if (hercules_graphics())
        hercules_scroll_up(screen.rows);
    else
        scroll_rows(1);
}

void show_character(uint8_t c) {
    uint8_t color = screen.graphics() ? screen.color_index(screen.text_color) : 0;
    if (hercules_graphics())
        color = (screen.text_color & 1) != 0;
    if (uint16_t* known = known_cell(screen.position.row, screen.position.column)) {
        uint16_t shows = c == ' ' || c == 0 ? blank_cell : uint16_t(color << 8 | c);
        if (*known == shows)
            return;
        *known = shows;
    }
    if (hercules_graphics()) {
        hercules_character(screen.position.row, screen.position.column, c,
                           (screen.text_color & 1) != 0);
    } else if (planar_text) {
        draw_planar_character(c, color);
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
    if (screen.graphics())
        forget_cells(blank_cell);
    screen.position = text_position{1, 1};
    place_bios_cursor();
}

void forget_text_cells() {
    forget_cells(unknown_cell);
}

void start_text_cells() {
    forget_cells(unknown_cell);
    int16_t mode = screen.mode->number;
    bool ega_or_vga = screen.adapter == adapter_ega || screen.adapter == adapter_vga;
    planar_text = ega_or_vga && screen.colors == 16 &&
                  (mode == mode_320_by_200 || mode == video_mode_ega_200_lines ||
                   mode == video_mode_ega_350_lines || mode == video_mode_vga_480_lines);
    font_offset = peek_word(0, graphics_font_vector);
    font_segment = peek_word(0, graphics_font_vector + 2);
}

bool planar_graphics() {
    return planar_text;
}

void forget_text_cells_at(int16_t x, int16_t y) {
    if (!screen.graphics())
        return;
    int16_t column = int16_t(int32_t(x) * screen.columns / screen.mode->width + 1);
    int16_t row = int16_t(int32_t(y) * screen.rows / screen.mode->height + 1);
    for (int16_t r = int16_t(row - 1); r <= row + 1; ++r)
        if (uint16_t* known = known_cell(r, column))
            *known = unknown_cell;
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
