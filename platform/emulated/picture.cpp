// The emulated PC's screen as RGB pixels: the framebuffer through the palette with the text
// cells' glyphs over it, or the text cells in the card's own character box.
#include "platform/emulated/picture.h"

#include <string.h>

#include "platform/emulated/font.h"

namespace {

struct rgb_color {
    uint8_t red, green, blue;
};

// A DAC component of 0 to 63 as 0 to 255, 63 becoming 255.
uint8_t full_range(int32_t component) {
    int32_t c = component & 0x3F;
    return uint8_t(c << 2 | c >> 4);
}

rgb_color color_of_value(int32_t value) {
    return rgb_color{full_range(value), full_range(value >> 8), full_range(value >> 16)};
}

// A glyph row of character `c` in the font of `height` lines (8, 14 or 16).
uint8_t glyph_row(int height, uint8_t c, int row) {
    switch (height) {
    case 16:
        return pc_font_16[c][row];
    case 14:
        return pc_font_14[c][row];
    default:
        return pc_font_8[c][row];
    }
}

class canvas {
public:
    explicit canvas(pc_picture& picture) : picture_(picture) {}
    void put(int x, int y, rgb_color c) {
        uint8_t* p = &picture_.rgb[(size_t(y) * size_t(picture_.width) + size_t(x)) * 3];
        p[0] = c.red;
        p[1] = c.green;
        p[2] = c.blue;
    }

private:
    pc_picture& picture_;
};

int16_t base_adapter(int16_t adapter) {
    switch (adapter) {
    case adapter_olivetti_cga:
        return adapter_cga;
    case adapter_olivetti_ega:
        return adapter_ega;
    case adapter_olivetti_vga:
        return adapter_vga;
    default:
        return adapter;
    }
}

// The character box of a text mode on its card: dots across (8 or 9), lines down (the font's
// height).
struct character_box {
    int width;
    int height;
};

character_box text_box(int16_t adapter, const pc_mode& mode) {
    int16_t card = base_adapter(adapter);
    if (mode.monochrome)
        return {9, card == adapter_vga ? 16 : 14}; // the VGA's 720 x 400, else 720 x 350
    switch (card) {
    case adapter_vga:
        return {9, 16};
    case adapter_mcga:
        return {8, 16};
    case adapter_ega:
        return {8, 14};
    default:
        return {8, 8};
    }
}

// The monochrome display's attributes: the cell's foreground and background in light levels,
// and whether it is underlined.
struct mono_look {
    rgb_color foreground, background;
    bool underline;
};

mono_look mono_attribute(const pc_cell& cell) {
    constexpr rgb_color off{0, 0, 0}, normal{0xAA, 0xAA, 0xAA}, bright{0xFF, 0xFF, 0xFF};
    int foreground = cell.color & 0x07;
    if (cell.background == 7 && foreground == 0)
        return {off, (cell.color & 0x08) ? bright : normal, false}; // reverse video
    if (foreground == 0)
        return {off, off, false}; // not shown
    return {(cell.color & 0x08) ? bright : normal, off, foreground == 1};
}

void draw_text_mode(const pc_machine& pc, pc_picture& picture) {
    const pc_mode& mode = pc.mode();
    character_box box = text_box(pc.setup().adapter, mode);
    // Forty columns are as wide on the monitor as eighty: each dot shows twice.
    int stretch = mode.columns <= 40 ? 2 : 1;
    picture = blank_picture(80 * box.width, mode.rows * box.height);
    canvas out(picture);
    text_position cursor = pc.position();
    for (int16_t row = 1; row <= mode.rows; ++row) {
        for (int16_t column = 1; column <= mode.columns; ++column) {
            const pc_cell& cell = pc.cell(row, column);
            rgb_color foreground, background;
            bool underline = false;
            if (mode.monochrome) {
                mono_look look = mono_attribute(cell);
                foreground = look.foreground;
                background = look.background;
                underline = look.underline;
            } else {
                foreground = color_of_value(pc.palette(int16_t(cell.color & 0x0F)));
                background = color_of_value(pc.palette(int16_t(cell.background & 0x07)));
            }
            bool cursor_here = pc.cursor_shown() && cursor.row == row && cursor.column == column;
            // The cursor's two lines near the bottom of the box, as the BIOS sets them.
            int cursor_top = box.height == 8 ? 6 : box.height - 3;
            // Line-drawing characters continue into the ninth dot; the others leave it blank.
            bool ninth_repeats = cell.character >= 0xC0 && cell.character <= 0xDF;
            for (int line = 0; line < box.height; ++line) {
                unsigned bits = glyph_row(box.height, cell.character, line);
                bits = bits << 1 | (ninth_repeats ? (bits & 1) : 0); // nine dots, high first
                if ((underline && line == box.height - 2) ||
                    (cursor_here && (line == cursor_top || line == cursor_top + 1)))
                    bits = 0x1FF;
                int y = (row - 1) * box.height + line;
                for (int dot = 0; dot < box.width; ++dot) {
                    bool lit = (bits >> (8 - dot)) & 1;
                    for (int copy = 0; copy < stretch; ++copy)
                        out.put(((column - 1) * box.width + dot) * stretch + copy, y,
                                lit ? foreground : background);
                }
            }
        }
    }
}

void draw_graphics_mode(const pc_machine& pc, pc_picture& picture) {
    const pc_mode& mode = pc.mode();
    picture = blank_picture(mode.width, mode.height);
    canvas out(picture);
    rgb_color colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = color_of_value(pc.palette(int16_t(i)));
    for (int16_t y = 0; y < mode.height; ++y)
        for (int16_t x = 0; x < mode.width; ++x)
            out.put(x, y, colors[pc.pixel(x, y)]);
    // The font whose height is the cell's; where the cells are not a whole number of lines
    // (Hercules: 348 lines, 25 rows), the 8 x 8 font stretched to each cell.
    int font = mode.height / mode.rows;
    bool stretched = mode.height % mode.rows != 0 || (font != 8 && font != 14 && font != 16);
    if (stretched)
        font = 8;
    for (int16_t row = 1; row <= mode.rows; ++row) {
        for (int16_t column = 1; column <= mode.columns; ++column) {
            const pc_cell& cell = pc.cell(row, column);
            if (cell.character == 0)
                continue;
            pixel_box box = pc.cell_pixels(row, column);
            int height = box.bottom - box.top;
            rgb_color ink = colors[cell.color];
            for (int y = box.top; y < box.bottom; ++y) {
                int line = stretched ? (y - box.top) * 8 / height : y - box.top;
                if (line >= font)
                    continue;
                uint8_t bits = glyph_row(font, cell.character, line);
                for (int dot = 0; dot < 8 && box.left + dot < box.right; ++dot) {
                    int x = box.left + dot;
                    // Pixels drawn after the character (non-zero) cover it.
                    if ((bits & (0x80 >> dot)) && pc.pixel(int16_t(x), int16_t(y)) == 0)
                        out.put(x, y, ink);
                }
            }
        }
    }
}

} // namespace

pc_picture blank_picture(int width, int height) {
    pc_picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(size_t(width) * size_t(height) * 3, 0);
    return picture;
}

void put_color_value(pc_picture& picture, int x, int y, int32_t color) {
    canvas(picture).put(x, y, color_of_value(color));
}

pc_picture take_picture(const pc_machine& pc) {
    pc_picture picture;
    if (pc.graphics())
        draw_graphics_mode(pc, picture);
    else
        draw_text_mode(pc, picture);
    return picture;
}

pc_picture scale_picture(const pc_picture& picture, int factor) {
    if (factor <= 1)
        return picture;
    pc_picture big = blank_picture(picture.width * factor, picture.height * factor);
    size_t row_bytes = size_t(big.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* to = &big.rgb[size_t(y) * size_t(factor) * row_bytes];
        const uint8_t* from = &picture.rgb[size_t(y) * size_t(picture.width) * 3];
        for (int x = 0; x < picture.width; ++x, from += 3)
            for (int k = 0; k < factor; ++k, to += 3)
                to[0] = from[0], to[1] = from[1], to[2] = from[2];
        for (int k = 1; k < factor; ++k) // the other lines of the row are the same
            memcpy(&big.rgb[(size_t(y) * size_t(factor) + size_t(k)) * row_bytes],
                   &big.rgb[size_t(y) * size_t(factor) * row_bytes], row_bytes);
    }
    return big;
}
