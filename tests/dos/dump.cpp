// DUMP.COM: writes what the program left the PC in to STATE.BIN, the screen that FEED.COM
// copied to SCREEN.BIN, and the machine's fonts to FONTS.BIN, for the host to read back.
#include "tests/dos/dos.h"
#include "tests/dos/helpers.h"

namespace {

constexpr uint16_t font_function = 0x1130; // INT 10h: BH the font, ES:BP its shapes
constexpr uint8_t bios_font_8 = 3, bios_font_14 = 2, bios_font_16 = 6;

constexpr uint8_t get_video_state = 0x0F; // INT 10h: AL the mode, AH the columns
constexpr uint16_t bios_data_segment = 0x0040, bios_cursor_shape = 0x0060, bios_crtc_port = 0x0063,
                   bios_mode_control = 0x0065, bios_color_select = 0x0066,
                   bios_rows_minus_1 = 0x0084;
constexpr uint16_t display_combination = 0x1A00; // INT 10h: AL 1Ah when known, BL the code
constexpr uint8_t vga_mono = 0x07, vga_colour = 0x08;
constexpr uint8_t cursor_start_register = 0x0A, cursor_end_register = 0x0B;
constexpr uint16_t input_status_offset = 6, attribute_index_port = 0x3C0,
                   attribute_read_port = 0x3C1, dac_read_index_port = 0x3C7, dac_data_port = 0x3C9;
constexpr uint8_t attribute_keep_picture = 0x20, mode_control_register = 0x10,
                  overscan_register = 0x11;

uint8_t buffer[512];

machine_state state;

// The VGA's registers the BIOS does not report: the CRT controller's, the attribute
// controller's (reading the input status register, at the CRT controller's port + 6, sets its
// flip-flop to the index; an index with bit 5 set keeps the picture on) and the DAC.
void read_vga_registers() {
    uint16_t crtc = peek_word(bios_data_segment, bios_crtc_port);
    out_port(crtc, cursor_start_register);
    state.cursor_start_line = in_port(uint16_t(crtc + 1));
    out_port(crtc, cursor_end_register);
    state.cursor_end_line = in_port(uint16_t(crtc + 1));
    uint16_t status = uint16_t(crtc + input_status_offset);
    auto attribute = [&](uint8_t index) {
        in_port(status);
        out_port(attribute_index_port, uint8_t(attribute_keep_picture | index));
        return in_port(attribute_read_port);
    };
    for (uint8_t i = 0; i < 16; ++i)
        state.palette_registers[i] = attribute(i);
    state.palette_registers[16] = attribute(overscan_register);
    state.mode_control = attribute(mode_control_register);
    in_port(status);
    out_port(attribute_index_port, attribute_keep_picture);
    out_port(dac_read_index_port, 0);
    for (uint16_t i = 0; i < 768; ++i)
        state.dac[i] = in_port(dac_data_port);
    state.vga = 1;
}

bool write_state() {
    bios_registers r = call_bios(video_interrupt, {.ax = high_low(get_video_state, 0)});
    state.magic[0] = 'N', state.magic[1] = 'W', state.magic[2] = 'S', state.magic[3] = 'T';
    state.mode = uint8_t(r.ax & 0xFF);
    state.columns = uint8_t(r.ax >> 8);
    state.rows = uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1);
    state.color_select = peek_byte(bios_data_segment, bios_color_select);
    state.cursor_shape = peek_word(bios_data_segment, bios_cursor_shape);
    state.mode_control_byte = peek_byte(bios_data_segment, bios_mode_control);
    bios_registers combination = call_bios(video_interrupt, {.ax = display_combination});
    uint8_t code = uint8_t(combination.bx & 0xFF);
    if ((combination.ax & 0xFF) == 0x1A && (code == vga_colour || code == vga_mono))
        read_vga_registers();
    int16_t file = dos_create("STATE.BIN");
    bool written = file >= 0 && dos_write(file, &state, sizeof(state)) == int16_t(sizeof(state));
    if (file >= 0)
        dos_close(file);
    return written;
}

bool write_far(int16_t file, uint16_t segment, uint16_t offset, uint32_t bytes) {
    for (uint32_t done = 0; done < bytes;) {
        uint16_t n = uint16_t(bytes - done < sizeof(buffer) ? bytes - done : sizeof(buffer));
        for (uint16_t i = 0; i < n; ++i)
            buffer[i] = peek_far(segment, offset + done + i);
        if (dos_write(file, buffer, n) != int16_t(n))
            return false;
        done += n;
    }
    return true;
}

bool write_font(int16_t file, uint8_t which, uint16_t bytes) {
    bios_registers r = call_bios(video_interrupt, {.ax = font_function, .bx = high_low(which, 0)});
    return write_far(file, r.es, r.bp, bytes);
}

} // namespace

extern "C" int com_main() {
    if (!write_state()) {
        dos_print("DUMP: cannot write STATE.BIN\r\n");
        return 1;
    }
    uint16_t signature = peek_word(0, snapshot_vector * 4);
    uint16_t segment = peek_word(0, snapshot_vector * 4 + 2);
    if (signature != snapshot_signature || peek_far(segment, 0) != 'N') {
        dos_print("DUMP: no snapshot\r\n");
        return 1;
    }
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i)
        size = size << 8 | peek_far(segment, 8 + uint32_t(i));
    int16_t screen = dos_create("SCREEN.BIN");
    if (screen < 0 || !write_far(screen, segment, 0, sizeof(snapshot_header) + size)) {
        dos_print("DUMP: cannot write SCREEN.BIN\r\n");
        return 1;
    }
    dos_close(screen);

    int16_t fonts = dos_create("FONTS.BIN");
    uint16_t upper_offset = peek_word(0, 0x1F * 4), upper_segment = peek_word(0, 0x1F * 4 + 2);
    bool written = fonts >= 0 && write_far(fonts, 0xF000, 0xFA6E, 1024) &&
                   write_far(fonts, upper_segment, upper_offset, 1024) &&
                   write_font(fonts, bios_font_8, 2048) && write_font(fonts, bios_font_14, 3584) &&
                   write_font(fonts, bios_font_16, 4096);
    if (!written) {
        dos_print("DUMP: cannot write FONTS.BIN\r\n");
        return 1;
    }
    dos_close(fonts);
    return 0;
}
