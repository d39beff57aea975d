// The screen services over INT 10h, and over the Hercules card's own registers and memory in
// its graphics mode, which the BIOS does not know.
#include "platform/video.h"

#include "platform/bios/adapter.h"
#include "platform/bios/bios.h"
#include "platform/bios/hercules.h"
#include "platform/bios/screen.h"
#include "platform/geometry.h"
#include "platform/modes.h"

namespace {

// INT 10h functions (AH).
constexpr uint8_t set_mode_function = 0x00;
constexpr uint8_t set_cursor_shape = 0x01;
constexpr uint8_t set_cursor_position = 0x02;
constexpr uint8_t scroll_up_function = 0x06;
constexpr uint8_t write_character = 0x09;
constexpr uint8_t set_cga_palette = 0x0B;
constexpr uint8_t write_pixel = 0x0C;
constexpr uint8_t palette_function = 0x10;
// Palette subfunctions (AL).
constexpr uint8_t set_palette_register = 0x00;
constexpr uint8_t read_palette_register = 0x07;
constexpr uint8_t set_dac_register = 0x10;
constexpr uint8_t read_dac_register = 0x15;

// Software's record of the screen, kept because some of it cannot be read back from the card.
// detect_screen fills it, set_video_mode resets it except for the PC and the cursor flag, and the
// other services work from it.
struct screen_state {
    detected_pc pc{};
    // Null until detect_screen has run; graphics() and hercules_graphics() follow it without a
    // check.
    const pc_mode* mode = nullptr;
    int16_t columns = 80; // of the mode in force, as the BIOS keeps them
    int16_t rows = 25;
    int16_t colors = 16;
    int16_t text_color = 7;
    int32_t background = 0;
    // Row and column count from 1 while INT 10h counts from 0: place_bios_cursor takes the 1 off.
    text_position position{1, 1};
    bool cursor = true;
    pixel_box viewport{0, 0, 0, 0};
    window_extent window{};
    window_point graphics_position{0, 0};
    int16_t drawing_color = 15;
    int32_t palette[256] = {}; // what each index shows: the EGA's registers cannot be read back
};

screen_state screen;

// The text cells of the mode in force: the BIOS's own count where it keeps one (an EGA or
// VGA text mode may have 43 or 50 rows), else the mode's.
void read_text_geometry() {
    // The mode's own counts go in first, so that a BIOS value outside the ranges below leaves them
    // standing.
    screen.columns = screen.mode->columns;
    screen.rows = screen.mode->rows;
    if (screen.mode->number == video_mode_hercules)
        return; // the BIOS knows nothing of the Hercules graphics
    uint16_t columns = peek_word(bios_data_segment, bios_columns);
    if (columns >= 40 && columns <= 132)
        screen.columns = int16_t(columns);
    int16_t a = screen.pc.adapter;
    if (a == adapter_ega || a == adapter_vga) {
        // The BIOS keeps the number of the last row: 49 means 50 rows. A byte of 0 gives 1, which
        // the range check turns down.
        uint8_t rows = uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1);
        if (rows >= 25 && rows <= 60)
            screen.rows = rows;
    }
}

// Every service relies on this having run first: the .COM's entry calls it.
void detect_screen() {
    screen.pc = detect_pc();
    screen.mode = find_pc_mode(screen.pc.start_mode);
    // A start mode missing from the table is handled as plain text, monochrome or 80-column by the
    // adapter, so that the lines below have a mode to work from.
    if (screen.mode == nullptr)
        screen.mode = find_pc_mode(screen.pc.adapter == adapter_hercules ||
                                           screen.pc.adapter == adapter_monochrome
                                       ? video_mode_text_mono
                                       : video_mode_text_80);
    screen.colors = mode_colors(*screen.mode, screen.pc.memory_kb);
    load_default_palette(*screen.mode, screen.pc.memory_kb, screen.palette);
    read_text_geometry();
}

// A width of 0 marks a text mode.
bool graphics() {
    return screen.mode->width > 0;
}

bool hercules_graphics() {
    return screen.mode->number == video_mode_hercules;
}

// Background in bits 4 to 6, text colour in bits 0 to 3: background 1 with text colour 14 gives
// 0x1E. Bit 7, which means blinking or an intense background, stays clear.
uint8_t attribute() {
    return uint8_t((screen.background & 0x07) << 4 | (screen.text_color & 0x0F));
}

void place_bios_cursor() {
    if (hercules_graphics())
        return;
    call_bios(video_interrupt, {.ax = high_low(set_cursor_position, 0),
                                .bx = 0,
                                .dx = high_low(uint8_t(screen.position.row - 1),
                                               uint8_t(screen.position.column - 1))});
}

// Scrolls the whole screen up one row, the new row blank in the background.
void scroll_up() {
    if (hercules_graphics()) {
        hercules_scroll_up(screen.rows);
        return;
    }
    // In a graphics mode the BIOS fills with this byte as pixel data, where an attribute could
    // leave coloured stripes; 0 gives index 0.
    uint8_t fill = graphics() ? 0 : attribute();
    call_bios(video_interrupt,
              {.ax = high_low(scroll_up_function, 1),
               .bx = high_low(fill, 0),
               .cx = 0,
               .dx = high_low(uint8_t(screen.rows - 1), uint8_t(screen.columns - 1))});
}

// On the last row the position stays and the picture moves instead, so the row does not pass
// screen.rows.
void next_row() {
    screen.position.column = 1;
    if (screen.position.row < screen.rows)
        ++screen.position.row;
    else
        scroll_up();
}

// Draws at the position, then advances it. The BIOS cursor is left behind, so the caller places it
// once its text is done.
void put_character(uint8_t c) {
    if (hercules_graphics()) {
        hercules_character(screen.position.row, screen.position.column, c,
                           (screen.text_color & 1) != 0);
    } else {
        // Function 09h writes at the BIOS cursor without moving it, hence a placing before each
        // character.
        place_bios_cursor();
        // The mask brings the colour into the mode's range: 7 with 4 colours becomes 3. Up to 16
        // colours it also clears bit 7, which would make the BIOS XOR the character onto the
        // screen.
        uint8_t color = graphics() ? uint8_t(screen.text_color & (screen.colors - 1)) : attribute();
        call_bios(video_interrupt,
                  {.ax = high_low(write_character, c), .bx = high_low(0, color), .cx = 1});
    }
    // The wrap comes with the last column's character, not with the one after it: a character in
    // the bottom right cell scrolls the screen at once.
    if (screen.position.column < screen.columns)
        ++screen.position.column;
    else
        next_row();
}

// A colour value (components 0 to 63) as the EGA's rgbRGB palette byte.
uint8_t ega_palette_byte(int32_t color) {
    // For 0x00152A, red 42 is level 2 and sets 0x04, green 21 is level 1 and sets 0x10, blue 0
    // sets nothing: the byte is 0x14.
    uint8_t byte = 0;
    const uint8_t high[3] = {0x04, 0x02, 0x01}, low[3] = {0x20, 0x10, 0x08}; // red, green, blue
    for (int i = 0; i < 3; ++i) {
        // Adding 10 rounds to the nearest level: 0 to 10 give 0, 11 to 31 give 1, 32 to 52 give 2,
        // 53 to 63 give 3.
        int32_t level = ((color >> (8 * i)) & 0x3F) + 10; // 0 to 3 in steps of 21
        level /= 21;
        if (level & 2)
            byte |= high[i];
        if (level & 1)
            byte |= low[i];
    }
    return byte;
}

// The DAC register that palette index `index` shows on a VGA, or the index itself.
uint8_t dac_register(int16_t index) {
    // Here pixel values reach the DAC directly. A 16-colour VGA mode passes them through a palette
    // register first, so the DAC register has to be looked up; the BIOS returns it in BH.
    if (screen.pc.adapter == adapter_mcga || screen.colors > 16)
        return uint8_t(index);
    bios_registers r =
        call_bios(video_interrupt,
                  {.ax = high_low(palette_function, read_palette_register), .bx = uint16_t(index)});
    return uint8_t(r.bx >> 8);
}

bool is_vga_like() {
    int16_t a = screen.pc.adapter;
    return a == adapter_vga || a == adapter_olivetti_vga || a == adapter_mcga;
}

// Both ends are drawn, and nothing when from is above to. The caller clips: no bounds are checked
// here.
void plot_run(int16_t y, int16_t from, int16_t to, uint8_t color) {
    for (int16_t x = from; x <= to; ++x) {
        if (hercules_graphics())
            hercules_pixel(x, y, color != 0);
        else
            call_bios(video_interrupt, {.ax = high_low(write_pixel, color),
                                        .bx = 0,
                                        .cx = uint16_t(x),
                                        .dx = uint16_t(y)});
    }
}

} // namespace

void remember_start_mode() {
    detect_screen();
}

int16_t set_video_mode(int16_t mode) {
    if (mode == start_video_mode)
        mode = screen.pc.start_mode;
    const pc_mode* m = find_pc_mode(mode);
    // Refused before anything is touched: the old mode and its state stay in force, and 0 tells
    // the caller so.
    if (m == nullptr || !adapter_shows_mode(screen.pc.adapter, screen.pc.memory_kb, mode))
        return 0;
    if (m->number == video_mode_hercules) {
        hercules_enter_graphics();
    } else {
        // screen.mode still names the old mode here, which is how the Hercules card is known to
        // need taking out of graphics before the BIOS sets a mode.
        if (hercules_graphics())
            hercules_leave_graphics();
        call_bios(video_interrupt, {.ax = high_low(set_mode_function, uint8_t(mode))});
    }
    // The new mode goes in after the card has changed and before the geometry is read, which
    // depends on both screen.mode and the BIOS data area.
    screen.mode = m;
    read_text_geometry();
    screen.colors = mode_colors(*m, screen.pc.memory_kb);
    load_default_palette(*m, screen.pc.memory_kb, screen.palette);
    screen.background = 0;
    screen.text_color = default_text_color(*m, screen.pc.memory_kb);
    screen.drawing_color = screen.text_color;
    screen.window = window_extent{};
    screen.graphics_position = window_point{0, 0};
    // Corners are inclusive: 640 by 200 gives 0, 0 to 639, 199. A text mode gets the single point
    // 0, 0.
    screen.viewport = pixel_box{0, 0, int16_t(m->width > 0 ? m->width - 1 : 0),
                                int16_t(m->height > 0 ? m->height - 1 : 0)};
    screen.position = text_position{1, 1};
    // Setting a mode brings back the BIOS's default cursor, so a hidden cursor, or the start's
    // shape, has to be set again.
    if (m->width == 0)
        call_bios(video_interrupt,
                  {.ax = high_low(set_cursor_shape, 0),
                   .cx = screen.cursor ? screen.pc.cursor_shape : cursor_shape_hidden});
    place_bios_cursor();
    return screen.rows;
}

video_config& get_video_config(video_config& config) {
    config =
        config_of_mode(*screen.mode, screen.pc.adapter, screen.pc.monitor, screen.pc.memory_kb);
    // The table's cell counts give way to those in force, such as 50 rows on a VGA.
    config.text_columns = screen.columns;
    config.text_rows = screen.rows;
    return config;
}

// The argument is ignored: the whole screen is cleared whatever area is asked for.
void clear_screen(int16_t) {
    if (hercules_graphics()) {
        hercules_clear();
    } else {
        // A scroll count of 0 makes the BIOS blank the whole window instead of moving it.
        uint8_t fill = graphics() ? 0 : attribute();
        call_bios(video_interrupt,
                  {.ax = high_low(scroll_up_function, 0),
                   .bx = high_low(fill, 0),
                   .cx = 0,
                   .dx = high_low(uint8_t(screen.rows - 1), uint8_t(screen.columns - 1))});
    }
    screen.position = text_position{1, 1};
    place_bios_cursor();
}

text_position set_text_position(int16_t row, int16_t column) {
    text_position before = screen.position;
    screen.position = clamp_text_position(row, column, screen.rows, screen.columns);
    place_bios_cursor();
    return before;
}

text_position get_text_position() {
    return screen.position;
}

// Only a newline is acted on, and it also returns to column 1; other control codes are drawn as
// characters. The text must not be null.
void out_text(const char* text) {
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '\n')
            next_row();
        else
            put_character(uint8_t(*c));
    }
    place_bios_cursor();
}

int16_t set_text_color(int16_t index) {
    int16_t before = screen.text_color;
    // Stored as given and masked where it is used, so the caller gets back the same number later.
    screen.text_color = index;
    return before;
}

int16_t get_text_color() {
    return screen.text_color;
}

int32_t set_bk_color(int32_t color) {
    int32_t before = screen.background;
    // In text modes the colour is an index, cut to 0 to 7, and shows only in cells written or
    // blanked afterwards. In graphics modes it is a colour value.
    if (!graphics()) {
        screen.background = color & 0x07;
        return before;
    }
    screen.background = color;
    if (screen.pc.adapter == adapter_cga || screen.pc.adapter == adapter_olivetti_cga) {
        // The CGA picks its background among the 16 colours.
        call_bios(video_interrupt,
                  {.ax = high_low(set_cga_palette, 0), .bx = uint16_t(nearest_ega_index(color))});
    } else if (!palette_is_fixed(screen.pc.adapter)) {
        // Changing index 0 recolours the pixels already on the screen. The result is dropped, as
        // the caller is owed the former background.
        remap_palette(0, color);
    }
    return before;
}

int32_t get_bk_color() {
    return screen.background;
}

int16_t display_cursor(int16_t on) {
    int16_t before = screen.cursor ? 1 : 0;
    // Remembered in graphics modes too, where it takes effect at the next text mode.
    screen.cursor = on != 0;
    if (!graphics())
        call_bios(video_interrupt,
                  {.ax = high_low(set_cursor_shape, 0),
                   .cx = screen.cursor ? screen.pc.cursor_shape : cursor_shape_hidden});
    return before;
}

int32_t remap_palette(int16_t index, int32_t color) {
    if (palette_is_fixed(screen.pc.adapter) || index < 0 || index >= screen.colors)
        return -1;
    // Leaves 6 bits for each component, the DAC's range: red in the low byte, then green, then
    // blue.
    color &= 0x3F3F3F;
    int32_t before = screen.palette[index];
    if (is_vga_like()) {
        uint8_t dac = dac_register(index);
        bios_registers r = call_bios(
            video_interrupt, {.ax = high_low(palette_function, read_dac_register), .bx = dac});
        // The BIOS returns red in DH, green in CH and blue in CL: 42, 21 and 0 become 0x00152A.
        // The card's own value replaces the recorded one.
        before =
            int32_t(r.cx & 0x3F) << 16 | int32_t(r.cx >> 8 & 0x3F) << 8 | int32_t(r.dx >> 8 & 0x3F);
        call_bios(video_interrupt,
                  {.ax = high_low(palette_function, set_dac_register),
                   .bx = dac,
                   .cx = high_low(uint8_t(color >> 8 & 0x3F), uint8_t(color >> 16 & 0x3F)),
                   .dx = high_low(uint8_t(color & 0x3F), 0)});
    } else {
        call_bios(video_interrupt, {.ax = high_low(palette_function, set_palette_register),
                                    .bx = high_low(ega_palette_byte(color), uint8_t(index))});
    }
    screen.palette[index] = color;
    return before;
}

int16_t set_color(int16_t index) {
    int16_t before = screen.drawing_color;
    screen.drawing_color = index;
    return before;
}

void set_viewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (graphics())
        screen.viewport = viewport_box(x1, y1, x2, y2, screen.mode->width, screen.mode->height);
}

int16_t set_window(int16_t invert, double wx1, double wy1, double wx2, double wy2) {
    // A window without width or height has no scale to map by; the one before stays in force.
    if (!graphics() || wx1 == wx2 || wy1 == wy2)
        return 0;
    screen.window = window_extent{true, invert, wx1, wy1, wx2, wy2};
    return 1;
}

window_point move_to(double wx, double wy) {
    window_point before = screen.graphics_position;
    screen.graphics_position = window_point{wx, wy};
    return before;
}

int16_t draw_rectangle(int16_t control, double wx1, double wy1, double wx2, double wy2) {
    if (!graphics() || (control != rectangle_outline && control != rectangle_filled))
        return 0;
    int16_t x1, y1, x2, y2;
    window_to_pixel(screen.window, screen.viewport, wx1, wy1, x1, y1);
    window_to_pixel(screen.window, screen.viewport, wx2, wy2, x2, y2);
    // Index 15 in a 4-colour mode draws as 3.
    uint8_t color = uint8_t(screen.drawing_color & (screen.colors - 1));
    // The corners may come in either order, and an inverted window can swap them: ordered_box
    // sorts them before clipping.
    bool drawn = draw_clipped_box(
        ordered_box(x1, y1, x2, y2), screen.viewport, control == rectangle_filled,
        [&](int16_t y, int16_t from, int16_t to) { plot_run(y, from, to, color); });
    return drawn ? 1 : 0;
}
