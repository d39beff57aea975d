// The renderer: the bytes of a frame, frames as differences, colours, glyphs of the PC screen.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "platform/front_ends/terminal/renderer.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/video.h"

namespace {

// Compares the text a screen_renderer produces for a screen_image with exact escape sequences, and
// checks the steps that come before it. Some tests build an image by hand; others draw with the
// video calls on a test_host and turn its PC into an image with image_of. The renderer remembers
// its last frame, so several tests send a series of frames through one renderer and clear the
// string in between to see just the new bytes. fit_image is tested apart: it cuts an image to a
// smaller terminal and reports the smallest size that would do.
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, grey = 0xAAAAAA, blue = 0x0000AA;
constexpr terminal_size big{24, 80};

// A screen of 2 rows and 3 columns: "abc" in grey on blue, "de" white on black and a blank.
screen_image small_screen() {
    screen_image image;
    image.rows = 2;
    image.columns = 3;
    // Cells run row by row, so row r and column c, both counted from 1, are at index (r - 1) *
    // columns + c - 1: the 'e' in row 2, column 2 is cell 4.
    image.cells = {
        {'a', grey, blue},   {'b', grey, blue},   {'c', grey, blue},
        {'d', white, black}, {'e', white, black}, {' ', white, black},
    };
    return image;
}

// The bytes come in three parts: hide the cursor, reset and clear; then for each row one move, one
// colour setting and its text; last a reset, with the cursor placed and shown. One colour setting
// is enough for a row because its three cells share their colours.
TEST(renderer, draws_a_first_frame_whole_in_one_run) {
    screen_renderer renderer(color_depth::true_color);
    screen_image image = small_screen();
    image.cursor = true;
    image.cursor_row = 2;
    image.cursor_column = 3;
    std::string out;
    renderer.render(image, big, out);
    EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[2J"
                   "\x1b[1;1H\x1b[0;38;2;170;170;170;48;2;0;0;170mabc"
                   "\x1b[2;1H\x1b[0;38;2;255;255;255;48;2;0;0;0mde "
                   "\x1b[0m\x1b[2;3H\x1b[?25h");
}

TEST(renderer, a_second_frame_writes_only_what_changed) {
    screen_renderer renderer(color_depth::true_color);
    screen_image image = small_screen();
    std::string out;
    // This whole frame goes unchecked here; it gives the renderer the state that the later frames
    // are compared with.
    renderer.render(image, big, out);

    out.clear();
    renderer.render(image, big, out);
    EXPECT_EQ(out, "") << "nothing changed";

    // Cell 4 is row 2, column 2, hence the move to 2;2. No hide sequence comes first, because the
    // cursor is already off.
    image.cells[4] = {'X', white, black};
    out.clear();
    renderer.render(image, big, out);
    EXPECT_EQ(out, "\x1b[2;2H\x1b[0;38;2;255;255;255;48;2;0;0;0mX\x1b[0m");

    // Cells 0 and 2 change but cell 1 between them does not, so a second move jumps over it. The
    // colours set for Y still hold for Z and are not sent again.
    image.cells[0] = {'Y', grey, blue};
    image.cells[2] = {'Z', grey, blue};
    out.clear();
    renderer.render(image, big, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[0;38;2;170;170;170;48;2;0;0;170mY"
                   "\x1b[1;3HZ\x1b[0m");
}

TEST(renderer, the_cursor_follows_the_text_position_when_it_is_on) {
    screen_renderer renderer(color_depth::true_color);
    screen_image image = small_screen();
    std::string out;
    renderer.render(image, big, out);

    // The steps depend on their order, since each is a difference from the one before: show at
    // 1;2, the same again for no bytes, a move alone, a hide alone, and a move while hidden, which
    // sends nothing.
    struct step {
        bool cursor;
        int row, column;
        const char* bytes;
    } steps[] = {
        {true, 1, 2, "\x1b[1;2H\x1b[?25h"}, {true, 1, 2, ""},  {true, 2, 1, "\x1b[2;1H"},
        {false, 2, 1, "\x1b[?25l"},         {false, 1, 1, ""},
    };
    for (const step& s : steps) {
        image.cursor = s.cursor;
        image.cursor_row = s.row;
        image.cursor_column = s.column;
        out.clear();
        renderer.render(image, big, out);
        EXPECT_EQ(out, s.bytes) << s.row << "," << s.column;
    }

    // A change while the cursor shows hides it over the writes and shows it again after.
    image.cursor = true;
    out.clear();
    // Turns the cursor on at 1;1, where the last step left the position, so that the next frame
    // differs by one cell alone. Writing q leaves the terminal's own cursor behind that cell,
    // which is why the position is sent again.
    renderer.render(image, big, out);
    image.cells[1] = {'q', grey, blue};
    out.clear();
    renderer.render(image, big, out);
    EXPECT_EQ(out, "\x1b[?25l\x1b[1;2H\x1b[0;38;2;170;170;170;48;2;0;0;170mq\x1b[0m"
                   "\x1b[1;1H\x1b[?25h");
}

// Grey 170 lies 2 from the grey ramp's 168 (index 232 + 16 = 248) but 5 from the cube's 175, so
// the ramp wins. Blue (0, 0, 170) is nearest to the cube's (0, 0, 175), index 16 + 3 = 19. White
// and black are exact cube corners, 231 and 16.
TEST(renderer, indexed_colours_are_the_nearest_of_the_xterm_cube_and_greys) {
    screen_renderer renderer(color_depth::indexed);
    screen_image image = small_screen();
    std::string out;
    renderer.render(image, big, out);
    EXPECT_NE(out.find("\x1b[0;38;5;248;48;5;19mabc"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b[0;38;5;231;48;5;16mde "), std::string::npos) << out;
}

// Lightness alone decides: black on grey becomes reverse (7), white on grey has the lighter
// foreground and becomes bold (1), and grey on black stays plain. Each change starts from a reset,
// so reverse does not leak into the b.
TEST(renderer, without_colours_a_lighter_background_shows_in_reverse) {
    screen_renderer renderer(color_depth::none);
    screen_image image;
    image.rows = 1;
    image.columns = 3;
    image.cells = {{'a', black, grey}, {'b', white, grey}, {'c', grey, black}};
    std::string out;
    renderer.render(image, big, out);
    EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;7ma\x1b[0;1mb\x1b[0mc\x1b[0m");
}

TEST(renderer, a_terminal_smaller_than_the_screen_gets_the_sizes) {
    screen_renderer renderer(color_depth::true_color);
    screen_image image;
    image.rows = 30;
    image.columns = 80;
    image.cells.assign(30 * 80, shown_cell{' ', white, black});
    for (int r = 0; r < 30; ++r) // text on every row: no row can be left out
        image.cells[size_t(r) * 80] = shown_cell{'x', white, black};
    std::string out;
    renderer.render(image, {24, 80}, out);
    EXPECT_NE(out.find("numwords needs a terminal of 80 \u00D7 30; this one is 80 \u00D7 24."),
              std::string::npos)
        << out;
    // A move to row 2 would begin with these bytes; the clear sequence, which ends in 2J, does not
    // match them.
    EXPECT_EQ(out.find("\x1b[2;"), std::string::npos) << "no cell of the screen";

    out.clear();
    renderer.render(image, {24, 80}, out);
    EXPECT_EQ(out, "") << "the message stands";

    out.clear();
    // The terminal holds the message and no cells of the screen, so the first frame that fits has
    // to clear and draw everything. rfind with position 0 tests whether the string starts with the
    // sequence.
    renderer.render(image, {30, 80}, out);
    EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0m\x1b[2J", 0), 0u) << "the screen comes back whole";
    EXPECT_NE(out.find("\x1b[30;1H"), std::string::npos);
}

// A graphics screen as the program draws it: the frame along the edges and a line of text on
// `text_row`, from column 2 to column `last_column`.
screen_image framed_screen(int16_t text_row, int16_t last_column) {
    // The video calls below name no host; they act on this one, so it must exist before the first
    // of them.
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    set_window(0, 0.0, 0.0, 639.0, 479.0);
    draw_rectangle(rectangle_outline, 0.0, 0.0, 639.0, 479.0);
    set_text_position(text_row, 2);
    // Columns 2 to last_column hold last_column - 1 characters: 39 for column 40. Column 1 stays
    // free for the frame's left side.
    out_text(std::string(size_t(last_column - 1), 'x').c_str());
    set_text_position(text_row, 3);
    return image_of(host.pc());
}

// Row `row` (1-based) of an image as its glyphs, UTF-8.
std::string row_of(const screen_image& image, int row) {
    std::string out;
    for (int c = 0; c < image.columns; ++c) {
        // The glyph is narrowed to 16 bits, and a code point in that range takes at most three
        // bytes of UTF-8.
        char bytes[4];
        uint32_t g = image.cells[size_t(row - 1) * size_t(image.columns) + size_t(c)].glyph;
        out.append(bytes, size_t(utf8_of_code_point(uint16_t(g), bytes)));
    }
    return out;
}

// Blank rows go from the bottom of the screen first, then from between its lines of text
// (the rows a graphics screen has with only the frame's sides), the lowest of each run
// first; blank columns only on the right. The frame's bottom edge stays on the last row.
TEST(renderer, a_smaller_terminal_shows_the_screen_cut_where_only_blanks_are_lost) {
    const std::string inside = std::string(78, ' ');
    struct case_ {
        const char* name;
        int16_t text_row, last_column;
        terminal_size size;
        bool fits;
        // Three rows are the top edge, the text and the bottom edge; the columns are those up to
        // the end of the text plus one for the frame's right side, so 40 gives 41 and 79 gives 80.
        terminal_size smallest;
        int shown_row; // where the text shows
    } cases[] = {
        {"the hint on row 21 in 80 x 24", 21, 40, {24, 80}, true, {3, 41}, 21},
        {"text on row 22 in 80 x 23", 22, 40, {23, 80}, true, {3, 41}, 22},
        {"text on row 23 in 80 x 23, rows above it go", 23, 40, {23, 80}, true, {3, 41}, 22},
        {"row 21 in 80 x 20, kitty's 71 x 20", 21, 40, {20, 71}, true, {3, 41}, 19},
        {"60 columns of a short line", 21, 40, {24, 60}, true, {3, 41}, 21},
        {"a line to column 79 in 78 columns", 21, 79, {30, 78}, false, {3, 80}, 0},
        {"a terminal of two rows", 21, 40, {2, 80}, false, {3, 41}, 0},
    };
    for (const case_& c : cases) {
        screen_image image = framed_screen(c.text_row, c.last_column), fitted;
        terminal_size smallest{};
        ASSERT_EQ(fit_image(image, c.size, fitted, smallest), c.fits) << c.name;
        // The smallest size is checked before the cases that do not fit are left, because it must
        // be filled in for them too.
        EXPECT_EQ(smallest.rows, c.smallest.rows) << c.name;
        EXPECT_EQ(smallest.columns, c.smallest.columns) << c.name;
        if (!c.fits)
            continue;
        ASSERT_EQ(fitted.rows, c.size.rows) << c.name;
        ASSERT_EQ(fitted.columns, c.size.columns) << c.name;
        std::string bottom = row_of(fitted, fitted.rows);
        EXPECT_EQ(bottom.rfind("└▁", 0), 0u) << c.name << ": the bottom edge on the last row";
        EXPECT_EQ(bottom.substr(bottom.size() - 3), "┘") << c.name;
        // The left side's glyph takes three bytes, so byte 3 is where column 2 starts.
        EXPECT_EQ(row_of(fitted, c.shown_row).substr(3, 4), "xxxx") << c.name;
        EXPECT_EQ(row_of(fitted, 1).rfind("┌▔", 0), 0u) << c.name;
    }
}

// A text screen without a frame can shrink to the single row that holds text, hence the smallest
// height of 1. The blue background does not stop a row from counting as blank.
TEST(renderer, the_menu_screen_loses_its_blank_last_row_in_80_x_24) {
    test_host host({adapter_vga, 256, 3});
    set_bk_color(1);
    clear_screen(0);
    set_text_position(16, 35);
    out_text("\xC0\xC4\xD9");
    set_text_position(25, 80); // the cursor on the row that goes
    display_cursor(1);
    screen_image image = image_of(host.pc()), fitted;
    terminal_size smallest{};
    ASSERT_TRUE(fit_image(image, {24, 80}, fitted, smallest));
    EXPECT_EQ(smallest.rows, 1);
    // The 34 blanks before the text are one byte each and the three line glyphs three bytes each,
    // so the text is the 9 bytes from offset 34.
    EXPECT_EQ(row_of(fitted, 16).substr(34, 9), "└─┘");
    EXPECT_EQ(fitted.cells[0].background, blue);
    EXPECT_FALSE(fitted.cursor) << "not on a row that is not shown";

    set_text_position(10, 5);
    image = image_of(host.pc());
    ASSERT_TRUE(fit_image(image, {24, 80}, fitted, smallest));
    EXPECT_TRUE(fitted.cursor);
    EXPECT_EQ(fitted.cursor_row, 10);
    EXPECT_EQ(fitted.cursor_column, 5);
}

// Going from 30 rows to 24 removes rows 24 to 29, the lowest six of the blank run. Row 30
// therefore becomes row 24, while a cursor on row 25 loses its row and is switched off.
TEST(renderer, the_cursor_below_the_cut_moves_up_with_its_row) {
    screen_image image = framed_screen(21, 40), fitted;
    image.cursor = true;
    image.cursor_row = 30;
    image.cursor_column = 2;
    terminal_size smallest{};
    ASSERT_TRUE(fit_image(image, {24, 80}, fitted, smallest));
    EXPECT_TRUE(fitted.cursor);
    EXPECT_EQ(fitted.cursor_row, 24);
    image.cursor_row = 25;
    ASSERT_TRUE(fit_image(image, {24, 80}, fitted, smallest));
    EXPECT_FALSE(fitted.cursor);
}

TEST(renderer, a_cut_screen_is_drawn_to_the_terminal_and_keys_may_act) {
    screen_renderer renderer(color_depth::true_color);
    std::string out;
    renderer.render(framed_screen(21, 40), {24, 80}, out);
    EXPECT_FALSE(renderer.message_shown());
    EXPECT_NE(out.find("\x1b[24;1H"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[25;"), std::string::npos) << "nothing below the terminal";
    out.clear();
    // Two rows are below the minimum of three, so the message replaces the screen. It asks for 80
    // columns, although fit_image would accept 41 for this image.
    renderer.render(framed_screen(21, 40), {2, 80}, out);
    EXPECT_TRUE(renderer.message_shown());
    EXPECT_NE(out.find("numwords needs a terminal of 80 \u00D7 3; this one is 80 \u00D7 2."),
              std::string::npos)
        << out;
}

// The long message begins with "nu", so "ne" shows that another text was taken, cut here to the
// two columns there are. The cursor stays hidden.
TEST(renderer, a_narrow_terminal_gets_a_short_message) {
    screen_renderer renderer(color_depth::true_color);
    screen_image image = small_screen();
    std::string out;
    renderer.render(image, {1, 2}, out);
    EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[2J\x1b[1;1Hne");
}

// Bytes below 32 count as glyphs too: 0x01 is a smiley in code page 437. Colours 14 and 1 come out
// as 0xRRGGBB values.
TEST(renderer, pc_cells_show_through_code_page_437_and_the_palette) {
    test_host host({adapter_vga, 256, 3});
    set_text_color(14);
    set_bk_color(1);
    set_text_position(1, 1);
    out_text("\x89\x01\xDA");
    shown_cell e = shown_cell_of(host.pc(), 1, 1);
    EXPECT_EQ(e.glyph, 0x00EBu);
    EXPECT_EQ(e.foreground, 0xFFFF55u); // yellow
    EXPECT_EQ(e.background, 0x0000AAu); // blue
    EXPECT_EQ(shown_cell_of(host.pc(), 1, 2).glyph, 0x263Au) << "a smiley, not a control";
    EXPECT_EQ(shown_cell_of(host.pc(), 1, 3).glyph, 0x250Cu);
}

// With 80 x 30 cells on 640 x 480 pixels, the rectangle runs along the outermost pixels of the
// edge cells, which selects corner, upper, lower, left or right glyphs. Where the A is written
// over the bottom edge, the character wins.
TEST(renderer, lit_pixels_without_a_character_show_as_thin_edges) {
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    set_window(0, 0.0, 0.0, 639.0, 479.0);
    draw_rectangle(rectangle_outline, 0.0, 0.0, 639.0, 479.0);
    set_text_position(30, 40);
    out_text("A");
    const pc_machine& pc = host.pc();
    struct case_ {
        int16_t row, column;
        uint32_t glyph;
    } cases[] = {
        {1, 1, 0x250C},   {1, 80, 0x2510}, {30, 1, 0x2514},  {30, 80, 0x2518}, {1, 40, 0x2594},
        {30, 39, 0x2581}, {15, 1, 0x258F}, {15, 80, 0x2595}, {15, 40, ' '},    {30, 40, 'A'},
    };
    for (const case_& c : cases)
        EXPECT_EQ(shown_cell_of(pc, c.row, c.column).glyph, c.glyph) << c.row << "," << c.column;
    EXPECT_EQ(shown_cell_of(pc, 1, 1).foreground, white);
    EXPECT_EQ(shown_cell_of(pc, 1, 1).background, black);
}

TEST(renderer, the_palette_in_force_gives_the_colours) {
    test_host host({adapter_mcga, 64, 3});
    set_video_mode(19);
    // The palette value has red in its lowest byte and 6 bits per colour, while a cell has red on
    // top and 8 bits: 60 of 63 becomes 243 (0xF3) and 24 becomes 97 (0x61).
    remap_palette(15, 0x00183C); // (red, green, blue) = (60, 24, 0)
    set_text_position(1, 1);
    out_text("x");
    EXPECT_EQ(shown_cell_of(host.pc(), 1, 1).foreground, 0xF36100u);
}

TEST(renderer, screen_text_cuts_trailing_blanks) {
    test_host host({adapter_vga, 256, 3});
    set_text_position(2, 3);
    out_text("nj\x89  ");
    std::string text = screen_text(host.pc());
    EXPECT_EQ(text.substr(0, 10), "\n  nj\u00EB\n\n\n");
    // Each of the 25 rows ends in a line break, even the blank ones.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

} // namespace
