// NUMWORDS.COM in DOSBox on four machines, started as DOSBox starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dos/dosbox_run.h"

namespace {

class on_each_machine : public ::testing::TestWithParam<machine> {};

TEST_P(on_each_machine, shows_the_menu_and_quits_with_status_0) {
    const machine& m = GetParam();
    dos_run run = run_in_dosbox(m, script().snapshot().type("q"));
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, m.start_mode) << run.log;
    EXPECT_EQ(s.chars(9, 35, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF") << s.dump();
    EXPECT_EQ(s.chars(10, 35, 12), "\xB3 Quit     \xB3") << s.dump();
    EXPECT_EQ(s.chars(15, 35, 12), "\xB3 iNfo     \xB3") << s.dump();
    EXPECT_EQ(s.chars(16, 35, 12), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9") << s.dump();
    // "Quit" selected: light grey on black; the others black on light grey.
    EXPECT_EQ(s.attributes[9 * 80 + 36] & 0x70, 0x00);
    EXPECT_EQ(s.attributes[10 * 80 + 36] & 0x70, 0x70);
}

TEST_P(on_each_machine, translates_in_each_language_inside_the_frame) {
    const machine& m = GetParam();
    struct case_ {
        const char* keys;
        const char* result;
    } cases[] = {
        {"a21\r", "zet e nj\x89"}, // in 40 columns the blanks over the input reach row 8
        {"e1001\r", "1001 -> one thousand, one"},
        {"f1001\r", "1001 -> mille un"},
        {"i1001\r", "1001 -> mileuno"},
    };
    for (const case_& c : cases) {
        dos_run run = run_in_dosbox(m, script().type(c.keys).snapshot().type("\rq"));
        EXPECT_EQ(run.status, 0) << c.keys << run.log;
        const dos_screen& s = run.screen;
        ASSERT_EQ(s.mode, m.graphics_mode) << c.keys << run.log;
        // Centred on row 8; in 40 columns the line goes on in row 9.
        std::string rows = s.chars(8, 1, s.columns) + s.chars(9, 1, s.columns);
        EXPECT_NE(rows.find(c.result), std::string::npos) << c.keys << "\n" << s.dump();
        EXPECT_NE(s.chars(5, 1, s.columns).find("Which number"), std::string::npos) << s.dump();
        for (auto [x, y] :
             {std::pair{0, 0}, {s.width - 1, 0}, {0, s.height - 1}, {s.width - 1, s.height - 1}})
            EXPECT_EQ(s.pixel(x, y), m.frame_index) << c.keys << " corner " << x << "," << y;
        EXPECT_EQ(s.pixel(s.width / 2, 0), m.frame_index) << "the top side";
        EXPECT_EQ(s.pixel(1, 1), 0) << "black inside";
        if (m.feed == feed_machine_vga) {
            // The first language entry's rotation through the DAC: index 2 shows table entry
            // 4, index 1 entry 17, and index 15 (DAC register 63) is white.
            auto dac = [&](int r) {
                return std::vector<int>{s.palette[3 * r], s.palette[3 * r + 1],
                                        s.palette[3 * r + 2]};
            };
            EXPECT_EQ(dac(2), (std::vector<int>{0, 16, 0}));
            EXPECT_EQ(dac(1), (std::vector<int>{16, 0, 16}));
            EXPECT_EQ(dac(63), (std::vector<int>{63, 63, 63}));
            EXPECT_EQ(dac(0), (std::vector<int>{0, 0, 0}));
        }
    }
}

TEST_P(on_each_machine, shows_the_information_screen_until_a_key) {
    const machine& m = GetParam();
    dos_run run = run_in_dosbox(m, script().type("n").snapshot().type("xq"));
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, m.graphics_mode) << run.log;
    // From column 20; in 40 columns each line goes on in the next row, where the next line
    // overwrites it.
    size_t shown = size_t(s.columns >= 63 ? 44 : s.columns - 19);
    EXPECT_EQ(s.chars(11, 20, int(shown)),
              std::string("you could send 10$ to the following address:").substr(0, shown))
        << s.dump();
    EXPECT_EQ(s.chars(17, 20, int(shown)),
              std::string("   For an eventual communication contact    ").substr(0, shown))
        << s.dump();
}

TEST(dosbox, escape_clears_the_line_and_control_characters_type_nothing) {
    struct case_ {
        const char* name;
        script keys;
        int16_t row;
        const char* shows; // at column 39 of the row, or from column 1 of row 8
    } cases[] = {
        {"the echo erased", script().type("e12\x1b").snapshot().type("\rq"), 7, "           "},
        {"then a new line",
         script()
             .type("e12\x1b"
                   "3\t\x01\r")
             .snapshot()
             .type("\rq"),
         8, "3 -> three"},
    };
    for (const case_& c : cases) {
        dos_run run = run_in_dosbox(machines[0], c.keys);
        EXPECT_EQ(run.status, 0) << c.name << run.log;
        const dos_screen& s = run.screen;
        ASSERT_EQ(s.mode, 18) << c.name << run.log;
        if (c.row == 7)
            EXPECT_EQ(s.chars(7, 39, 11), c.shows) << c.name << "\n" << s.dump();
        else
            EXPECT_NE(s.chars(8, 1, s.columns).find(c.shows), std::string::npos) << c.name << "\n"
                                                                                 << s.dump();
    }
}

TEST(dosbox, backspace_at_the_start_of_a_row_erases_the_end_of_the_row_above) {
    // 42 digits from column 39 fill row 7 to its end and the position goes on in row 8.
    dos_run run = run_in_dosbox(
        machines[0], script().type("e" + std::string(42, '1') + "\b").snapshot().type("\r\rq"));
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, 18) << run.log;
    EXPECT_EQ(s.chars(7, 78, 3), "11 ") << s.dump();
}

TEST(dosbox, reads_the_numbers_from_a_redirected_input_to_its_end) {
    // The file's line is translated; its end ends the screen as an empty line does, and the
    // menu comes back on "English".
    const std::string lines = "1001\r\n";
    dos_run run =
        run_in_dosbox(vga_machine, script().type("e").snapshot().type("q"), {.input = &lines});
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, 3) << run.log;
    EXPECT_EQ(s.chars(12, 35, 12), "\xB3 English  \xB3") << s.dump();
    EXPECT_EQ(s.attributes[11 * 80 + 36] & 0x70, 0x00) << "English selected";
}

// DOSBox emulates no processor before the 386: a build with the check's answer forced shows
// what the program does on one, before it touches the screen.
TEST(dosbox, refuses_a_processor_before_the_386) {
    dos_run run = run_in_dosbox(vga_machine, script(),
                                {.start = start_50_rows, .program = dos_helper_path("OLDCPU.COM")});
    EXPECT_EQ(run.status, 1) << run.log;
    EXPECT_EQ(run.output, "NUMWORDS needs a 386 or later processor.\r\n");
    EXPECT_EQ(int(run.state.mode), 3);
    EXPECT_EQ(int(run.state.rows), 50) << "the screen untouched";
}

// Given a block under 64 KB (a resident program holds the rest of the memory), the program
// says so before it uses its stack, which would lie past the block, and touches nothing. In
// 40 KB the image itself (over 40 KB) may not fit: then DOS refuses to load it, and the run
// goes on all the same.
TEST(dosbox, refuses_a_block_under_64_kb) {
    const std::string message = "NUMWORDS needs 64 KB of free memory.\r\n";
    struct case_ {
        int free_kb;
        int status;
        bool may_not_load;
    } cases[] = {{40, 1, true}, {44, 1, false}, {62, 1, false}, {70, 0, false}};
    for (const case_& c : cases) {
        dos_run run = run_in_dosbox(
            vga_machine, script().type("q"),
            {.start = start_50_rows, .resident = "HOLD.COM " + std::to_string(c.free_kb)});
        std::string when = std::to_string(c.free_kb) + " KB free";
        ASSERT_NE(run.status, -1) << when << ": the run did not end" << run.log;
        if (c.may_not_load && run.output.empty())
            continue; // not loaded
        EXPECT_EQ(run.status, c.status) << when << run.log;
        EXPECT_EQ(run.output, c.status == 1 ? message : "") << when;
    }
}

// A line end on the last row scrolls the text up by one whole cell row: each character lands
// on its cell's pixels, where the font finds it again.
TEST_P(on_each_machine, scrolls_text_by_whole_cells) {
    const machine& m = GetParam();
    dos_run run =
        run_in_dosbox(m, script().snapshot().type("x"), {.program = dos_helper_path("SCROLL.COM")});
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, m.graphics_mode) << run.log;
    EXPECT_EQ(s.chars(s.rows - 2, 1, 3), "ABC") << s.dump();
    EXPECT_EQ(s.chars(s.rows - 1, 1, 3), "XYZ") << s.dump();
    EXPECT_EQ(s.chars(s.rows, 1, 3), "   ") << s.dump();
}

INSTANTIATE_TEST_SUITE_P(dosbox, on_each_machine, ::testing::ValuesIn(machines),
                         [](const ::testing::TestParamInfo<machine>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
