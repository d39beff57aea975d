// NUMWORDS.COM started from the states DOS users really have, and ended in every way DOS
// programs end: the menu in the start mode's own cells, the PC given back as it was found.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/dos/start_state.h"

namespace {

const start_state text_starts[] = {
    {"svga_s3_132_columns", &svga_s3_machine, start_132_columns, 0x55, 132, 25},
    {"vgaonly_50_rows", &vga_machine, start_50_rows, 3, 80, 50},
    {"vgaonly_mode_7", &vga_machine, start_monochrome_text, 7, 80, 25},
    {"ega_mode_7", &ega_machine, start_monochrome_text, 7, 80, 25},
};

// The menu's box: 12 columns and 8 rows around the centre of the screen's cells, Quit selected
// with `pointer` before it.
void expect_menu_box(const dos_screen& s, char pointer) {
    int top = s.rows / 2 - 3, left = s.columns / 2 - 5;
    std::string quit = std::string("\xB3") + pointer + "Quit     \xB3";
    const char* lines[] = {
        "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
        quit.c_str(),
        "\xB3 Albanian \xB3",
        "\xB3 English  \xB3",
        "\xB3 French   \xB3",
        "\xB3 Italian  \xB3",
        "\xB3 iNfo     \xB3",
        "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(s.chars(top + i, left, 12), lines[i]) << "box row " << i << "\n" << s.dump();
}

void expect_whole_menu(const dos_screen& s, const start_state& start) {
    ASSERT_EQ(s.mode, start.mode) << s.dump();
    ASSERT_EQ(s.columns, start.columns) << s.dump();
    ASSERT_EQ(s.rows, start.rows) << s.dump();
    expect_menu_box(s, ' ');
}

class from_a_text_start : public ::testing::TestWithParam<start_state> {};

TEST_P(from_a_text_start, draws_the_menu_whole_in_the_start_cells_and_quits_into_them) {
    const start_state& start = GetParam();
    machine_state before = state_after_start(start);
    ASSERT_EQ(int(before.mode), start.mode) << "START.COM did not set the start state";
    ASSERT_EQ(int(before.rows), start.rows);

    // The first menu, and the second after a translation screen.
    dos_run first = run_in_dosbox(*start.pc, script().snapshot().type("q"), {.start = start.start});
    EXPECT_EQ(first.status, 0) << first.log;
    expect_whole_menu(first.screen, start);
    expect_state(first.state, before, "after Quit");

    dos_run second = run_in_dosbox(*start.pc, script().type("e12\r\r").snapshot().type("q"),
                                   {.start = start.start});
    EXPECT_EQ(second.status, 0) << second.log;
    expect_whole_menu(second.screen, start);
    size_t english =
        size_t(start.rows / 2 - 1) * size_t(start.columns) + size_t(start.columns / 2 - 4);
    if (english < second.screen.attributes.size()) {
        EXPECT_EQ(second.screen.attributes[english] & 0x70, 0x00) << "English selected";
    }
    expect_state(second.state, before, "after Quit");
}

INSTANTIATE_TEST_SUITE_P(dosbox, from_a_text_start, ::testing::ValuesIn(text_starts),
                         [](const ::testing::TestParamInfo<start_state>& info) {
                             return std::string(info.param.name);
                         });

TEST(dosbox, cga_started_in_mode_6_shows_the_menu_there_and_quits_into_it) {
    const start_state start{"cga_mode_6", &cga_machine, start_cga_graphics, 6, 80, 25};
    machine_state before = state_after_start(start);
    ASSERT_EQ(int(before.mode), 6);
    dos_run run = run_in_dosbox(cga_machine, script().type("e\r").snapshot().type("q"),
                                {.start = start.start});
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, 6) << run.log;
    EXPECT_EQ(s.chars(9, 35, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF") << s.dump();
    EXPECT_EQ(s.chars(16, 35, 12), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9") << s.dump();
    expect_state(run.state, before, "after Quit");
}

// Settings made in the start mode after it was entered, which entering it again undoes: the
// program gives them back at Quit, Ctrl+C and Ctrl+Break.
const start_state changed_starts[] = {
    // Intense backgrounds, DAC register 7, palette register 1, border 5.
    {"vgaonly_changed", &vga_machine, "0003 1003 1010:0007:1030:2000 1000:3F01 1001:0500", 3, 80,
     25},
    {"svga_s3_changed", &svga_s3_machine, "0003 1003 1010:0007:1030:2000 1000:3F01 1001:0500", 3,
     80, 25},
    {"vgaonly_8x14_font", &vga_machine, "0003 1111", 3, 80, 28},
    {"vgaonly_graphics_dac", &vga_machine, "0012 1010:0001:3F3F:3F00", 18, 80, 30},
    {"cga_border", &cga_machine, "0003 0B00:0004", 3, 80, 25},
};

class from_a_changed_start : public ::testing::TestWithParam<start_state> {};

TEST_P(from_a_changed_start, gives_every_setting_back_on_every_way_out) {
    const start_state& start = GetParam();
    machine_state before = state_after_start(start);
    ASSERT_EQ(int(before.mode), start.mode) << "START.COM did not set the start state";
    struct case_ {
        const char* name;
        script keys;
        int status;
    } cases[] = {
        {"Quit", script().type("e12\r\rq"), 0},
        {"Ctrl+C in the menu", script().key(0x2E03), break_status},
        {"Ctrl+Break in the input", script().type("e12").press_ctrl_break(), break_status},
    };
    for (const case_& c : cases) {
        dos_run run = run_in_dosbox(*start.pc, c.keys, {.start = start.start});
        EXPECT_EQ(run.status, c.status) << c.name << run.log;
        expect_state(run.state, before, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(dosbox, from_a_changed_start, ::testing::ValuesIn(changed_starts),
                         [](const ::testing::TestParamInfo<start_state>& info) {
                             return std::string(info.param.name);
                         });

// Started in a graphics mode, the menu is drawn there, and it must be read: every box row
// in lit pixels, and on the VGA in colours that stand out from the background's.
struct graphics_start {
    const char* name;
    const machine* pc;
    const char* start;
    int mode;
    int columns;
};

void PrintTo(const graphics_start& s, std::ostream* out) {
    *out << s.name;
}

const graphics_start graphics_starts[] = {
    {"cga_mode_4", &cga_machine, "0004", 4, 40},
    {"cga_mode_6", &cga_machine, "0006", 6, 80},
    {"ega_mode_13", &ega_machine, "000D", 13, 40},
    {"ega_mode_16", &ega_machine, "0010", 16, 80},
    {"vgaonly_mode_4", &vga_machine, "0004", 4, 40},
    {"vgaonly_mode_5", &vga_machine, "0005", 5, 40},
    {"vgaonly_mode_13", &vga_machine, "000D", 13, 40},
    {"vgaonly_mode_14", &vga_machine, "000E", 14, 80},
    {"vgaonly_mode_16", &vga_machine, "0010", 16, 80},
    {"vgaonly_mode_18", &vga_machine, "0012", 18, 80},
    {"vgaonly_mode_19", &vga_machine, "0013", 19, 40},
};

class from_a_graphics_start : public ::testing::TestWithParam<graphics_start> {};

TEST_P(from_a_graphics_start, shows_a_menu_that_can_be_read) {
    const graphics_start& start = GetParam();
    dos_run run = run_in_dosbox(*start.pc, script().snapshot().type("q"), {.start = start.start});
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, start.mode) << run.log;
    ASSERT_EQ(s.columns, start.columns) << s.dump();
    int top = s.rows / 2 - 3, left = s.columns / 2 - 5;
    expect_menu_box(s, '\x10'); // the selection's pointer
    if (start.pc->feed != feed_machine_vga)
        return;
    // What each pixel value of the box shows against what the background shows.
    auto shown = [&](uint8_t value) {
        int r = s.mode == 19 ? value : s.attribute_registers[value & s.attribute_registers[16]];
        return std::vector<int>{s.palette[3 * r], s.palette[3 * r + 1], s.palette[3 * r + 2]};
    };
    std::vector<int> background = shown(0);
    int cell_height = s.height / s.rows, cell_width = s.width / s.columns;
    for (int y = (top - 1) * cell_height; y < (top + 7) * cell_height; ++y)
        for (int x = (left - 1) * cell_width; x < (left + 11) * cell_width; ++x) {
            if (s.pixel(x, y) == 0)
                continue;
            std::vector<int> lit = shown(s.pixel(x, y));
            int contrast = 0;
            for (int k = 0; k < 3; ++k)
                contrast += abs(lit[size_t(k)] - background[size_t(k)]);
            ASSERT_GE(contrast, 42) << "pixel " << x << "," << y << " value " << int(s.pixel(x, y));
        }
}

INSTANTIATE_TEST_SUITE_P(dosbox, from_a_graphics_start, ::testing::ValuesIn(graphics_starts),
                         [](const ::testing::TestParamInfo<graphics_start>& info) {
                             return std::string(info.param.name);
                         });

// Started in mode 7, a VGA or an EGA uses mode 15, where the text's pixels must be lit and
// shown lit by the card's palette registers.
TEST(dosbox, mode_15_text_is_lit_and_shown_lit) {
    for (const machine* pc : {&vga_machine, &ega_machine}) {
        dos_run run = run_in_dosbox(*pc, script().type("e12\r").snapshot().type("\rq"),
                                    {.start = start_monochrome_text});
        EXPECT_EQ(run.status, 0) << pc->name << run.log;
        const dos_screen& s = run.screen;
        ASSERT_EQ(s.mode, 15) << pc->name << run.log;
        std::string row = s.chars(8, 1, 80);
        EXPECT_NE(row.find("12 -> twelve"), std::string::npos) << pc->name << "\n" << s.dump();
        if (pc->feed != feed_machine_vga)
            continue;
        // What a pixel value shows: the palette register of its enabled planes, then the DAC.
        auto shown = [&](uint8_t value) {
            uint8_t r = s.attribute_registers[value & s.attribute_registers[16]];
            return std::vector<int>{s.palette[3 * r], s.palette[3 * r + 1], s.palette[3 * r + 2]};
        };
        // The first lit pixel of the result line's "1".
        int column = int(row.find("12 -> ")), found = -1;
        for (int y = 7 * 14; y < 8 * 14 && found < 0; ++y)
            for (int x = column * 8; x < column * 8 + 8 && found < 0; ++x)
                if (s.pixel(x, y) != 0)
                    found = s.pixel(x, y);
        ASSERT_GT(found, 0);
        EXPECT_EQ(shown(uint8_t(found)), (std::vector<int>{63, 63, 63})) << "text pixel " << found;
        EXPECT_EQ(shown(s.pixel(0, 0)), (std::vector<int>{63, 63, 63})) << "the frame";
        EXPECT_EQ(shown(0), (std::vector<int>{0, 0, 0})) << "the background";
    }
}

TEST(dosbox, cga_keeps_the_intensity_of_its_colour_select) {
    dos_run run = run_in_dosbox(cga_machine, script().type("e12\r").snapshot().type("\rq"));
    EXPECT_EQ(run.status, 0) << run.log;
    ASSERT_EQ(run.screen.mode, 4) << run.log;
    // Palette 1 (bit 5) in high intensity (bit 4), background black: white text and frame.
    EXPECT_EQ(int(run.screen.color_select), 0x30);
}

// While a line is read in a graphics mode a blinking underline marks where the next character
// goes; it is gone once the line is read.
TEST(dosbox, graphics_line_input_shows_a_cursor) {
    dos_run typing = run_in_dosbox(vga_machine, script().type("e12").snapshot(1).type("\r\rq"));
    EXPECT_EQ(typing.status, 0) << typing.log;
    const dos_screen& s = typing.screen;
    ASSERT_EQ(s.mode, 18) << typing.log;
    // Row 7, column 41, after "12" typed from column 39: cells of 8 x 16.
    auto lit_in_line = [&](int y, int column) {
        int lit = 0;
        for (int x = (column - 1) * 8; x < column * 8; ++x)
            lit += s.pixel(x, y) == 15;
        return lit;
    };
    EXPECT_EQ(lit_in_line(6 * 16 + 14, 41), 8) << "the underline";
    EXPECT_EQ(lit_in_line(6 * 16 + 2, 41), 0) << "only the underline";
    EXPECT_EQ(lit_in_line(6 * 16 + 14, 42), 0) << "one cell";

    dos_run read = run_in_dosbox(vga_machine, script().type("e12\r").snapshot().type("\rq"));
    const dos_screen& after = read.screen;
    ASSERT_EQ(after.mode, 18) << read.log;
    for (int column = 39; column <= 43; ++column)
        for (int y = 6 * 16; y < 7 * 16; ++y)
            for (int x = (column - 1) * 8; x < column * 8; ++x)
                ASSERT_EQ(after.pixel(x, y), 0) << "left at column " << column;
}

// Ctrl+C and Ctrl+Break end the program from the menu and from the number input, with the
// start state given back.
TEST(dosbox, a_break_ends_the_run_in_the_start_state) {
    const start_state start{"vgaonly_50_rows", &vga_machine, start_50_rows, 3, 80, 50};
    machine_state before = state_after_start(start);
    struct case_ {
        const char* name;
        script keys;
    } cases[] = {
        {"Ctrl+C in the input", script().type("e12").key(0x2E03)},
        {"Ctrl+Break in the input", script().type("e12").press_ctrl_break()},
        {"Ctrl+C in the menu", script().key(0x2E03)},
        {"Ctrl+Break on the information screen", script().type("n").press_ctrl_break()},
    };
    for (const case_& c : cases) {
        dos_run run = run_in_dosbox(vga_machine, c.keys, {.start = start.start});
        EXPECT_EQ(run.status, break_status) << c.name << run.log;
        expect_state(run.state, before, c.name);
    }
}

// A Ctrl+Break is never lost, however soon it comes: pressed at each timer tick after a
// language is picked (while the graphics screen is set up) and after the Enter of a number
// (while its result is drawn), it ends the program in the state it started from. One run a
// case, so that they run side by side.
struct break_window {
    const char* name;
    const char* keys;
};
void PrintTo(const break_window& w, std::ostream* out) {
    *out << w.name;
}
const break_window break_windows[] = {{"language", "e"}, {"enter", "e12\r"}};
const machine break_machines[] = {vga_machine, svga_s3_machine, ega_machine, cga_machine,
                                  hercules_machine};

// The machine, the window and the tick of the break.
using break_case = std::tuple<machine, break_window, uint16_t>;

class a_break_at_any_tick : public ::testing::TestWithParam<break_case> {};

TEST_P(a_break_at_any_tick, ends_the_run) {
    const auto& [m, window, tick] = GetParam();
    script keys = script().type(window.keys);
    keys.steps.push_back({break_word, tick});
    dos_run run = run_in_dosbox(m, keys, {.note_start = true});
    std::string when = std::string("after the ") + window.name + ", tick " + std::to_string(tick);
    EXPECT_EQ(run.status, break_status) << when << run.log;
    ASSERT_EQ(std::string(run.start.magic, 4), "NWST") << "no start state noted" << run.log;
    expect_state(run.state, run.start, when.c_str());
}

// vgaonly_language_tick_0, ...
std::string break_case_name(const ::testing::TestParamInfo<break_case>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
           "_tick_" + std::to_string(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(dosbox, a_break_at_any_tick,
                         ::testing::Combine(::testing::ValuesIn(break_machines),
                                            ::testing::ValuesIn(break_windows),
                                            ::testing::Range(uint16_t(0), uint16_t(5))),
                         break_case_name);

} // namespace
