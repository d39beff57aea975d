// The emulated PC's picture: sizes per card and mode, colours through the palette, glyphs from
// the fonts, the ninth dot, the cursor, monochrome attributes.
#include <gtest/gtest.h>

#include <string>

#include "platform/emulated/font.h"
#include "platform/emulated/picture.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/video.h"

namespace {

struct rgb {
    int red, green, blue;
    bool operator==(const rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const rgb& c) {
    return out << '(' << c.red << ',' << c.green << ',' << c.blue << ')';
}

rgb at(const pc_picture& p, int x, int y) {
    const uint8_t* c = &p.rgb[(size_t(y) * size_t(p.width) + size_t(x)) * 3];
    return {c[0], c[1], c[2]};
}

constexpr rgb black{0, 0, 0}, white{255, 255, 255}, light_grey{170, 170, 170}, blue{0, 0, 170},
    light_red{255, 85, 85}, light_cyan{85, 255, 255}, yellow{255, 255, 85};

// A row of a cell's glyph as the picture shows it: '#' for `ink`, '.' for anything else.
std::string dots(const pc_picture& p, int x, int y, int width, rgb ink) {
    std::string out;
    for (int i = 0; i < width; ++i)
        out.push_back(at(p, x + i, y) == ink ? '#' : '.');
    return out;
}

// A glyph row's bits as dots, the highest first: `width` of them, dark past the eighth.
std::string font_dots(unsigned bits, int width) {
    std::string out;
    for (int i = 0; i < width; ++i)
        out.push_back(i < 8 && (bits & (0x80u >> i)) ? '#' : '.');
    return out;
}

TEST(pc_picture, has_the_cards_own_resolution) {
    struct case_ {
        int16_t adapter, memory, mode;
        int width, height;
    } cases[] = {
        {adapter_vga, 256, 3, 720, 400},      {adapter_vga, 256, 1, 720, 400},
        {adapter_vga, 256, 7, 720, 400},      {adapter_ega, 256, 3, 640, 350},
        {adapter_ega, 64, 7, 720, 350},       {adapter_cga, 16, 3, 640, 200},
        {adapter_mcga, 64, 3, 640, 400},      {adapter_hercules, 64, 7, 720, 350},
        {adapter_monochrome, 4, 7, 720, 350}, {adapter_olivetti_vga, 256, 3, 720, 400},
        {adapter_vga, 256, 18, 640, 480},     {adapter_ega, 256, 16, 640, 350},
        {adapter_ega, 64, 14, 640, 200},      {adapter_cga, 16, 4, 320, 200},
        {adapter_mcga, 64, 19, 320, 200},     {adapter_hercules, 64, 8, 720, 348},
        {adapter_vga, 256, 15, 640, 350},
    };
    for (const case_& c : cases) {
        test_host host({c.adapter, c.memory, c.mode});
        ASSERT_EQ(host.pc().mode().number, c.mode);
        pc_picture p = take_picture(host.pc());
        EXPECT_EQ(p.width, c.width) << c.adapter << " mode " << c.mode;
        EXPECT_EQ(p.height, c.height) << c.adapter << " mode " << c.mode;
        EXPECT_EQ(p.rgb.size(), size_t(c.width) * size_t(c.height) * 3);
    }
}

TEST(pc_picture, graphics_pixels_show_their_palette_colour) {
    test_host host({adapter_vga, 256, 18});
    set_color(12);
    draw_rectangle(rectangle_filled, 10, 20, 10, 20);
    remap_palette(5, 0x3F0000); // blue at full
    set_color(5);
    draw_rectangle(rectangle_filled, 11, 20, 11, 20);
    set_bk_color(0x00003F); // index 0 becomes red
    pc_picture p = take_picture(host.pc());
    EXPECT_EQ(at(p, 10, 20), light_red);
    EXPECT_EQ(at(p, 11, 20), (rgb{0, 0, 255}));
    EXPECT_EQ(at(p, 12, 20), (rgb{255, 0, 0}));
}

TEST(pc_picture, the_cga_shows_white_as_white) {
    test_host host({adapter_cga, 16, 4});
    set_color(3);
    draw_rectangle(rectangle_filled, 0, 0, 0, 0);
    set_color(1);
    draw_rectangle(rectangle_filled, 1, 0, 1, 0);
    pc_picture p = take_picture(host.pc());
    EXPECT_EQ(at(p, 0, 0), white);
    EXPECT_EQ(at(p, 1, 0), light_cyan);
}

// Every font the picture draws: the cell it fills, and the glyph rows of 'A' from its table,
// stretched where the cells are not whole font heights.
TEST(pc_picture, graphics_text_is_drawn_in_the_modes_font) {
    struct case_ {
        int16_t adapter, memory, mode;
        int16_t row, column;
        int left, top, cell_height, font_height;
        rgb ink;
    } cases[] = {
        {adapter_vga, 256, 18, 2, 3, 16, 16, 16, 16, white},
        {adapter_ega, 256, 16, 2, 3, 16, 14, 14, 14, white},
        {adapter_ega, 64, 14, 2, 3, 16, 8, 8, 8, white},
        {adapter_cga, 16, 4, 2, 3, 16, 8, 8, 8, white},
        {adapter_mcga, 64, 19, 2, 3, 16, 8, 8, 8, white},
        // Hercules: 348 lines in 25 rows, cells of 13 or 14 lines, 9 dots wide.
        {adapter_hercules, 64, 8, 2, 3, 18, 13, 14, 8, white},
        {adapter_hercules, 64, 8, 3, 3, 18, 27, 14, 8, white},
        {adapter_hercules, 64, 8, 13, 3, 18, 167, 13, 8, white},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE("adapter " + std::to_string(c.adapter) + " mode " + std::to_string(c.mode) +
                     " row " + std::to_string(c.row));
        test_host host({c.adapter, c.memory, c.mode});
        set_text_position(c.row, c.column);
        out_text("A");
        pc_picture p = take_picture(host.pc());
        for (int line = 0; line < c.cell_height; ++line) {
            int font_line = c.font_height == c.cell_height ? line : line * 8 / c.cell_height;
            uint8_t bits = c.font_height == 16   ? pc_font_16['A'][font_line]
                           : c.font_height == 14 ? pc_font_14['A'][font_line]
                                                 : pc_font_8['A'][font_line];
            // Eight dots of the glyph and a dark ninth; the cell before stays dark.
            EXPECT_EQ(dots(p, c.left, c.top + line, 9, c.ink), font_dots(bits, 9))
                << "line " << line;
            EXPECT_EQ(at(p, c.left - 1, c.top + line), black);
        }
        EXPECT_EQ(at(p, c.left, c.top - 1), black);
        EXPECT_EQ(at(p, c.left, c.top + c.cell_height), black);
    }
}

TEST(pc_picture, drawing_after_a_character_covers_its_glyph) {
    test_host host({adapter_vga, 256, 18});
    set_text_color(14);
    out_text("\xDB"); // the full block: every dot of the cell lit
    set_color(1);
    draw_rectangle(rectangle_filled, 0, 5, 7, 5);
    pc_picture p = take_picture(host.pc());
    EXPECT_EQ(at(p, 3, 4), yellow);
    EXPECT_EQ(at(p, 3, 5), blue);
    EXPECT_EQ(at(p, 3, 6), yellow);
}

TEST(pc_picture, text_cells_have_their_attribute_colours_and_the_ninth_dot) {
    test_host host({adapter_vga, 256, 3});
    display_cursor(0);
    set_text_color(14);
    set_bk_color(1);
    set_text_position(1, 1);
    out_text("A\xC4-"); // a letter, a line-drawing bar, a hyphen
    pc_picture p = take_picture(host.pc());
    for (int line = 0; line < 16; ++line) {
        std::string glyph = font_dots(pc_font_16['A'][line], 9);
        EXPECT_EQ(dots(p, 0, line, 9, yellow), glyph) << line;
    }
    EXPECT_EQ(at(p, 8, 5), blue); // a letter's ninth dot is the background
    // The bar's ninth dot repeats its eighth, the hyphen's does not.
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(at(p, 9 + 8, line), at(p, 9 + 7, line)) << line;
        EXPECT_EQ(at(p, 18 + 8, line), blue) << line;
    }
    EXPECT_EQ(at(p, 0, 16), black); // row 2 in the colours of the mode's start
}

TEST(pc_picture, the_cursor_shows_where_it_is_and_only_when_shown) {
    struct case_ {
        int16_t adapter, memory, mode;
        int cell_width, cell_height, first_line;
    } cases[] = {
        {adapter_vga, 256, 3, 9, 16, 13},
        {adapter_ega, 256, 3, 8, 14, 11},
        {adapter_cga, 16, 3, 8, 8, 6},
        {adapter_hercules, 64, 7, 9, 14, 11},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE("adapter " + std::to_string(c.adapter));
        test_host host({c.adapter, c.memory, c.mode});
        set_text_position(3, 5);
        int x = 4 * c.cell_width + 2, top = 2 * c.cell_height;
        pc_picture p = take_picture(host.pc());
        for (int line = 0; line < c.cell_height; ++line) {
            bool lit = line == c.first_line || line == c.first_line + 1;
            EXPECT_EQ(at(p, x, top + line), lit ? light_grey : black) << line;
        }
        display_cursor(0);
        p = take_picture(host.pc());
        for (int line = 0; line < c.cell_height; ++line)
            EXPECT_EQ(at(p, x, top + line), black) << line;
    }
}

TEST(pc_picture, monochrome_attributes) {
    struct case_ {
        int16_t color, background;
        rgb ink, paper;
        bool underline;
    } cases[] = {
        {7, 0, light_grey, black, false}, {15, 0, white, black, false},
        {0, 7, black, light_grey, false}, {1, 0, light_grey, black, true},
        {9, 0, white, black, true},       {0, 0, black, black, false},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE("attribute " + std::to_string(c.background) + "/" + std::to_string(c.color));
        test_host host({adapter_hercules, 64, 7});
        display_cursor(0);
        set_text_color(c.color);
        set_bk_color(c.background);
        out_text("\xDB ");
        pc_picture p = take_picture(host.pc());
        EXPECT_EQ(at(p, 4, 3), c.ink);       // inside the full block
        EXPECT_EQ(at(p, 9 + 4, 3), c.paper); // inside the blank
        EXPECT_EQ(at(p, 9 + 4, 12), c.underline ? c.ink : c.paper);
    }
}

TEST(pc_picture, forty_columns_fill_the_width_of_eighty) {
    test_host host({adapter_cga, 16, 1});
    display_cursor(0);
    set_text_position(1, 40);
    out_text("\xDB");
    pc_picture p = take_picture(host.pc());
    EXPECT_EQ(at(p, 639, 0), light_grey);
    EXPECT_EQ(at(p, 624, 0), light_grey);
    EXPECT_EQ(at(p, 623, 0), black);
}

TEST(pc_picture, scaling_makes_squares_of_pixels) {
    test_host host({adapter_cga, 16, 4});
    set_color(3);
    draw_rectangle(rectangle_filled, 1, 1, 1, 1);
    pc_picture p = scale_picture(take_picture(host.pc()), 3);
    EXPECT_EQ(p.width, 960);
    EXPECT_EQ(p.height, 600);
    EXPECT_EQ(at(p, 2, 2), black);
    EXPECT_EQ(at(p, 3, 3), white);
    EXPECT_EQ(at(p, 5, 5), white);
    EXPECT_EQ(at(p, 6, 5), black);
}

// The tables the build writes: blanks blank, blocks full, letters in the font's own rows.
TEST(pc_font, tables_hold_code_page_437) {
    for (int line = 0; line < 16; ++line) {
        EXPECT_EQ(pc_font_16[' '][line], 0);
        EXPECT_EQ(pc_font_16[0xDB][line], 0xFF);
        EXPECT_EQ(pc_font_16[0xDD][line], 0xF0); // left half block
    }
    for (int line = 0; line < 14; ++line)
        EXPECT_EQ(pc_font_14[0xB3][line] & 0x18, 0x18) << line; // the vertical bar of boxes
    int full_lines = 0; // the horizontal bar of boxes: one line across the whole cell
    for (int line = 0; line < 8; ++line)
        full_lines += pc_font_8[0xC4][line] == 0xFF ? 1 : pc_font_8[0xC4][line] == 0 ? 0 : 100;
    EXPECT_EQ(full_lines, 1);
    // Letters differ from each other, and accented ones from their plain forms.
    auto same = [](const uint8_t* a, const uint8_t* b, int n) {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    };
    EXPECT_FALSE(same(pc_font_16['e'], pc_font_16[0x89], 16)); // e, ë
    EXPECT_FALSE(same(pc_font_14['c'], pc_font_14[0x87], 14)); // c, ç
    EXPECT_FALSE(same(pc_font_8['O'], pc_font_8['Q'], 8));
    EXPECT_EQ(pc_font_8['A'][0] | pc_font_8['A'][3], pc_font_8['A'][3]);
}

} // namespace
