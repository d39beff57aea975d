// The start mode as both backends keep it: a mode of the program's table, or one found in
// force at start that the program never enters itself.
#include "platform/common/screen_state.h"

#include <gtest/gtest.h>

namespace {

TEST(screen_state, start_video_mode_enters_the_mode_found_at_start) {
    struct case_ {
        const char* name;
        int16_t adapter;
        pc_mode found;
        int16_t columns, rows; // of the start mode, as entering it gives them
        bool from_the_table;
    } cases[] = {
        {"colour text", adapter_vga, *find_pc_mode(video_mode_text_80), 80, 25, true},
        {"a card's 132 columns", adapter_vga, pc_mode{0x55, 0, 0, 16, 4, 132, 25, false}, 132, 25,
         false},
        {"the CGA's two colours", adapter_cga, *find_other_graphics_mode(6), 80, 25, false},
        // Mode 8 of the table is the Hercules card's graphics, which a CGA cannot show.
        {"the Tandy's 160 x 200", adapter_cga, *find_other_graphics_mode(8), 20, 25, false},
        {"the Tandy's 640 x 200", adapter_cga, *find_other_graphics_mode(10), 80, 25, false},
    };
    for (const case_& c : cases) {
        screen_state s{};
        s.start_in(c.adapter, 256, c.found);
        const pc_mode* m = s.mode_to_enter(start_video_mode);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->number, c.found.number) << c.name;
        EXPECT_EQ(m == find_pc_mode(c.found.number), c.from_the_table) << c.name;
        EXPECT_EQ(s.mode, m) << c.name;
        EXPECT_EQ(s.columns, c.columns) << c.name;
        EXPECT_EQ(s.rows, c.rows) << c.name;
        EXPECT_EQ(s.graphics(), c.found.width > 0) << c.name;
        EXPECT_EQ(s.mode->width, c.found.width) << c.name;
        // Another mode and back.
        const pc_mode* other = s.mode_to_enter(c.adapter == adapter_cga ? video_mode_cga_graphics
                                                                        : video_mode_vga_480_lines);
        ASSERT_NE(other, nullptr) << c.name;
        s.enter(*other);
        s.enter(*s.mode_to_enter(start_video_mode));
        EXPECT_EQ(s.mode->number, c.found.number) << c.name;
        EXPECT_EQ(s.columns, c.columns) << c.name;
    }
}

TEST(screen_state, a_table_start_mode_the_adapter_cannot_show_gives_its_own_text_mode) {
    screen_state s{};
    s.start(adapter_hercules, 64, video_mode_text_80);
    EXPECT_EQ(s.start_mode, video_mode_text_mono);
}

TEST(screen_state, step_back_goes_onto_the_cell_before_the_position) {
    struct case_ {
        text_position from, to;
    } cases[] = {
        {{7, 50}, {7, 49}},
        {{8, 1}, {7, 80}}, // a wrapped echo goes back to the end of the row above
        {{1, 1}, {1, 1}},
    };
    for (const case_& c : cases) {
        screen_state s{};
        s.start(adapter_vga, 256, video_mode_text_80);
        s.enter(*s.mode_to_enter(video_mode_vga_480_lines));
        s.set_position(c.from.row, c.from.column);
        s.step_back();
        EXPECT_EQ(s.position.row, c.to.row) << c.from.row << "," << c.from.column;
        EXPECT_EQ(s.position.column, c.to.column) << c.from.row << "," << c.from.column;
    }
}

} // namespace
