// The pixel writer of the EGA's and VGA's 16-colour planar modes: runs of pixels of one colour
// painted by the graphics controller's set/reset, eight pixels a byte.
#include "platform/bios/planar.h"

#include "platform/bios/bios.h"
#include "platform/bios/screen.h"
#include "platform/bios/vga_registers.h"

void begin_planar_runs(uint8_t color) {
    // Set/reset paints the colour into the pixels the bit mask lets through; the read before
    // each write loads the latches, which keep the others.
    out_indexed(graphics_port, set_reset_register, uint8_t(color & all_planes));
    out_indexed(graphics_port, enable_set_reset_register, all_planes);
    out_indexed(graphics_port, rotate_register, 0);
    out_indexed(graphics_port, graphics_mode_register, 0);
    out_indexed(sequencer_port, map_mask_register, all_planes);
    out_port(graphics_port, bit_mask_register);
}

void write_planar_run(int16_t y, int16_t from, int16_t to) {
    uint16_t line = uint16_t(y * (screen.mode->width / 8));
    for (int16_t byte = int16_t(from >> 3); byte <= to >> 3; ++byte) {
        int16_t first = byte * 8 > from ? int16_t(byte * 8) : from;
        int16_t last = byte * 8 + 7 < to ? int16_t(byte * 8 + 7) : to;
        uint8_t bits = uint8_t((0xFF >> (first & 7)) & (0xFF << (7 - (last & 7))));
        out_port(graphics_data_port, bits);
        uint16_t at = uint16_t(line + byte);
        peek_byte(graphics_memory_segment, at);
        poke_byte(graphics_memory_segment, at, 0xFF);
    }
}

void end_planar_runs() {
    out_port(graphics_data_port, 0xFF);
    out_indexed(graphics_port, enable_set_reset_register, 0);
    out_indexed(graphics_port, set_reset_register, 0);
}
