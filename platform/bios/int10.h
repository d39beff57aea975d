// The video BIOS's services (INT 10h) that the program calls, each with typed arguments.
// Rows and columns here are the BIOS's own, counted from 0.
#pragma once

#include <stdint.h>

#include "platform/bios/bios.h"

namespace int10 {

// Functions (AH).
constexpr uint8_t set_mode_function = 0x00;
constexpr uint8_t set_cursor_shape_function = 0x01;
constexpr uint8_t set_cursor_position_function = 0x02;
constexpr uint8_t scroll_up_function = 0x06;
constexpr uint8_t write_character_function = 0x09;
constexpr uint8_t set_cga_palette_function = 0x0B;
constexpr uint8_t write_pixel_function = 0x0C;
constexpr uint8_t get_video_state_function = 0x0F;
constexpr uint8_t read_pixel_function = 0x0D;
constexpr uint8_t palette_function = 0x10;
constexpr uint8_t font_function = 0x11;
constexpr uint8_t alternate_select_function = 0x12;
constexpr uint8_t display_combination_function = 0x1A;
// Display combination codes (BL back from function 1Ah).
constexpr uint8_t dcc_mda = 0x01, dcc_ega_colour = 0x04, dcc_ega_mono = 0x05, dcc_vga_mono = 0x07,
                  dcc_vga_colour = 0x08, dcc_mcga_digital = 0x0A, dcc_mcga_mono = 0x0B,
                  dcc_mcga_colour = 0x0C;
constexpr uint8_t select_page_function = 0x05;
// The VESA BIOS extension (AH=4Fh): AX=004Fh back where the BIOS has the function.
constexpr uint8_t vbe_function = 0x4F;
constexpr uint8_t vbe_mode_information = 0x01, vbe_set_mode = 0x02, vbe_current_mode = 0x03;
constexpr uint16_t vbe_supported = 0x004F;
// Palette subfunctions (AL).
constexpr uint8_t set_palette_register_subfunction = 0x00;
constexpr uint8_t read_palette_register_subfunction = 0x07;
constexpr uint8_t set_dac_subfunction = 0x10;
constexpr uint8_t read_dac_subfunction = 0x15;
// Font subfunctions (AL): a font of the program's (ES:BP, BH lines, CX characters from DX)
// or the ROM's loaded into block 0, the rows set to fit them.
constexpr uint8_t load_user_font_subfunction = 0x10;
constexpr uint8_t load_font_8x14_subfunction = 0x11;
constexpr uint8_t load_font_8x8_subfunction = 0x12;
constexpr uint8_t load_font_8x16_subfunction = 0x14;
// Font subfunction (AL): where a font of the ROM is (ES:BP), for the font named in BH.
constexpr uint8_t font_information_subfunction = 0x30;
constexpr uint8_t font_8x14_pointer = 2, font_8x8_pointer = 3, font_8x16_pointer = 6;
// Alternate select subfunction (BL): the EGA's information.
constexpr uint8_t ega_information_subfunction = 0x10;

inline bios_registers call(uint8_t function, uint8_t al, const bios_registers& in = {}) {
    bios_registers r = in;
    r.ax = high_low(function, al);
    return call_bios(video_interrupt, r);
}

inline void set_mode(uint8_t mode) {
    call(set_mode_function, mode);
}

inline void set_cursor_shape(uint16_t shape) {
    call(set_cursor_shape_function, 0, {.cx = shape});
}

inline void set_cursor_position(uint8_t row, uint8_t column) {
    call(set_cursor_position_function, 0, {.bx = 0, .dx = high_low(row, column)});
}

// Scrolls rows 0 to last_row, columns 0 to last_column up by `lines` (0: blanks them all),
// the new rows filled with attribute (or, in graphics modes, palette index) `fill`.
inline void scroll_up(uint8_t lines, uint8_t fill, uint8_t last_row, uint8_t last_column) {
    call(scroll_up_function, lines,
         {.bx = high_low(fill, 0), .cx = 0, .dx = high_low(last_row, last_column)});
}

// Character `c` at the cursor in `color` (an attribute in text modes), the cursor unmoved.
inline void write_character(uint8_t c, uint8_t color) {
    call(write_character_function, c, {.bx = high_low(0, color), .cx = 1});
}

// The CGA's background (and border) colour, one of the 16. The BIOS also takes the
// foreground's intensity (bit 4 of the colour select register) from BL: it is kept.
inline void set_cga_background(uint8_t color) {
    constexpr uint8_t intensity = 0x10;
    uint8_t kept = peek_byte(bios_data_segment, bios_color_select) & intensity;
    call(set_cga_palette_function, 0, {.bx = uint8_t((color & 0x0F) | kept)});
}

// In a text mode of an EGA or VGA: the ROM's font of `height` scan lines (8, 14 or 16),
// which gives the rows that fit it (8 lines: 43 rows on an EGA, 50 on a VGA). False for
// another height.
inline bool load_text_font(uint8_t height) {
    uint8_t subfunction = height == 8    ? load_font_8x8_subfunction
                          : height == 14 ? load_font_8x14_subfunction
                          : height == 16 ? load_font_8x16_subfunction
                                         : 0;
    if (subfunction == 0)
        return false;
    call(font_function, subfunction, {.bx = 0});
    return true;
}

inline uint8_t read_pixel(int16_t x, int16_t y) {
    return uint8_t(
        call(read_pixel_function, 0, {.bx = 0, .cx = uint16_t(x), .dx = uint16_t(y)}).ax);
}

inline void write_pixel(int16_t x, int16_t y, uint8_t color) {
    call(write_pixel_function, color, {.bx = 0, .cx = uint16_t(x), .dx = uint16_t(y)});
}

// The EGA palette register `index` shows rgbRGB byte `value`.
inline void set_palette_register(uint8_t index, uint8_t value) {
    call(palette_function, set_palette_register_subfunction, {.bx = high_low(value, index)});
}

// The value of the VGA's palette register `index` (the DAC register it shows).
inline uint8_t read_palette(uint8_t index) {
    return uint8_t(call(palette_function, read_palette_register_subfunction, {.bx = index}).bx >>
                   8);
}

// A DAC register as a colour value 0x00BBGGRR, components 0 to 63.
inline int32_t read_dac(uint8_t dac) {
    bios_registers r = call(palette_function, read_dac_subfunction, {.bx = dac});
    return int32_t(r.cx & 0x3F) << 16 | int32_t(r.cx >> 8 & 0x3F) << 8 | int32_t(r.dx >> 8 & 0x3F);
}

inline void set_dac(uint8_t dac, int32_t color) {
    call(palette_function, set_dac_subfunction,
         {.bx = dac,
          .cx = high_low(uint8_t(color >> 8 & 0x3F), uint8_t(color >> 16 & 0x3F)),
          .dx = high_low(uint8_t(color & 0x3F), 0)});
}

// The mode in force (without the keep-memory bit).
inline int16_t video_mode() {
    return int16_t(call(get_video_state_function, 0).ax & 0x7F);
}

// The display combination code of the active display; false when the BIOS has none (before
// the VGA and MCGA).
inline bool display_combination(uint8_t& code) {
    bios_registers r = call(display_combination_function, 0);
    code = uint8_t(r.bx & 0xFF);
    return (r.ax & 0xFF) == display_combination_function;
}

// The EGA's information: false without an EGA, else its memory (0 to 3: 64 KB to 256 KB)
// and whether it drives a monochrome display.
inline bool ega_information(uint8_t& memory, bool& mono) {
    bios_registers r = call(alternate_select_function, 0, {.bx = ega_information_subfunction});
    memory = uint8_t(r.bx & 0xFF);
    mono = (r.bx >> 8) != 0;
    return memory != ega_information_subfunction && memory <= 3;
}

} // namespace int10
