// Entering modes over INT 10h (and the Hercules card's own graphics), and the configuration
// of the mode in force.
#include "platform/bios/hercules.h"
#include "platform/bios/int10.h"
#include "platform/bios/screen.h"
#include "platform/video.h"

screen_state screen;
detected_pc detected{};

namespace {

// The text cells of the mode in force: the BIOS's own count where it keeps one (an EGA or
// VGA text mode may have 43 or 50 rows), else the mode's.
void read_text_geometry() {
    if (hercules_graphics())
        return; // the BIOS knows nothing of the Hercules graphics
    uint16_t columns = peek_word(bios_data_segment, bios_columns);
    if (columns >= 40 && columns <= 255)
        screen.columns = int16_t(columns);
    if (screen.adapter == adapter_ega || screen.adapter == adapter_vga) {
        uint8_t rows = uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1);
        if (rows >= 25 && rows <= 60)
            screen.rows = rows;
    }
}

// The text modes' rows the BIOS gave on entering the start mode: the font of the start put
// back where it had other rows (80 x 50 on a VGA, 80 x 43 on an EGA).
void restore_start_rows() {
    uint8_t rows = uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1);
    if (screen.graphics() || detected.font_height == 0 || rows == detected.start_rows)
        return;
    int10::load_text_font(detected.font_height);
}

// The palette registers of the monochrome graphics mode: its four pixel values off, normal,
// normal and intense, as its default palette has them (the BIOS leaves values 2 and 3 dark,
// and the program writes its text in value 3). On a monochrome display a register's bit 3
// is the video signal and bit 4 the intensity.
void show_monochrome_graphics_values() {
    constexpr uint8_t off = 0x00, normal = 0x08, intense = 0x18;
    constexpr uint8_t shown[4] = {off, normal, normal, intense};
    for (uint8_t value = 0; value < 4; ++value)
        int10::set_palette_register(value, shown[value]);
}

// A mode found in force at start that the program does not enter itself: another graphics
// mode of the CGA, EGA or VGA, or else a text mode of the card's own (132 columns and the
// like) with the cells the BIOS counts.
pc_mode describe_other_mode(int16_t number) {
    if (const pc_mode* m = find_other_graphics_mode(number))
        return *m;
    bool mono = detected.monitor == monitor_monochrome;
    int16_t columns = detected.start_columns >= 40 && detected.start_columns <= 255
                          ? detected.start_columns
                          : int16_t(80);
    return pc_mode{number, 0, 0, 16, 4, columns, detected.start_rows, mono};
}

// Mode 8 is the Hercules card's graphics only on that card (the Tandy's and PCjr's own 160 x
// 200 elsewhere).
bool is_hercules_graphics(const pc_mode& m) {
    return m.number == video_mode_hercules && screen.adapter == adapter_hercules;
}

} // namespace

void detect_screen() {
    detected = detect_pc();
    // In a VESA graphics start mode the menu is shown in the VGA's own text mode; the start
    // mode comes back through VBE at the end (give_back_start_settings).
    if (detected.vesa_graphics)
        screen.start(detected.adapter, detected.memory_kb, video_mode_text_80);
    else if ((find_pc_mode(detected.start_mode) != nullptr &&
              adapter_shows_mode(detected.adapter, detected.memory_kb, detected.start_mode)) ||
             detected.adapter == adapter_hercules || detected.adapter == adapter_monochrome)
        screen.start(detected.adapter, detected.memory_kb, detected.start_mode);
    else
        screen.start_in(detected.adapter, detected.memory_kb,
                        describe_other_mode(detected.start_mode));
    if (!detected.vesa_graphics) // the BIOS's counts are the VESA mode's, not the menu's
        read_text_geometry();
}

bool hercules_graphics() {
    return is_hercules_graphics(*screen.mode);
}

void show_cursor_shape() {
    if (!screen.graphics())
        int10::set_cursor_shape(screen.cursor ? detected.cursor_shape : cursor_shape_hidden);
}

int16_t set_video_mode(int16_t mode) {
    const pc_mode* m = screen.mode_to_enter(mode);
    if (m == nullptr)
        return 0;
    if (is_hercules_graphics(*m)) {
        hercules_enter_graphics();
    } else {
        if (hercules_graphics())
            hercules_leave_graphics();
        int10::set_mode(uint8_t(m->number));
    }
    screen.enter(*m);
    start_text_cells();
    if (m->number == video_mode_ega_mono)
        show_monochrome_graphics_values();
    if (m->number == screen.start_mode)
        restore_start_rows();
    read_text_geometry();
    show_cursor_shape();
    place_bios_cursor();
    return screen.rows;
}

video_config& get_video_config(video_config& config) {
    config = config_of_mode(*screen.mode, screen.adapter, detected.monitor, screen.memory_kb);
    config.text_columns = screen.columns;
    config.text_rows = screen.rows;
    return config;
}
