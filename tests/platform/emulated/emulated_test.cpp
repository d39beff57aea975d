// The screen and keyboard services on the virtual PC, through their public names.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "platform/console.h"
#include "platform/front_ends/test_host/test_host.h"
#include "platform/keyboard.h"
#include "platform/keys/us_layout.h"
#include "platform/video.h"

namespace {

// Runs the public video, keyboard and console calls on a virtual PC and reads the outcome back
// from its cells, pixels, palette and version counter. Each test that needs a screen or keys first
// builds a test_host from an adapter, its video memory and a start mode; the calls take no host
// argument, so the host has to exist before them. Keys are queued on the host ahead of the call
// that reads them.
constexpr int32_t white = 0x3F3F3F;

// The memory matters as well as the adapter: mode 16 on an EGA has 16 colours with 256 but only 4
// with 64, and then a different default palette.
TEST(emulated_pc, each_mode_has_its_geometry_and_defaults) {
    struct case_ {
        int16_t adapter, memory, mode;
        int16_t width, height, columns, rows, colors, text_color;
        // Colours hold blue, green and red from the high byte down, each 0 to 3Fh, so 0x2A0000 is
        // a medium blue.
        int32_t color_1; // palette entry 1 after entering the mode
    } cases[] = {
        {adapter_vga, 256, 3, 0, 0, 80, 25, 16, 7, 0x2A0000},
        {adapter_cga, 16, 4, 320, 200, 40, 25, 4, 3, 0x3F3F15},
        {adapter_hercules, 64, 8, 720, 348, 80, 25, 2, 1, white},
        {adapter_ega, 64, 14, 640, 200, 80, 25, 16, 15, 0x2A0000},
        {adapter_vga, 256, 15, 640, 350, 80, 25, 4, 3, 0x2A2A2A},
        {adapter_ega, 256, 16, 640, 350, 80, 25, 16, 15, 0x2A0000},
        {adapter_ega, 64, 16, 640, 350, 80, 25, 4, 3, 0x3F3F15},
        {adapter_vga, 256, 18, 640, 480, 80, 30, 16, 15, 0x2A0000},
        {adapter_mcga, 64, 19, 320, 200, 40, 25, 256, 15, 0x2A0000},
    };
    for (const case_& c : cases) {
        test_host host({c.adapter, c.memory, 3});
        // Zero means the mode was refused; the checks below would then describe the old mode, so
        // the test stops here.
        ASSERT_NE(set_video_mode(c.mode), 0) << c.mode;
        video_config config;
        get_video_config(config);
        EXPECT_EQ(config.mode, c.mode);
        EXPECT_EQ(config.pixel_width, c.width) << c.mode;
        EXPECT_EQ(config.pixel_height, c.height) << c.mode;
        EXPECT_EQ(config.text_columns, c.columns) << c.mode;
        EXPECT_EQ(config.text_rows, c.rows) << c.mode;
        EXPECT_EQ(config.colors, c.colors) << c.mode;
        EXPECT_EQ(config.adapter, c.adapter);
        EXPECT_EQ(config.video_memory, c.memory);
        EXPECT_EQ(get_text_color(), c.text_color) << c.mode;
        EXPECT_EQ(get_bk_color(), 0);
        EXPECT_EQ(host.pc().palette(1), c.color_1) << c.mode;
        EXPECT_EQ(get_text_position().row, 1);
        EXPECT_EQ(get_text_position().column, 1);
        // Text modes report a pixel size of 0 and have no viewport to compare. The viewport's
        // edges are inclusive: 640 pixels end at 639.
        if (c.width > 0) {
            EXPECT_EQ(host.pc().viewport().right, c.width - 1);
            EXPECT_EQ(host.pc().viewport().bottom, c.height - 1);
        }
    }
}

TEST(emulated_pc, default_palettes_are_the_adapters_own) {
    test_host host({adapter_vga, 256, 3});
    set_video_mode(19);
    EXPECT_EQ(host.pc().palette(15), white);
    // Entries 16 to 31 run from black to white; the colours start at 32.
    EXPECT_EQ(host.pc().palette(16), 0);
    EXPECT_EQ(host.pc().palette(31), white);
    EXPECT_EQ(host.pc().palette(32), 0x3F0000); // blue
    EXPECT_EQ(host.pc().palette(40), 0x00003F); // red
    EXPECT_EQ(host.pc().palette(44), 0x003F3F); // yellow
    set_video_mode(18);
    // Brown is the exception among the dark colours: its green is 15h, half of the 2Ah of its red,
    // or it would be a dark yellow.
    EXPECT_EQ(host.pc().palette(6), 0x00152A); // brown
    EXPECT_EQ(host.pc().palette(16), 0);
}

// A refused mode returns 0 and must leave the mode, the text on the screen and the text position
// as they were. The x at (5, 6) is the marker: it must still be there, with the position just
// after it in column 7.
TEST(emulated_pc, a_mode_the_adapter_cannot_show_changes_nothing) {
    struct case_ {
        int16_t adapter, memory, start, mode;
    } cases[] = {
        {adapter_ega, 256, 3, 18}, {adapter_ega, 256, 3, 19},    {adapter_cga, 16, 3, 14},
        {adapter_mcga, 64, 3, 16}, {adapter_hercules, 64, 7, 4}, {adapter_monochrome, 4, 7, 8},
        {adapter_vga, 256, 3, 8},  {adapter_vga, 256, 3, 5},
    };
    for (const case_& c : cases) {
        test_host host({c.adapter, c.memory, c.start});
        set_text_position(5, 6);
        out_text("x");
        EXPECT_EQ(set_video_mode(c.mode), 0) << c.adapter << ' ' << c.mode;
        video_config config;
        EXPECT_EQ(get_video_config(config).mode, c.start);
        EXPECT_EQ(host.pc().cell(5, 6).character, 'x');
        EXPECT_EQ(get_text_position().column, 7);
    }
}

TEST(emulated_pc, mode_minus_one_returns_to_the_start_mode) {
    // Starts in mode 7 rather than the usual 3, so a return to a fixed default would be noticed.
    test_host host({adapter_vga, 256, 7});
    set_video_mode(18);
    EXPECT_EQ(set_video_mode(start_video_mode), 25);
    video_config config;
    EXPECT_EQ(get_video_config(config).mode, 7);
}

TEST(emulated_pc, text_wraps_at_the_right_edge_and_scrolls_from_the_last_row) {
    test_host host({adapter_vga, 256, 3});
    set_text_position(1, 1);
    out_text("top");
    set_text_position(24, 79);
    // From column 79 the a and b fill the row and the c wraps to (25, 1), leaving the position in
    // column 2. Writing on the last row does not scroll by itself.
    out_text("abc");
    EXPECT_EQ(host.pc().cell(24, 80).character, 'b');
    EXPECT_EQ(host.pc().cell(25, 1).character, 'c');
    EXPECT_EQ(get_text_position().row, 25);
    EXPECT_EQ(get_text_position().column, 2);
    // A newline on the last row scrolls instead of moving down, so the row stays 25 and the column
    // returns to 1.
    out_text("\n");
    EXPECT_EQ(host.pc().cell(24, 1).character, 'c'); // everything moved up one row
    EXPECT_EQ(host.pc().cell(25, 1).character, ' ');
    EXPECT_EQ(host.pc().cell(1, 1).character, ' '); // "top" scrolled off
    EXPECT_EQ(get_text_position().row, 25);
    EXPECT_EQ(get_text_position().column, 1);
}

TEST(emulated_pc, text_takes_the_colours_in_force) {
    test_host host({adapter_vga, 256, 3});
    // The setters return the value they replace, here the mode's defaults 7 and 0.
    EXPECT_EQ(set_text_color(14), 7);
    EXPECT_EQ(set_bk_color(1), 0);
    EXPECT_EQ(set_bk_color(9), 1); // a text background is an index 0 to 7
    EXPECT_EQ(get_bk_color(), 1);
    out_text("A");
    EXPECT_EQ(host.pc().cell(1, 1).color, 14);
    EXPECT_EQ(host.pc().cell(1, 1).background, 1);
    // Clearing fills the cells with blanks in the background in force, not in black.
    clear_screen(0);
    EXPECT_EQ(host.pc().cell(1, 1).character, ' ');
    EXPECT_EQ(host.pc().cell(1, 1).background, 1);
}

TEST(emulated_pc, a_character_in_a_graphics_mode_fills_its_cell) {
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    set_color(15);
    // Paints the whole screen first, so that the dark part of the character's cell can be told
    // from pixels never touched.
    draw_rectangle(rectangle_filled, 0, 0, 639, 479);
    set_text_color(12);
    set_text_position(1, 1);
    out_text("A");
    EXPECT_EQ(host.pc().cell(1, 1).character, 'A');
    EXPECT_EQ(host.pc().cell(1, 1).color, 12);
    // Mode 18 has cells of 8 by 16 pixels (480 lines in 30 rows). The opposite corners (0, 0) and
    // (7, 15) take the background, while the first pixels to the right and below keep the 15 of
    // the rectangle.
    EXPECT_EQ(host.pc().pixel(0, 0), 0);
    EXPECT_EQ(host.pc().pixel(7, 15), 0);
    EXPECT_EQ(host.pc().pixel(8, 0), 15);
    EXPECT_EQ(host.pc().pixel(0, 16), 15);
    // A cell without text holds character 0, not a space, even where the rectangle was drawn over
    // it.
    EXPECT_EQ(host.pc().cell(1, 2).character, 0); // nothing written there
}

TEST(emulated_pc, background_and_palette_in_graphics_modes) {
    test_host vga({adapter_vga, 256, 3});
    set_video_mode(18);
    // The result is the colour replaced: first the default white, then the red just set.
    EXPECT_EQ(remap_palette(15, 0x00003F), white);
    EXPECT_EQ(remap_palette(15, 0x3F), 0x3F);
    EXPECT_EQ(remap_palette(16, 0), -1); // not an index of the mode
    // In a graphics mode the background is a colour, not an index, and setting it rewrites palette
    // entry 0, so pixels already drawn with index 0 change too.
    EXPECT_EQ(set_bk_color(0x2A0000), 0);
    EXPECT_EQ(vga.pc().palette(0), 0x2A0000);
    EXPECT_EQ(get_bk_color(), 0x2A0000);
}

TEST(emulated_pc, fixed_palettes_refuse_remapping) {
    struct case_ {
        int16_t adapter, memory, start, mode;
    } cases[] = {
        {adapter_cga, 16, 3, 4},
        {adapter_olivetti_cga, 16, 3, 4},
        {adapter_hercules, 64, 7, 8},
        {adapter_monochrome, 4, 7, 7},
    };
    for (const case_& c : cases) {
        test_host host({c.adapter, c.memory, c.start});
        set_video_mode(c.mode);
        int32_t before = host.pc().palette(1);
        // Index 1 exists in modes 4 and 8 and white is a valid colour, so there the -1 comes from
        // the fixed palette and not from a bad argument.
        EXPECT_EQ(remap_palette(1, white), -1) << c.adapter;
        EXPECT_EQ(host.pc().palette(1), before);
    }
    test_host cga({adapter_cga, 16, 3});
    set_video_mode(4);
    set_bk_color(0x000030);                   // a dark red asked for...
    EXPECT_EQ(cga.pc().palette(0), 0x00002A); // ...gets the CGA's red
}

TEST(emulated_pc, windows_map_onto_the_viewport) {
    test_host host({adapter_vga, 256, 3});
    EXPECT_EQ(set_window(0, -1, -1, 1, 1), 0); // text mode
    set_video_mode(18);
    // A window of no width or no height cannot be scaled to pixels and is refused.
    EXPECT_EQ(set_window(0, 5, -1, 5, 1), 0); // empty extent
    EXPECT_EQ(set_window(0, -1, 1, 1, 1), 0);
    EXPECT_NE(set_window(0, -695, -500, 695, 500), 0);
    set_color(15);
    EXPECT_NE(draw_rectangle(rectangle_outline, -695, -500, 695, 500), 0);
    const pc_machine& pc = host.pc();
    EXPECT_EQ(pc.pixel(0, 0), 15);
    EXPECT_EQ(pc.pixel(639, 479), 15);
    EXPECT_EQ(pc.pixel(639, 0), 15);
    EXPECT_EQ(pc.pixel(0, 479), 15);
    EXPECT_EQ(pc.pixel(320, 479), 15);
    // The outline is one pixel thick, so the pixels diagonally inside its corners stay 0.
    EXPECT_EQ(pc.pixel(1, 1), 0);
    EXPECT_EQ(pc.pixel(638, 478), 0);
    // move_to returns the position it leaves: the initial 0 first, then the 2 set by the call
    // before.
    EXPECT_EQ(move_to(1, 2).x, 0);
    EXPECT_EQ(move_to(3, 4).y, 2);
}

TEST(emulated_pc, rectangles_are_clipped_to_the_viewport) {
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    set_viewport(10, 10, 20, 20);
    set_color(4);
    EXPECT_NE(draw_rectangle(rectangle_filled, -100, -100, 100, 100), 0); // pixels from (10, 10)
    const pc_machine& pc = host.pc();
    EXPECT_EQ(pc.pixel(10, 10), 4);
    // The viewport includes its right and bottom edges, so (20, 20) is drawn and column 21 is not.
    EXPECT_EQ(pc.pixel(20, 20), 4);
    EXPECT_EQ(pc.pixel(9, 10), 0);
    EXPECT_EQ(pc.pixel(21, 20), 0);
    EXPECT_EQ(pc.pixel(10, 21), 0);
    EXPECT_EQ(draw_rectangle(rectangle_filled, 50, 50, 60, 60), 0); // wholly outside
    // These corners lie inside the viewport, so only the unknown control can cause the 0.
    EXPECT_EQ(draw_rectangle(7, 0, 0, 5, 5), 0);                    // no such control
}

TEST(emulated_pc, keyboard_services_read_peek_and_shift) {
    test_host host({adapter_vga, 256, 3});
    // Each scripted key carries a shift state, which takes effect when that key is read, not when
    // it is queued.
    host.key(0x1E61, 0).key(key_word_up, shift_left).key(0, 0).key(0x3B00, shift_alt);
    EXPECT_EQ(keyboard_service(keyboard_peek), 0x1E61);
    EXPECT_EQ(keyboard_service(keyboard_peek), 0x1E61); // still queued
    EXPECT_EQ(keyboard_service(keyboard_read), 0x1E61);
    EXPECT_EQ(keyboard_service(keyboard_shift) & 0xFF, 0);
    EXPECT_EQ(keyboard_service(keyboard_read), int16_t(key_word_up));
    EXPECT_EQ(keyboard_service(keyboard_shift) & 0xFF, shift_left);
    // A zero key word is reported as -1, which keeps 0 free to mean that no key is there.
    EXPECT_EQ(keyboard_service(keyboard_read), -1); // a zero key word
    EXPECT_EQ(keyboard_service(keyboard_read), 0x3B00);
    EXPECT_EQ(keyboard_service(keyboard_shift) & 0xFF, shift_alt);
    // The input has not ended while the last key has just been read; it ends when a read finds
    // nothing more.
    EXPECT_EQ(input_ended(), 0);
    EXPECT_EQ(keyboard_service(keyboard_read), 0); // the script has run out
    EXPECT_NE(input_ended(), 0);
}

TEST(emulated_pc, a_pause_lets_one_poll_find_no_key) {
    test_host host({adapter_vga, 256, 3});
    host.pause().type("k");
    // The pause uses up one poll, even a peek; the next one sees the k, scan code 25h with
    // character 6Bh.
    EXPECT_EQ(keyboard_service(keyboard_peek), 0);
    EXPECT_EQ(keyboard_service(keyboard_peek), 0x256B);
    EXPECT_EQ(host.snapshots().size(), 2u); // the screen was shown at each poll
}

TEST(emulated_pc, us_layout_key_words) {
    // The high byte is the key's scan code, so a and A share 1Eh and differ in character and
    // shift. Character 11h becomes Ctrl with the Q key, and 89h, which has no key on this layout,
    // gets scan code 0.
    struct case_ {
        uint8_t c;
        uint16_t word;
        uint8_t shift;
    } cases[] = {
        {'a', 0x1E61, 0},          {'A', 0x1E41, shift_left},  {'1', 0x0231, 0},
        {'!', 0x0221, shift_left}, {' ', 0x3920, 0},           {'\n', 0x1C0D, 0},
        {0x08, 0x0E08, 0},         {0x11, 0x1011, shift_ctrl}, {0x89, 0x0089, 0},
    };
    for (const case_& c : cases) {
        pc_key k = us_key(c.c);
        EXPECT_EQ(k.word, c.word) << int(c.c);
        EXPECT_EQ(k.shift, c.shift) << int(c.c);
    }
}

TEST(emulated_pc, line_input_echoes_and_edits_at_the_text_position) {
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    // The Backspace takes back the 2 and the arrow key is dropped without ending the line, which
    // leaves 134.
    host.type("12").key(key_word_backspace).type("3").key(key_word_up).type("4\n");
    set_text_position(7, 39);
    char field[11];
    console_line line = read_console_line(field, sizeof(field));
    EXPECT_EQ(line.status, console_line_read);
    EXPECT_EQ(line.length, 3);
    EXPECT_EQ(std::string(field), "134");
    screen_snapshot s = take_snapshot(host.pc());
    // The line starts in column 39, after 38 untouched cells that read as spaces. Nothing of the
    // erased 2 may remain.
    EXPECT_EQ(s.row_text(7), std::string(38, ' ') + "134");
}

TEST(emulated_pc, line_input_reads_a_long_line_to_its_end) {
    test_host host({adapter_vga, 256, 3});
    // The second line checks that the first read consumes all 150 characters and the Enter; any
    // left over would turn up in the next read.
    host.type(std::string(150, '7') + "\n" + "5\n");
    char field[11];
    console_line line = read_console_line(field, sizeof(field));
    EXPECT_EQ(line.status, console_line_too_long);
    EXPECT_EQ(line.length, 150);
    EXPECT_EQ(std::string(field), std::string(10, '7'));
    // The echo stops where DOS's line input does, after 127 characters.
    EXPECT_EQ(host.pc().cell(2, 47).character, '7');
    EXPECT_EQ(host.pc().cell(2, 48).character, ' ');
    line = read_console_line(field, sizeof(field));
    EXPECT_EQ(line.status, console_line_read);
    EXPECT_EQ(std::string(field), "5");
}

// Input that runs out after some characters ends the line as Enter would. Only a read that finds
// nothing at all reports the end, and it empties the field of the earlier 42.
TEST(emulated_pc, line_input_reports_the_end_of_input) {
    test_host host({adapter_vga, 256, 3});
    host.type("42");
    char field[11];
    console_line line = read_console_line(field, sizeof(field));
    EXPECT_EQ(line.status, console_line_read); // a last line without its Enter
    EXPECT_EQ(std::string(field), "42");
    line = read_console_line(field, sizeof(field));
    EXPECT_EQ(line.status, console_input_ended);
    EXPECT_EQ(std::string(field), "");
}

TEST(emulated_pc, console_output_goes_to_the_front_end) {
    test_host host({adapter_monochrome, 4, 7});
    // Every line gets its own newline, the empty one too, hence two at the end.
    write_console_line("No graphics mode available.");
    write_console_line("");
    EXPECT_EQ(host.output(), "No graphics mode available.\n\n");
}

// Front ends redraw when the version moves: it must move for every visible change and stay
// for writes that change nothing, or the information screen's rewriting costs a frame a poll.
TEST(emulated_pc, the_screen_version_moves_only_with_what_shows) {
    test_host host({adapter_vga, 256, 3});
    const pc_machine& pc = host.pc();
    set_video_mode(18);
    // Hidden before the steps, because moving a visible cursor is itself a change that shows.
    display_cursor(0);
    set_text_position(10, 20);
    out_text("abc");
    // The steps share one screen and run in order, each judged against what the one before left,
    // so adding or moving a step can change the expected result of those after it.
    struct step {
        const char* name;
        void (*act)();
        bool moves;
    } steps[] = {
        {"the same text again",
         [] {
             set_text_position(10, 20);
             out_text("abc");
         },
         false},
        {"moving with the cursor hidden", [] { set_text_position(3, 3); }, false},
        {"another character",
         [] {
             // Only the last of the three characters differs; one changed cell is enough to move
             // the version.
             set_text_position(10, 20);
             out_text("abd");
         },
         true},
        {"another colour",
         [] {
             // The a is already there in another colour, so the attribute alone must count as a
             // change.
             set_text_color(14);
             set_text_position(10, 20);
             out_text("a");
         },
         true},
        {"a rectangle",
         [] {
             set_window(0, 0, 0, 639, 479);
             draw_rectangle(3, 0, 0, 639, 479);
         },
         true},
        {"the text over the drawing",
         [] {
             // The rectangle has covered the text, so writing the same a in the same colour shows
             // again. The next step repeats it with nothing drawn between and must not count.
             set_text_position(10, 20);
             out_text("a");
         },
         true},
        {"and once more",
         [] {
             set_text_position(10, 20);
             out_text("a");
         },
         false},
        {"the cursor shown", [] { display_cursor(1); }, true},
        {"moving with the cursor shown", [] { set_text_position(4, 4); }, true},
        {"the cursor shown again", [] { display_cursor(1); }, false},
        {"a palette change", [] { remap_palette(3, 0x3F); }, true},
    };
    for (const step& s : steps) {
        uint64_t before = pc.screen_version();
        s.act();
        // Only whether the version differs is compared; how far a step moves it is left open.
        EXPECT_EQ(pc.screen_version() != before, s.moves) << s.name;
    }
}

} // namespace
