// DUMP.COM: writes what the program left the PC in to STATE.BIN, the snapshot that FEED.COM
// took but could not yet write to its file, and the machine's fonts to FONTS.BIN, for the
// host to read back.
#include "platform/bios/int10.h"
#include "tests/dos/dos.h"
#include "tests/dos/helpers.h"

namespace {

bool write_state() {
    bios_registers r = int10::call(int10::get_video_state_function, 0);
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

bool write_font(int16_t file, uint8_t which, uint16_t bytes) {
    bios_registers r = int10::call(int10::font_function, int10::font_information_subfunction,
                                   {.bx = high_low(which, 0)});
    return dos_write_far(file, r.es, r.bp, bytes);
}

} // namespace

extern "C" int com_main() {
    if (!write_state()) {
        dos_print("DUMP: cannot write STATE.BIN\r\n");
        return 1;
    }
    uint16_t signature = peek_word(0, snapshot_vector * 4);
    uint16_t segment = peek_word(0, snapshot_vector * 4 + 2);
    if (signature != snapshot_signature) {
        dos_print("DUMP: FEED.COM is not resident\r\n");
        return 1;
    }
    if (peek_far(segment, 0) == 'N' && !write_snapshot(segment)) {
        dos_print("DUMP: cannot write the last snapshot\r\n");
        return 1;
    }

    int16_t fonts = dos_create("FONTS.BIN");
    uint16_t upper_offset = peek_word(0, upper_font_vector * 4),
             upper_segment = peek_word(0, upper_font_vector * 4 + 2);
    bool written = fonts >= 0 && dos_write_far(fonts, rom_font_segment, rom_font_offset, 1024) &&
                   dos_write_far(fonts, upper_segment, upper_offset, 1024) &&
                   write_font(fonts, int10::font_8x8_pointer, 2048) &&
                   write_font(fonts, int10::font_8x14_pointer, 3584) &&
                   write_font(fonts, int10::font_8x16_pointer, 4096);
    if (!written) {
        dos_print("DUMP: cannot write FONTS.BIN\r\n");
        return 1;
    }
    dos_close(fonts);
    return 0;
}
