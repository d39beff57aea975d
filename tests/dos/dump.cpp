// DUMP.COM: writes what the program left the PC in to STATE.BIN, the snapshot that FEED.COM
// took but could not yet write to its file, and the machine's fonts to FONTS.BIN, for the
// host to read back. With any command line, it writes the state alone, to START.BIN: what a
// program is about to start from.
#include "platform/bios/int10.h"
#include "platform/bios/text_font.h"
#include "platform/bios/vga_registers.h"
#include "testing/dos/dos.h"
#include "tests/dos/helpers.h"
#include "tests/dos/snapshot.h"

namespace {

machine_state state;
uint8_t shapes[256 * 32];

constexpr uint16_t bios_key_buffer_start = 0x001E, bios_key_buffer_end = 0x003E;

struct fnv_sum {
    uint32_t value = 2166136261u;
    void add(uint8_t byte) { value = (value ^ byte) * 16777619u; }
};

// The keys left in the BIOS's ring, from the head to the tail.
void read_keyboard_buffer() {
    uint16_t head = peek_word(bios_data_segment, bios_key_buffer_head),
             tail = peek_word(bios_data_segment, bios_key_buffer_tail);
    for (uint16_t at = head; at != tail && state.keys_waiting < 16;) {
        if (state.keys_waiting++ == 0)
            state.first_key = peek_word(bios_data_segment, at);
        at = uint16_t(at + 2);
        if (at >= bios_key_buffer_end)
            at = bios_key_buffer_start;
    }
}

// In a text mode, the shown page's cells and, on an EGA or VGA, the font's shapes.
void read_text_screen(bool ega_or_vga) {
    uint16_t segment = state.mode == 7 ? mono_memory_segment : color_memory_segment;
    uint16_t offset = peek_word(bios_data_segment, bios_page_offset);
    fnv_sum text;
    for (uint16_t i = 0; i < uint16_t(state.columns * state.rows * 2); ++i)
        text.add(peek_byte(segment, uint16_t(offset + i)));
    state.text_sum = text.value;
    if (!ega_or_vga)
        return;
    uint8_t height = peek_byte(bios_data_segment, bios_character_height);
    if (height == 0 || height > 32)
        return;
    read_text_font(0, 256, height, state.mode == 7, shapes);
    fnv_sum font;
    for (uint16_t i = 0; i < uint16_t(256 * height); ++i)
        font.add(shapes[i]);
    state.font_sum = font.value;
}

// The VGA's registers the BIOS does not report: the CRT controller's, the attribute
// controller's (reading the input status register, at the CRT controller's port + 6, sets its
// flip-flop to the index; an index with bit 5 set keeps the picture on) and the DAC.
void read_cursor_lines() {
    uint16_t crtc = peek_word(bios_data_segment, bios_crtc_port);
    out_port(crtc, cursor_start_register);
    state.cursor_start_line = in_port(uint16_t(crtc + 1));
    out_port(crtc, cursor_end_register);
    state.cursor_end_line = in_port(uint16_t(crtc + 1));
}

void read_vga_registers() {
    uint16_t crtc = peek_word(bios_data_segment, bios_crtc_port);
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
    state.misc_output = in_port(misc_output_read_port);
    for (uint8_t i = 0; i < sizeof(state.crtc); ++i) {
        out_port(crtc, i);
        state.crtc[i] = in_port(uint16_t(crtc + 1));
    }
    state.vga = 1;
}

bool write_state(const char* name) {
    bios_registers r = int10::call(int10::get_video_state_function, 0);
    state.magic[0] = 'N', state.magic[1] = 'W', state.magic[2] = 'S', state.magic[3] = 'T';
    state.mode = uint8_t(r.ax & 0xFF);
    state.columns = uint8_t(r.ax >> 8);
    state.rows = uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1);
    state.color_select = peek_byte(bios_data_segment, bios_color_select);
    state.cursor_shape = peek_word(bios_data_segment, bios_cursor_shape);
    state.mode_control_byte = peek_byte(bios_data_segment, bios_mode_control);
    state.page = peek_byte(bios_data_segment, bios_page);
    for (uint16_t i = 0; i < 8; ++i)
        state.cursor_positions[i] =
            peek_word(bios_data_segment, uint16_t(bios_cursor_positions + 2 * i));
    read_keyboard_buffer();
    uint8_t code = 0, ega_memory = 0;
    bool ega_mono = false;
    bool vga = int10::display_combination(code) &&
               (code == int10::dcc_vga_colour || code == int10::dcc_vga_mono);
    bool ega = !vga && int10::ega_information(ega_memory, ega_mono);
    if (vga || ega) // an EGA's are write-only on the card, but DOSBox's read back
        read_cursor_lines();
    if (vga)
        read_vga_registers();
    bios_registers vbe = int10::call(int10::vbe_function, int10::vbe_current_mode);
    if (vga && vbe.ax == int10::vbe_supported)
        state.vesa_mode = vbe.bx;
    bool text = state.mode <= 3 || state.mode == 7;
    if (vga && !text) { // a card's own text modes: the graphics controller shows no graphics
        out_port(graphics_index_port, miscellaneous_register);
        text = (in_port(graphics_data_port) & graphics_shown) == 0;
    }
    if (text)
        read_text_screen(vga || ega);
    int16_t file = dos_create(name);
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
    uint16_t psp = 0;
    asm volatile("movw %%cs, %0" : "=r"(psp));
    if (peek_byte(psp, command_tail_length) != 0)
        return write_state("START.BIN") ? 0 : 1;
    if (!write_state("STATE.BIN")) {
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
