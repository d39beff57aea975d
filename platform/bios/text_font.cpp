// Plane 2 opened for reading as the BIOS opens it to load a font, and closed again.
#include "platform/bios/text_font.h"

#include "platform/bios/vga_registers.h"

void open_text_font() {
    asm volatile("cli" ::: "memory");
    out_indexed(sequencer_port, map_mask_register, 0x04);
    out_indexed(sequencer_port, memory_mode_register, 0x07); // sequential, past 64 KB
    out_indexed(graphics_port, read_map_register, 2);
    out_indexed(graphics_port, graphics_mode_register, 0x00);
    out_indexed(graphics_port, miscellaneous_register, 0x04); // A000h, 64 KB, no odd/even
}

void close_text_font(bool mono) {
    out_indexed(sequencer_port, map_mask_register, 0x03);
    out_indexed(sequencer_port, memory_mode_register, 0x03);
    out_indexed(graphics_port, read_map_register, 0);
    out_indexed(graphics_port, graphics_mode_register, 0x10); // odd/even
    out_indexed(graphics_port, miscellaneous_register,
                mono ? 0x0A : 0x0E); // B000h or B800h, chained
    asm volatile("sti" ::: "memory");
}

void read_text_font(uint8_t first, uint16_t count, uint8_t height, bool mono, uint8_t* to) {
    open_text_font();
    for (uint16_t c = 0; c < count; ++c)
        for (uint8_t line = 0; line < height; ++line)
            *to++ = text_font_byte(uint8_t(first + c), line);
    close_text_font(mono);
}
