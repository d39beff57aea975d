// The palette and the background over INT 10h: the EGA's palette registers, the VGA's and
// MCGA's DAC, the CGA's background choice.
#include "platform/bios/int10.h"
#include "platform/bios/screen.h"
#include "platform/video.h"

namespace {

// A colour value (components 0 to 63) as the EGA's rgbRGB palette byte.
uint8_t ega_palette_byte(int32_t color) {
    uint8_t byte = 0;
    const uint8_t high[3] = {0x04, 0x02, 0x01}, low[3] = {0x20, 0x10, 0x08}; // red, green, blue
    for (int i = 0; i < 3; ++i) {
        int32_t level = ((color >> (8 * i)) & 0x3F) + 10; // 0 to 3 in steps of 21
        level /= 21;
        if (level & 2)
            byte |= high[i];
        if (level & 1)
            byte |= low[i];
    }
    return byte;
}

bool is_vga_like() {
    int16_t a = screen.adapter;
    return a == adapter_vga || a == adapter_olivetti_vga || a == adapter_mcga;
}

// The DAC register that palette index `index` shows on a VGA, or the index itself.
uint8_t dac_register(int16_t index) {
    if (screen.adapter == adapter_mcga || screen.colors > 16)
        return uint8_t(index);
    return int10::read_palette(uint8_t(index));
}

// Brings palette index `index` of the screen state onto the card. Returns what the card
// showed before where it can be read back (a VGA's or MCGA's DAC), else `shadow`.
int32_t write_palette_entry(int16_t index, int32_t shadow) {
    int32_t color = screen.palette[index];
    if (!is_vga_like()) {
        int10::set_palette_register(uint8_t(index), ega_palette_byte(color));
        return shadow;
    }
    uint8_t dac = dac_register(index);
    int32_t before = int10::read_dac(dac);
    int10::set_dac(dac, color);
    return before;
}

} // namespace

int32_t set_bk_color(int32_t color) {
    int32_t before = screen.set_background(color);
    if (screen.graphics()) {
        // In the CGA's two-colour mode the register picks the foreground: the background
        // there is always black.
        if (background_is_cga_choice(screen.adapter)) {
            if (screen.colors == 4)
                int10::set_cga_background(uint8_t(nearest_ega_index(color)));
        } else if (!palette_is_fixed(screen.adapter))
            write_palette_entry(0, 0);
    }
    return before;
}

int32_t get_bk_color() {
    return screen.background;
}

int32_t remap_palette(int16_t index, int32_t color) {
    int32_t before = 0;
    if (!screen.remap(index, color, before))
        return -1;
    return write_palette_entry(index, before);
}
