// The screen's text as the program's lines: what a 40-column screen wraps reads as one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/emulated/screen_text.h"
#include "platform/front_ends/web/screen_lines.h"
#include "platform/video.h"

namespace {

// Writes text on an emulated pc_machine and checks what screen_lines and selected_text read back
// from it. A test sets a mode, places the cursor and writes; the functions under test get nothing
// but the machine. The text from screen_lines has one line for each screen row, and a row whose
// text was joined to the row above leaves an empty line, so line numbers still match rows.
// selected_text finds a menu item by its colours on a text screen, and gives an empty string when
// no item is reversed or the screen is in a graphics mode.
struct written {
    int16_t row;
    int16_t column;
    const char* text;
};

// Keeps only what a newline ends: "a\nb\n" gives two lines, "a\nb" just "a". The row count checked
// below therefore also needs a newline after the last row.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::string spaces(size_t n) {
    return std::string(n, ' ');
}

TEST(screen_lines, joins_what_a_row_wraps) {
    struct case_ {
        const char* what;
        int16_t adapter;
        int16_t mode;
        std::vector<written> writes;
        std::vector<std::pair<size_t, std::string>> lines; // 1-based row: its line
    } cases[] = {
        {"a title past the 40th column",
         adapter_cga,
         video_mode_cga_graphics,
         {{1, 27, "THE RESULT WILL BE IN ITALIAN"}},
         {{1, spaces(26) + "THE RESULT WILL BE IN ITALIAN"}, {2, ""}}},
        {"a break just after a blank, and a line that starts on the row where one ended",
         adapter_cga,
         video_mode_cga_graphics,
         {{4, 24, "Which number you want to translate?"}, {5, 33, "MAX = 2147483647"}},
         {{4, spaces(23) + "Which number you want to translate?"},
          {5, spaces(32) + "MAX = 2147483647"},
          {6, ""}}},
        {"a line over three rows",
         adapter_mcga,
         video_mode_vga_256_colors,
         {{10, 1,
           "dy miliarde e njeqind e dyzet e shtate milione e katerqind e tetedhjete e tre "
           "mije e gjashtedhjete"}},
         {{10, "dy miliarde e njeqind e dyzet e shtate milione e katerqind e tetedhjete e tre "
               "mije e gjashtedhjete"},
          {11, ""},
          {12, ""}}},
        {"rows that end short stay apart",
         adapter_cga,
         video_mode_cga_graphics,
         {{7, 1, "short"}, {8, 1, "next"}},
         {{7, "short"}, {8, "next"}}},
        {"a full row above a row that starts blank",
         adapter_cga,
         video_mode_cga_graphics,
         {{7, 31, "ends here!"}, {8, 5, "apart"}},
         {{7, spaces(30) + "ends here!"}, {8, spaces(4) + "apart"}}},
        {"80 columns of text",
         adapter_vga,
         video_mode_text_80,
         {{3, 71, "0123456789ABC"}, {6, 76, "ends "}, {7, 1, "new"}},
         {{3, spaces(70) + "0123456789ABC"}, {4, ""}, {6, spaces(75) + "ends"}, {7, "new"}}},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        pc_machine pc({c.adapter, 256, video_mode_text_80});
        pc.set_mode(c.mode);
        for (const written& w : c.writes) {
            pc.set_position(w.row, w.column);
            pc.write_text(w.text);
        }
        std::vector<std::string> lines = lines_of(screen_lines(pc));
        // A wrong row count must end the test here, since the loop below indexes lines by row.
        ASSERT_EQ(lines.size(), size_t(pc.mode().rows));
        for (const auto& [row, line] : c.lines)
            EXPECT_EQ(lines[row - 1], line) << "row " << row;
    }
}

// The first text ends at column 54 of 80, so no row runs into the next and both readings must
// agree.
TEST(screen_lines, are_the_rows_when_nothing_wraps) {
    pc_machine pc({adapter_vga, 256, video_mode_text_80});
    pc.set_mode(video_mode_vga_480_lines);
    pc.set_position(3, 20);
    pc.write_text("Which number you want to translate?");
    pc.set_position(30, 1);
    pc.write_text(" Press ENTER");
    EXPECT_EQ(screen_lines(pc), screen_text(pc));
}

// A menu as the program draws it: items black on grey in a grey box, the chosen one in reverse.
TEST(selected_text, is_the_item_told_by_its_colours) {
    struct case_ {
        const char* what;
        int selected; // the item in reverse, -1 for none
        const char* said;
    } cases[] = {
        {"the first item", 0, "Quit"},
        {"an item inside", 2, "English"},
        {"the last item", 3, "iNfo"},
        {"none", -1, ""},
    };
    // Each item is padded to nine cells, so the reversed one is a full bar; selected_text must
    // drop the blanks on both sides.
    const char* items[] = {" Quit    ", " Albanian", " English ", " iNfo    "};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        pc_machine pc({adapter_vga, 256, video_mode_text_80});
        pc.set_background(1);
        pc.clear();
        for (int i = 0; i < 4; ++i) {
            pc.set_position(int16_t(10 + i), 35);
            pc.set_text_color(0);
            pc.set_background(7);
            pc.write_text("\xb3");
            bool chosen = i == c.selected;
            pc.set_text_color(chosen ? 7 : 0);
            pc.set_background(chosen ? 0 : 7);
            pc.write_text(items[i]);
            // The box's colours return before the right border is drawn, or the border would share
            // the chosen item's colours.
            pc.set_text_color(0);
            pc.set_background(7);
            pc.write_text("\xb3");
        }
        EXPECT_EQ(selected_text(pc), c.said);
    }
}

TEST(selected_text, is_nothing_on_a_graphics_screen) {
    pc_machine pc({adapter_vga, 256, video_mode_text_80});
    pc.set_mode(video_mode_vga_480_lines);
    pc.set_position(3, 20);
    pc.set_background(4);
    pc.write_text("Which number you want to translate?");
    EXPECT_EQ(selected_text(pc), "");
}

} // namespace
