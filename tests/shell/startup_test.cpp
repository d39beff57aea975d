// The whole program from start-up: the graphics mode of each adapter, the menu screen, "Quit",
// the information screen and the end of the input.
#include <gtest/gtest.h>

#include "backdrop/drawing_state.h"
#include "platform/keyboard.h"
#include "platform/keys/us_layout.h"
#include "tests/shell/program_run.h"

namespace {

// Runs the whole program on a scripted PC and checks the screens it showed. A test builds a
// program_run from a configuration, types its keys and then calls run; the host keeps a snapshot
// of the screen at each wait for input, and these are examined after the program has ended. When
// the script runs out, the input counts as ended and the program finishes as if by "Quit", so a
// script can stop at the screen it wants to see last. The final mode, the output and global state
// such as drawing_state are read after the run too.
const char* const info_rows[] = {
    "  If you find this  program of any utility  ",
    "you could send 10$ to the following address:",
};

TEST(startup, each_adapter_and_start_mode_gets_its_graphics_mode) {
    // The start mode weighs as much as the adapter: a VGA goes to mode 18 from modes 1, 2 and 3,
    // but to 15 from 7 or 15. On an EGA the memory decides as well: 64 KB gives mode 14, and 128
    // KB or more gives 16 when it starts in mode 3.
    struct case_ {
        int16_t adapter, memory, start;
        int16_t graphics_mode;
        uint8_t menu_background; // 1 when the colour flag is on
    } cases[] = {
        {adapter_cga, 16, 3, 4, 1},
        {adapter_olivetti_cga, 16, 3, 4, 1},
        {adapter_cga, 16, 0, 4, 0},
        {adapter_ega, 64, 3, 14, 1},
        {adapter_ega, 128, 3, 16, 1},
        {adapter_ega, 256, 3, 16, 1},
        {adapter_olivetti_ega, 64, 3, 14, 1},
        {adapter_olivetti_ega, 256, 3, 16, 1},
        {adapter_ega, 256, 7, 15, 0},
        {adapter_vga, 256, 3, 18, 1},
        {adapter_olivetti_vga, 256, 3, 18, 1},
        {adapter_vga, 256, 2, 18, 0},
        {adapter_vga, 256, 7, 15, 0},
        {adapter_vga, 256, 15, 15, 0},
        {adapter_vga, 256, 1, 18, 1},
        {adapter_mcga, 64, 3, 19, 1},
        {adapter_hercules, 64, 7, 8, 0},
        {adapter_hercules, 64, 8, 8, 0},
    };
    for (const case_& c : cases) {
        program_run p({c.adapter, c.memory, c.start});
        // 'e' leaves the menu for a screen in the graphics mode. The script ends there, so the
        // last snapshot carries that mode.
        p.type("e").run();
        const std::string name = std::to_string(c.adapter) + "/" + std::to_string(c.memory) +
                                 "KB start " + std::to_string(c.start);
        EXPECT_EQ(p.status, 0) << name;
        const screen_snapshot& menu = p.host.snapshots().at(0);
        EXPECT_EQ(menu.mode, c.start) << name;
        EXPECT_TRUE(is_menu(menu)) << name;
        // A snapshot with a pixel width is held to background 0 whatever the table says.
        EXPECT_EQ(menu.cell(1, 1).background, menu.width == 0 ? c.menu_background : 0) << name;
        EXPECT_EQ(p.last().mode, c.graphics_mode) << name;
        EXPECT_EQ(p.host.pc().mode().number, c.start) << name << ": the start mode comes back";
    }
}

TEST(startup, an_adapter_without_a_graphics_mode_ends_before_any_mode_change) {
    struct case_ {
        int16_t adapter, start;
    } cases[] = {{adapter_monochrome, 7}, {0, 3}, {3, 3}, {64, 3}, {-1, 3}};
    for (const case_& c : cases) {
        program_run p({c.adapter, 64, c.start});
        // Drawn after program_run has set up its PC and before the program starts, so the 'k'
        // found later shows that the screen was neither cleared nor switched.
        set_text_position(5, 6);
        out_text("kept");
        p.type("q").run();
        EXPECT_EQ(p.status, 1) << c.adapter;
        EXPECT_EQ(p.host.output(), "No graphics mode available.\n\n") << c.adapter;
        EXPECT_TRUE(p.host.snapshots().empty()) << c.adapter;
        EXPECT_EQ(p.host.pc().mode().number, c.start) << c.adapter;
        EXPECT_EQ(p.host.pc().cell(5, 6).character, 'k') << "the screen was not touched";
        EXPECT_FALSE(p.host.pc().cursor_shown());
        // The shift binds tighter than the or, so this is 0x1071: scan code 0x10 and the character
        // 'q'. Peeking finds it still in the buffer.
        EXPECT_EQ(keyboard_service(keyboard_peek), 'q' | 0x10 << 8) << "no key was read";
    }
}

TEST(startup, the_menu_is_centred_on_the_start_screen) {
    // The box is 12 columns by 8 rows, two of them border. From column 35 it ends at 46 and leaves
    // 34 columns on each side of 80; from column 15 it ends at 26 and leaves 14 on each side of
    // 40.
    struct case_ {
        int16_t adapter, start, top, left;
    } cases[] = {
        {adapter_vga, 3, 9, 35},
        {adapter_vga, 1, 9, 15}, // 40 columns
        {adapter_hercules, 7, 9, 35},
    };
    for (const case_& c : cases) {
        program_run p({c.adapter, 256, c.start});
        p.run();
        const screen_snapshot& menu = p.host.snapshots().at(0);
        EXPECT_EQ(menu.cell(c.top, c.left).character, 0xDA) << c.start;
        EXPECT_EQ(menu.cell(c.top + 7, c.left + 11).character, 0xD9) << c.start;
        EXPECT_EQ(menu.chars(c.top + 1, c.left + 1, 5), " Quit") << c.start;
        EXPECT_EQ(menu.cell(c.top + 1, c.left + 1).background, 0) << "Quit is selected";
        EXPECT_FALSE(menu.cursor);
    }
}

TEST(startup, quit_enters_the_graphics_mode_once_before_the_start_mode_returns) {
    program_run p;
    p.type("q").run();
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.host.snapshots().size(), 1u) << "only the menu waited";
    // The program's global state outlives the run, which lets the test see a graphics mode that
    // never waited for a key and so left no snapshot.
    EXPECT_EQ(drawing_state.config_mode, 18) << "the backdrop was set up in the graphics mode";
    EXPECT_EQ(drawing_state.table_cursor, 2) << "and rotated once";
    EXPECT_EQ(p.host.pc().mode().number, 3);
    EXPECT_TRUE(p.host.output().empty());
}

TEST(startup, the_menu_opens_on_the_choice_made_last) {
    struct case_ {
        const char* keys;
        int16_t selected_row;
    } cases[] = {
        {"f\n", 13}, // French, then an empty line back to the menu
        {"a\n", 11}, // Albanian
        {"i\n", 14}, // Italian
    };
    for (const case_& c : cases) {
        program_run p;
        p.type(c.keys).run();
        const screen_snapshot& menu = p.last();
        ASSERT_TRUE(is_menu(menu)) << c.keys << menu.text();
        // Covers all six entries, so that exactly one is reversed. Column 36 is the first cell
        // inside the box, whose left border is at 35.
        for (int16_t row = 10; row <= 15; ++row)
            EXPECT_EQ(menu.cell(row, 36).background, row == c.selected_row ? 0 : 7)
                << c.keys << " row " << row;
        EXPECT_EQ(p.status, 0);
    }
}

TEST(startup, the_information_screen_shows_its_lines_until_any_key) {
    // 0x1265 is the letter 'e', which would choose a menu entry if the information screen passed
    // it on.
    for (uint16_t word : {key_word_up, key_word_f1, key_word_escape, uint16_t(0x1265)}) {
        program_run p;
        // The pause lets the information screen reach its wait and leave a snapshot before the key
        // comes; a key typed ahead would end it at once.
        p.host.type("n").pause().key(word);
        p.run();
        const screen_snapshot& info = p.first(
            [](const screen_snapshot& s) { return s.mode == 18 && s.row_text(10).size() > 0; });
        EXPECT_EQ(info.chars(10, 20, 44), info_rows[0]);
        EXPECT_EQ(info.chars(11, 20, 44), info_rows[1]);
        EXPECT_EQ(info.chars(17, 20, 44), "   For an eventual communication contact    ");
        // Each line is 44 characters from column 20 to 63, with 19 blanks before it and 17 after
        // it: 80 columns in all.
        for (int16_t row : {10, 11, 12, 13, 14, 17, 18}) {
            EXPECT_EQ(info.chars(row, 1, 19), std::string(19, ' ')) << row;
            EXPECT_NE(info.chars(row, 20, 44), std::string(44, ' ')) << row;
            EXPECT_EQ(info.chars(row, 64, 17), std::string(17, ' ')) << row;
        }
        EXPECT_EQ(info.row_text(15), "");
        EXPECT_EQ(info.row_text(16), "");
        EXPECT_EQ(info.pixel(0, 0), 15) << "over the frame";

        // The key ends the screen and goes no further: the menu waits again, on "iNfo".
        const screen_snapshot& menu = p.last();
        ASSERT_TRUE(is_menu(menu)) << word;
        EXPECT_EQ(menu.cell(15, 36).background, 0) << word;
        EXPECT_EQ(p.status, 0);
    }
}

TEST(startup, a_key_typed_ahead_ends_the_information_screen_at_once) {
    program_run p;
    p.type("ne").run();
    // Had the 'e' reached the menu, a later screen would show ENGLISH in row 2, so every snapshot
    // is searched and not just the last.
    for (const screen_snapshot& s : p.host.snapshots())
        EXPECT_EQ(s.row_text(2).find("ENGLISH"), std::string::npos) << "e went to the menu";
    EXPECT_TRUE(is_menu(p.last()));
}

TEST(startup, the_end_of_the_input_ends_the_program_as_quit_does) {
    // The scripts run out at different waits: at the menu, before and within the entry of a
    // number, after a result, on the information screen and at the menu again.
    const char* scripts[] = {"", "\x1b", "e", "e12", "e12\n", "n", "f\n"};
    for (const char* keys : scripts) {
        program_run p;
        p.type(keys).run();
        EXPECT_EQ(p.status, 0) << keys;
        EXPECT_EQ(p.host.pc().mode().number, 3) << keys;
        EXPECT_TRUE(input_ended());
    }
}

TEST(startup, every_menu_entry_works_on_every_kind_of_pc) {
    struct case_ {
        const char* name;
        pc_config config;
        int16_t graphics_mode;
    } cases[] = {
        {"VGA", {adapter_vga, 256, 3}, 18},
        {"EGA 64 KB", {adapter_ega, 64, 3}, 14},
        {"EGA 256 KB", {adapter_ega, 256, 3}, 16},
        {"CGA", {adapter_cga, 16, 3}, 4},
        {"MCGA", {adapter_mcga, 64, 3}, 19},
        {"Hercules", {adapter_hercules, 64, 7}, 8},
        {"monochrome start", {adapter_ega, 256, 7}, 15},
    };
    const struct {
        const char* keys;
        const char* result; // from row 8
    } entries[] = {
        {"a1\n", "nj\x89"}, // in 40 columns the 39 blanks over the input reach row 8
        {"e2\n", "2 -> two"},
        {"f3\n", "3 -> trois"},
        {"i4\n", "4 -> quattro"},
    };
    for (const case_& c : cases) {
        program_run p(c.config);
        // The keys choose a language and enter a number; the extra newline is an empty line that
        // leads back to the menu for the next entry.
        for (const auto& e : entries)
            p.type(e.keys).type("\n");
        p.type("n");
        // The 'x' has to come after the pause, or the information screen would end without the
        // snapshot that is looked up below.
        p.host.pause().type("x");
        p.type("q").run();
        EXPECT_EQ(p.status, 0) << c.name;
        EXPECT_EQ(p.host.pc().mode().number, c.config.start_mode) << c.name;
        for (const auto& e : entries) {
            bool shown = false;
            for (const screen_snapshot& s : p.host.snapshots()) {
                // In 40 columns the line goes on in row 9.
                std::string rows = s.chars(8, 1, s.columns) + s.chars(9, 1, s.columns);
                // The mode must match too, so a result counts only on a screen in the graphics
                // mode expected for this PC.
                shown = shown ||
                        (s.mode == c.graphics_mode && rows.find(e.result) != std::string::npos);
            }
            EXPECT_TRUE(shown) << c.name << ": " << e.keys;
        }
        const screen_snapshot& info = p.first([](const screen_snapshot& s) {
            return s.row_text(11).find("10$") != std::string::npos;
        });
        EXPECT_EQ(info.mode, c.graphics_mode) << c.name;
        EXPECT_TRUE(is_menu(p.last())) << c.name;
    }
}

} // namespace
