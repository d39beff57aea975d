// DUMP.COM: writes what the program left the PC in to STATE.BIN, the screen that FEED.COM
// copied to SCREEN.BIN, and the machine's fonts to FONTS.BIN, for the host to read back.
#include "tests/dos/dos.h"
#include "tests/dos/helpers.h"

namespace {

constexpr uint16_t font_function = 0x1130; // INT 10h: BH the font, ES:BP its shapes
constexpr uint8_t bios_font_8 = 3, bios_font_14 = 2, bios_font_16 = 6;

constexpr uint8_t get_video_state = 0x0F; // INT 10h: AL the mode, AH the columns
constexpr uint16_t bios_data_segment = 0x0040, bios_cursor_shape = 0x0060,
                   bios_color_select = 0x0066, bios_rows_minus_1 = 0x0084;

uint8_t buffer[512];

bool write_state() {
    bios_registers r = call_bios(video_interrupt, {.ax = high_low(get_video_state, 0)});
    machine_state state{{'N', 'W', 'S', 'T'},
                        uint8_t(r.ax & 0xFF),
                        uint8_t(r.ax >> 8),
                        uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1),
                        peek_byte(bios_data_segment, bios_color_select),
                        peek_word(bios_data_segment, bios_cursor_shape),
                        0};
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
