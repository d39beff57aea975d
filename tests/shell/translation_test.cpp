// The translation screen, run from the menu as a user would: prompts, result lines, rejected
// lines, the blanks over the input.
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "shell/translation.h"
#include "tests/shell/program_run.h"
#include "words/words.h"

namespace {

// What differs between the languages on an otherwise equal screen; the tests loop over these rows
// so that a change to one language's layout shows up.
struct language_case {
    const char* hotkey;
    const char* heading;
    int16_t hint_row;
    // How many blanks are written from row 7, column 39 over the echoed input once a line has been
    // read.
    int16_t input_blanks;
};

// The headings are padded to 35 characters, the width that is read back from column 24.
const language_case languages[] = {
    {"a", "  THE RESULT WILL BE IN ALBANIAN   ", 22, 39},
    {"e", "   THE RESULT WILL BE IN ENGLISH   ", 21, 11},
    {"f", "    THE RESULT WILL BE IN FRENCH   ", 21, 11},
    {"i", "   THE RESULT WILL BE IN ITALIAN   ", 21, 11},
};

// The screen after the program has read `lines` in the language of `hotkey` and waits for the
// next line.
program_run& translate(program_run& p, const char* hotkey, const std::string& lines) {
    // run() returns after the program has ended, because the script runs out at the next prompt.
    // The screen of that last wait is therefore read from p.last(), not from the PC, which is back
    // in its start mode.
    return p.type(hotkey).type(lines).run();
}

TEST(translation_screen, shows_its_prompts_in_each_language) {
    for (const language_case& l : languages) {
        program_run p;
        translate(p, l.hotkey, "7\n");
        const screen_snapshot& s = p.last();
        EXPECT_EQ(s.mode, 18);
        EXPECT_EQ(s.chars(2, 24, 35), l.heading) << l.hotkey;
        EXPECT_EQ(s.chars(5, 24, 35), "Which number you want to translate?");
        EXPECT_EQ(s.chars(6, 24, 35), "         MAX = 2147483647          ");
        EXPECT_EQ(s.chars(l.hint_row, 2, 38), "Press ENTER to return to initial menu!") << l.hotkey;
        // The hint must be missing from the row where the other layout puts it, so mixing up rows
        // 21 and 22 fails even if the hint is drawn twice.
        int16_t other_hint_row = l.hint_row == 22 ? 21 : 22;
        EXPECT_EQ(s.row_text(other_hint_row), "") << l.hotkey;
        EXPECT_EQ(s.chars(2, 1, 23), std::string(23, ' '));
        EXPECT_TRUE(s.cursor) << "the cursor shows where the next line echoes";
        EXPECT_EQ(s.position.row, 7);
        EXPECT_EQ(s.position.column, 39);
    }
}

// The start column is (79 - length) / 2 + 1 in whole numbers. "21 -> ventuno" has 13 characters:
// 66 / 2 + 1 = 34. A refused line is replaced by "0" before the arrow, while an accepted one is
// repeated as typed, with its leading zeros, sign or trailing letters. Ten characters still fit;
// eleven do not.
TEST(translation_screen, centres_a_short_result_on_row_8) {
    struct case_ {
        const char* hotkey;
        std::string line;
        std::string result;
        int16_t column; // where the result starts: centred in the first 79 columns
    } cases[] = {
        {"f", "1001", "1001 -> mille un", 32},
        {"e", "21", "21 -> twenty-one", 32},
        {"i", "21", "21 -> ventuno", 34},
        {"a", "21", "21 -> nj\x89zet e nj\x89", 31},
        {"e", "2147483647x", "0 -> ", 38}, // too long
        {"e", "2147483648", "0 -> ", 38},  // above the limit
        {"e", "3000000000", "0 -> ", 38},
        {"e", "00000000000", "0 -> ", 38}, // eleven zeros
        {"e", "0000000009", "0000000009 -> nine", 31},
        {"e", " 12", " 12 -> twelve", 34},
        {"e", "\t12", "12 -> twelve", 34}, // the line input does not take a tab
        {"e", "12abc", "12abc -> twelve", 33},
        {"e", "+12", "+12 -> twelve", 34},
        {"e", "abc", "abc -> ", 37},
        {"e", "-5", "-5 -> ", 37},
        {"e", "-999999999", "-999999999 -> ", 33},
        {"e", "0", "0 -> ", 38},
    };
    for (const case_& c : cases) {
        program_run p;
        translate(p, c.hotkey, c.line + "\n");
        const screen_snapshot& s = p.last();
        int16_t length = int16_t(c.result.size());
        int16_t column = c.column;
        EXPECT_EQ(s.chars(8, column, length), c.result) << c.line;
        // The cells on both sides must be blank up to the edges. For a result of 16 characters at
        // column 32 that is 31 cells before it and 81 - 32 - 16 = 33 after it, columns 48 to 80.
        EXPECT_EQ(s.chars(8, 1, int16_t(column - 1)), std::string(size_t(column - 1), ' '))
            << c.line;
        EXPECT_EQ(s.chars(8, int16_t(column + length), int16_t(81 - column - length)),
                  std::string(size_t(81 - column - length), ' '))
            << c.line;
        EXPECT_EQ(s.row_text(9), "") << c.line;
    }
}

// As text, 999999999 sorts after 2147483647 although it is the smaller number, so comparing
// characters without regard to the length would refuse it. Its words in full show that it was
// accepted.
TEST(translation_screen, nine_digits_are_never_compared_with_the_limit) {
    program_run p;
    translate(p, "e", "999999999\n");
    const screen_snapshot& s = p.last();
    EXPECT_EQ(s.chars(8, 2, 26), "999999999 -> nine hundred ");
}

TEST(translation_screen, the_empty_line_returns_to_the_menu) {
    program_run p;
    // The first line is translated and the second, empty one leaves the screen; row 12 is the
    // English entry of the menu.
    translate(p, "e", "5\n\n");
    EXPECT_TRUE(is_menu(p.last()));
    EXPECT_EQ(p.last().cell(12, 36).background, 0) << "English selected";
    EXPECT_EQ(p.status, 0);
}

TEST(translation_screen, an_empty_line_gives_the_arrow_alone_at_column_38) {
    // The empty line's result stays on the screen until the menu comes back; show it directly.
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    host.type("\n");
    // Called directly so that no menu follows and clears the result. The pause and the keyboard
    // peek after it give the host a moment to take the snapshot that last() returns.
    run_translation_screen(language_english);
    host.pause();
    keyboard_service(keyboard_peek);
    const screen_snapshot& s = host.last();
    // " -> " has 4 characters, so it starts at (79 - 4) / 2 + 1 = 38 with its blank and the dash
    // falls on column 39.
    EXPECT_EQ(s.chars(8, 37, 6), "  ->  ");
    EXPECT_EQ(s.cell(8, 39).character, '-');
    EXPECT_FALSE(s.cursor);
}

// Row 8 takes the first 77 characters from column 2, and row 9 the rest, centred while it is short
// enough. The lengths sit on the borders: 77 leaves no rest, 78 leaves one character, and 158
// leaves 81, one more than a row holds.
TEST(translation_screen, splits_a_long_result_after_77_characters) {
    struct case_ {
        const char* hotkey;
        int32_t value;
        words_text (*words)(int32_t);
        size_t length;       // of the result line
        int16_t rest_column; // of row 9: (156 - length) / 2, raised to 1
    } cases[] = {
        {"e", 531066030, english_words, 77, 0},    {"e", 810800092, english_words, 78, 39},
        {"e", 2147483647, english_words, 135, 10}, {"a", 1667667667, albanian_words, 155, 1},
        {"a", 1666667667, albanian_words, 156, 1}, {"a", 1666666667, albanian_words, 157, 1},
        {"a", 1666666666, albanian_words, 158, 1},
    };
    for (const case_& c : cases) {
        std::string number = std::to_string(c.value);
        std::string line = number + " -> " + c.words(c.value).chars;
        // The expected text comes from the words functions, so this guards the table: if a wording
        // changed, the case would no longer test the border it was chosen for.
        ASSERT_EQ(line.size(), c.length) << number;
        program_run p;
        translate(p, c.hotkey, number + "\n");
        const screen_snapshot& s = p.last();
        // Expected row 8: a blank in column 1, up to 77 characters, then blanks up to column 80.
        std::string row_8 = line.substr(0, 77);
        row_8.insert(row_8.begin(), ' ');
        row_8.resize(80, ' ');
        EXPECT_EQ(s.chars(8, 1, 80), row_8) << number;
        std::string rest = c.length > 77 ? line.substr(77) : "";
        // The rest is indented to its column and cut at 80. With 158 characters the rest is 81
        // from column 1, so row 9 is full and the last character lands in row 10.
        std::string row_9 =
            std::string(size_t(c.rest_column > 1 ? c.rest_column - 1 : 0), ' ') + rest;
        std::string row_10 = row_9.size() > 80 ? row_9.substr(80) : "";
        row_9 = row_9.substr(0, 80);
        row_9.resize(80, ' ');
        EXPECT_EQ(s.chars(9, 1, 80), row_9) << number;
        EXPECT_EQ(s.chars(10, 1, int16_t(row_10.size())), row_10) << number;
        EXPECT_EQ(s.chars(10, int16_t(row_10.size() + 1), 10), std::string(10, ' ')) << number;
    }
}

// The 42 digits fill row 7 from column 39 to column 80. English blanks 11 of them, columns 39 to
// 49, and leaves 31; Albanian blanks 39 and leaves 3.
TEST(translation_screen, blanks_its_own_width_over_the_echoed_input) {
    for (const language_case& l : languages) {
        program_run p;
        translate(p, l.hotkey, "123456789012345678901234567890123456789012\n");
        const screen_snapshot& s = p.last();
        EXPECT_EQ(s.chars(7, 39, l.input_blanks), std::string(l.input_blanks, ' ')) << l.hotkey;
        std::string kept = std::string("123456789012345678901234567890123456789012")
                               .substr(size_t(l.input_blanks));
        EXPECT_EQ(s.chars(7, int16_t(39 + l.input_blanks), int16_t(kept.size())), kept) << l.hotkey;
        EXPECT_EQ(s.chars(8, 38, 5), "0 -> ") << "too long";
    }
}

TEST(translation_screen, rows_8_and_9_are_blanked_before_every_result) {
    program_run p;
    // The first result has 135 characters and fills parts of both rows; "5 -> five" alone would
    // cover neither, so anything left over would be seen.
    translate(p, "e", "2147483647\n5\n");
    const screen_snapshot& s = p.last();
    EXPECT_EQ(s.row_text(8), std::string(35, ' ') + "5 -> five");
    EXPECT_EQ(s.row_text(9), "");
}

// A position past column 40 is not adjusted, the text simply wraps: of the 35 heading characters
// from column 24, 17 fit in row 2 and 18 go to row 3.
TEST(translation_screen, the_40_column_modes_use_the_same_places) {
    for (pc_config config : {pc_config{adapter_cga, 16, 3}, pc_config{adapter_mcga, 64, 3}}) {
        program_run p(config);
        translate(p, "e", "1\n");
        const screen_snapshot& s = p.last();
        EXPECT_EQ(s.columns, 40);
        EXPECT_EQ(s.chars(2, 24, 17), "   THE RESULT WIL") << "goes on in the next row";
        EXPECT_EQ(s.chars(3, 1, 18), "L BE IN ENGLISH   ");
        EXPECT_EQ(s.chars(8, 36, 5), "1 -> ");
        EXPECT_EQ(s.chars(9, 1, 4), "one ");
    }
}

// The unfinished "5" must not leave the program waiting for an Enter that cannot come: it ends
// with status 0 in the start mode.
TEST(translation_screen, the_end_of_the_input_ends_the_screen_as_an_empty_line) {
    program_run p;
    translate(p, "e", "5");
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.host.pc().mode().number, 3);
}

TEST(translation_screen, another_language_number_shows_nothing) {
    test_host host({adapter_vga, 256, 3});
    set_video_mode(18);
    // A line is ready, so a call that did open a screen would have input to read and would leave a
    // snapshot behind.
    host.type("5\n");
    for (int16_t language : {0, 5, -1})
        run_translation_screen(language);
    EXPECT_TRUE(host.snapshots().empty());
}

TEST(translation_screen, a_last_line_that_the_input_ends_is_shown_translated) {
    // No Enter: the end of the input ends the line, and the front end gets one more wait
    // to show what it did, and no more.
    program_run p;
    translate(p, "e", "12");
    const std::vector<screen_snapshot>& shots = p.host.snapshots();
    // Guards the size() - 2 below, which would wrap round with fewer than two snapshots.
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(shots[shots.size() - 2].row_text(8), "") << "the line typed, not yet read";
    EXPECT_NE(p.last().row_text(8).find("12 -> twelve"), std::string::npos) << p.last().text();
}

} // namespace
