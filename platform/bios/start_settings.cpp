// The start mode's settings noted and given back: through INT 10h where the BIOS reads and
// writes them (the VGA's DAC and palette registers, blinking), through the ports where it
// only writes them (the VGA's cursor scan lines, the CGA's mode and colour select).
#include "platform/bios/start_settings.h"

#include "platform/bios/bios.h"
#include "platform/bios/int10.h"
#include "platform/bios/screen.h"
#include "platform/bios/start_screen.h"
#include "platform/bios/vga_registers.h"
#include "platform/video.h"

namespace {

// INT 10h AH=10h subfunctions (AL).
constexpr uint8_t set_all_palette_registers = 0x02, toggle_blinking = 0x03,
                  read_all_palette_registers = 0x09, set_dac_block = 0x12, read_dac_block = 0x17;

struct vga_settings {
    uint8_t dac[768];
    uint8_t palette[17]; // the 16 palette registers and the border (overscan)
    uint8_t mode_control;
    uint8_t cursor_start, cursor_end;
};

vga_settings vga;
bool vga_noted = false;
uint8_t cga_mode_control = 0, cga_color_select = 0;
bool cga_noted = false;

uint16_t data_segment() {
    uint16_t segment;
    asm volatile("movw %%ds, %0" : "=r"(segment));
    return segment;
}

uint16_t crtc_port() {
    return peek_word(bios_data_segment, bios_crtc_port);
}

uint8_t read_crtc(uint8_t index) {
    out_port(crtc_port(), index);
    return in_port(uint16_t(crtc_port() + 1));
}

void write_crtc(uint8_t index, uint8_t value) {
    out_port(crtc_port(), index);
    out_port(uint16_t(crtc_port() + 1), value);
}

uint8_t read_attribute(uint8_t index) {
    uint16_t status = uint16_t(crtc_port() + input_status_offset);
    in_port(status);
    out_port(attribute_index_port, uint8_t(attribute_keep_picture | index));
    uint8_t value = in_port(attribute_read_port);
    in_port(status);
    out_port(attribute_index_port, attribute_keep_picture);
    return value;
}

bool is_vga() {
    return detected.adapter == adapter_vga;
}

bool is_cga() {
    return detected.adapter == adapter_cga || detected.adapter == adapter_olivetti_cga;
}

} // namespace

void note_start_settings() {
    note_start_screen();
    if (is_vga()) {
        int10::call(int10::palette_function, read_dac_block,
                    {.bx = 0, .cx = 256, .dx = uint16_t(uintptr_t(vga.dac)), .es = data_segment()});
        int10::call(int10::palette_function, read_all_palette_registers,
                    {.dx = uint16_t(uintptr_t(vga.palette)), .es = data_segment()});
        vga.mode_control = read_attribute(mode_control_register);
        vga.cursor_start = read_crtc(cursor_start_register);
        vga.cursor_end = read_crtc(cursor_end_register);
        vga_noted = true;
    } else if (is_cga()) {
        cga_mode_control = peek_byte(bios_data_segment, bios_mode_control);
        cga_color_select = peek_byte(bios_data_segment, bios_color_select);
        cga_noted = true;
    }
}

void give_back_start_settings() {
    if (detected.vesa_graphics)
        int10::call(int10::vbe_function, int10::vbe_set_mode, {.bx = detected.vesa_mode});
    give_back_start_screen();
    if (vga_noted) {
        int10::call(int10::palette_function, set_dac_block,
                    {.bx = 0, .cx = 256, .dx = uint16_t(uintptr_t(vga.dac)), .es = data_segment()});
        int10::call(int10::palette_function, set_all_palette_registers,
                    {.dx = uint16_t(uintptr_t(vga.palette)), .es = data_segment()});
        // Only where the mode's own setting differs: the call also notes blinking in the BIOS
        // data area, which a graphics mode keeps apart from the register.
        uint8_t blink = vga.mode_control & attribute_blink_bit;
        if ((read_attribute(mode_control_register) & attribute_blink_bit) != blink)
            int10::call(int10::palette_function, toggle_blinking, {.bx = uint16_t(blink ? 1 : 0)});
        write_crtc(cursor_start_register, vga.cursor_start);
        write_crtc(cursor_end_register, vga.cursor_end);
    } else if (cga_noted) {
        // The mode set gave the mode its own mode control value: only the blink bit is the
        // start's. The colour select holds the border (text) or background (graphics).
        uint8_t mode = peek_byte(bios_data_segment, bios_mode_control);
        mode = uint8_t((mode & ~cga_blink_bit) | (cga_mode_control & cga_blink_bit));
        out_port(cga_mode_port, mode);
        poke_byte(bios_data_segment, bios_mode_control, mode);
        out_port(cga_color_select_port, cga_color_select);
        poke_byte(bios_data_segment, bios_color_select, cga_color_select);
    }
}
