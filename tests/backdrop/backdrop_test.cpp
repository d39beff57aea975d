// The drawing state, colour table, palette rotation and frame, in each graphics mode.
#include <gtest/gtest.h>

#include <stdint.h>

#include <vector>

#include "backdrop/drawing_state.h"
#include "backdrop/frame.h"
#include "platform/front_ends/test_host/test_host.h"

namespace {

// Each test puts an emulated PC into a video mode, lets the backdrop code set itself up there,
// then compares the drawing state, palette or pixels with values worked out here. The drawing
// state and colour table are globals that outlive a mode change, while the palette belongs to the
// machine. Several tests therefore enter a mode twice on one host, to see what is carried over and
// what is built again.
constexpr int32_t white = 0x3F3F3F;

// Red sits in the lowest byte and blue in the third, so rgb(60, 24, 0) is 0x00183C. Components run
// from 0 to 63, which makes white 0x3F3F3F.
constexpr int32_t rgb(int32_t red, int32_t green, int32_t blue) {
    return blue << 16 | green << 8 | red;
}

// A PC in `mode`, its backdrop set up as on a language entry.
struct backdrop : ::testing::Test {
    // Empty until enter() or the test itself makes a host, so palette() must not be called before
    // that.
    std::unique_ptr<test_host> host;

    // The drawing state is shared by the tests of one process; without this restart the rotation
    // cursors would begin where the test before left them.
    void SetUp() override { start_drawing_state(); }

    // `start` is the mode the PC is in before `mode` is set; the monochrome cases pass 7 in place
    // of the default 3.
    int16_t enter(int16_t adapter, int16_t memory, int16_t mode, int16_t start = 3) {
        host = std::make_unique<test_host>(pc_config{adapter, memory, start});
        return enter_again(mode);
    }
    // Keeps the host and the drawing state, so it acts as a further entry in the same run: the
    // cursors go on from where they stand. Returns what init_drawing_state gives, 1 when the
    // set-up succeeded and 0 when it stopped.
    int16_t enter_again(int16_t mode) {
        EXPECT_NE(set_video_mode(mode), 0) << mode;
        video_config config;
        return init_drawing_state(get_video_config(config));
    }
    int32_t palette(int16_t index) { return host->pc().palette(index); }
};

TEST_F(backdrop, mode_14_has_eight_colours_their_light_twins_and_white) {
    EXPECT_EQ(enter(adapter_ega, 64, 14), 1);
    // In an entry's index, bit 0 adds red, bit 1 green and bit 2 blue, at strength 32 in the first
    // half and 48 in the second. Entry 5 is red and blue at 32, and entry 13 the same at 48. The
    // last entry breaks the pattern with full white.
    const int32_t expected[16] = {
        rgb(0, 0, 0),  rgb(32, 0, 0),  rgb(0, 32, 0),  rgb(32, 32, 0),
        rgb(0, 0, 32), rgb(32, 0, 32), rgb(0, 32, 32), rgb(32, 32, 32),
        rgb(0, 0, 0),  rgb(48, 0, 0),  rgb(0, 48, 0),  rgb(48, 48, 0),
        rgb(0, 0, 48), rgb(48, 0, 48), rgb(0, 48, 48), rgb(63, 63, 63),
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(color_table[i], expected[i]) << i;
    EXPECT_EQ(drawing_state.table_length, 16);
    EXPECT_EQ(drawing_state.color_count, 16);
}

TEST_F(backdrop, each_mode_has_its_table_and_colour_count) {
    struct case_ {
        int16_t adapter, memory, start, mode, table_length, color_count, can_remap;
    } cases[] = {
        {adapter_cga, 16, 3, 4, 16, 4, 0},
        {adapter_olivetti_cga, 16, 3, 4, 16, 4, 0},
        {adapter_hercules, 64, 7, 8, 0, 2, 0},
        {adapter_ega, 64, 3, 14, 16, 16, 1},
        {adapter_vga, 256, 7, 15, 0, 2, 1},
        {adapter_ega, 256, 3, 16, 64, 16, 1},
        {adapter_olivetti_ega, 256, 3, 16, 64, 16, 1},
        {adapter_vga, 256, 3, 18, 64, 16, 1},
        {adapter_mcga, 64, 3, 19, 125, 125, 1},
    };
    for (const case_& c : cases) {
        // Every case starts a new run, since the checks on the cursor below expect its starting
        // value.
        start_drawing_state();
        EXPECT_EQ(enter(c.adapter, c.memory, c.mode, c.start), 1) << c.mode;
        EXPECT_EQ(drawing_state.table_length, c.table_length) << c.mode;
        EXPECT_EQ(drawing_state.color_count, c.color_count) << c.mode;
        EXPECT_EQ(drawing_state.can_remap, c.can_remap) << c.adapter;
        // The pen is the last index of the mode: 3 with 4 colours, 124 with 125.
        EXPECT_EQ(drawing_state.pen_color, c.color_count - 1) << c.mode;
        EXPECT_EQ(host->pc().drawing_color(), c.color_count - 1) << c.mode;
        EXPECT_EQ(drawing_state.fill_control, rectangle_outline);
        EXPECT_EQ(drawing_state.half_height, 500.0);
        // The half width is the half height times the aspect: 500 * 1.39 = 695.
        EXPECT_EQ(drawing_state.half_width, 695.0);
        EXPECT_EQ(drawing_state.config_mode, c.mode);
        if (c.table_length > 0) {
            EXPECT_EQ(color_table[c.table_length - 1], white) << c.mode;
        } else {
            EXPECT_EQ(drawing_state.table_cursor, 1) << "no rotation in mode " << c.mode;
        }
    }
}

// An entry writes 14 palette indexes in a row, wrapping within 1 to 14. The first one starts at
// index 2 with table entry 4 and reaches index 1 last, with table entry 17. The second starts at
// index 2 again, but with table entry 5.
TEST_F(backdrop, mode_18_rotates_one_table_entry_further_at_every_entry) {
    enter(adapter_vga, 256, 18);
    for (int16_t index = 2; index <= 14; ++index)
        EXPECT_EQ(palette(index), color_table[index + 2]) << index;
    EXPECT_EQ(palette(1), color_table[17]);
    // Indexes 0 and 15 lie outside the rotation, so the background stays black and the pen white.
    EXPECT_EQ(palette(15), white);
    EXPECT_EQ(palette(0), 0);

    enter_again(18);
    for (int16_t index = 2; index <= 14; ++index)
        EXPECT_EQ(palette(index), color_table[index + 3]) << index;
    EXPECT_EQ(palette(1), color_table[18]);
}

// With 125 colours the 14 indexes written are a small part of the palette, so each entry moves on
// to the next stretch: 2 to 15 at first, then 16 to 29.
TEST_F(backdrop, mode_19_turns_the_text_colour_orange_at_the_first_entry_only) {
    enter(adapter_mcga, 64, 19);
    for (int16_t index = 2; index <= 15; ++index)
        EXPECT_EQ(palette(index), color_table[index + 2]) << index;
    EXPECT_EQ(palette(15), rgb(60, 24, 0));
    EXPECT_EQ(palette(124), white);

    // Setting the mode brings the default palette back, so what the first entry wrote to 2 to 15
    // is gone. The second writes table entries 5 to 18 to indexes 16 to 29.
    enter_again(19);
    for (int16_t index = 16; index <= 29; ++index)
        EXPECT_EQ(palette(index), color_table[index - 11]) << index;
    EXPECT_EQ(palette(15), white) << "the default palette's colour";
    EXPECT_EQ(palette(2), 0x002A00) << "the default palette's colour";
}

TEST_F(backdrop, a_fixed_palette_keeps_its_colours) {
    enter(adapter_cga, 16, 4);
    EXPECT_EQ(drawing_state.table_cursor, 1) << "not rotated";
    EXPECT_EQ(remap_palette(3, white), -1) << "the CGA refuses";
    // A second machine that enters mode 4 without the backdrop shows the palette to expect. The
    // comparison comes after the refused remap, so it also shows that the refusal left index 3
    // alone.
    test_host fresh({adapter_cga, 16, 3});
    set_video_mode(4);
    for (int16_t index = 0; index < 4; ++index)
        EXPECT_EQ(palette(index), fresh.pc().palette(index)) << index;
}

TEST_F(backdrop, modes_8_and_15_make_index_1_white_without_a_table) {
    enter(adapter_vga, 256, 15, 7);
    EXPECT_EQ(palette(1), white);
    // Two colours leave index 1 as the last one, so the pen draws in the white set there.
    EXPECT_EQ(drawing_state.pen_color, 1);
    EXPECT_EQ(drawing_state.table_cursor, 1);
    EXPECT_EQ(drawing_state.palette_cursor, 1);
}

TEST_F(backdrop, rotation_goes_on_unchanged_past_32767_entries) {
    // Starting close to the top, a cursor that overflowed would pick negative indexes.
    for (int16_t mode : {18, 19}) {
        start_drawing_state();
        int16_t adapter = mode == 18 ? adapter_vga : adapter_mcga;
        enter(adapter, 256, mode);
        // These 64-bit copies count on without a limit. Over six entries the table cursor goes
        // from 32765 to 32771 and the palette cursor from 32760 to 32844, so both pass the 16-bit
        // maximum of 32767.
        int64_t table_cursor = 32765, palette_cursor = 32760;
        drawing_state.table_cursor = int16_t(table_cursor);
        drawing_state.palette_cursor = int16_t(palette_cursor);
        for (int entry = 0; entry < 6; ++entry) {
            enter_again(mode);
            // What unbounded cursors would give.
            int64_t entries = drawing_state.table_length - 2;
            int64_t indexes = drawing_state.color_count - 2;
            ++table_cursor;
            // In mode 18 the first entry has cursor 32766 and 62 usable table entries: 32766 % 62
            // + 1 = 31, so the first colour is table entry 32. It goes to palette index 32760 % 14
            // + 1 = 1.
            int64_t k = table_cursor % entries + 1;
            std::vector<std::pair<int64_t, int32_t>> expected;
            for (int i = 0; i < 14; ++i, ++k, ++palette_cursor)
                expected.push_back({palette_cursor % indexes + 1, color_table[k % entries + 1]});
            // The 14 steps in a row never name an index twice, as there are at least 14 indexes,
            // so the palette can be compared after the whole entry.
            for (auto [index, color] : expected)
                EXPECT_EQ(palette(int16_t(index)), color) << mode << " entry " << entry;
            EXPECT_GE(drawing_state.table_cursor, 1);
            EXPECT_GE(drawing_state.palette_cursor, 1);
        }
    }
}

TEST_F(backdrop, the_viewport_is_taken_again_only_when_the_mode_changes) {
    enter(adapter_vga, 256, 18);
    // 99 is a marker that no mode's size would give. Entering mode 18 again must use it as stored,
    // while mode 16 must replace it with the edges of 640 by 350 pixels.
    drawing_state.view_right = 99;
    enter_again(18);
    EXPECT_EQ(host->pc().viewport().right, 99);
    enter_again(16);
    EXPECT_EQ(drawing_state.view_right, 639);
    EXPECT_EQ(drawing_state.view_bottom, 349);
    EXPECT_EQ(host->pc().viewport().bottom, 349);
}

TEST_F(backdrop, a_text_mode_changes_nothing) {
    host = std::make_unique<test_host>(pc_config{adapter_vga, 256, 3});
    video_config config;
    EXPECT_EQ(init_drawing_state(get_video_config(config)), 0);
    // -1 is the value from before any set-up, so the next graphics mode still counts as a change.
    EXPECT_EQ(drawing_state.config_mode, -1);
    EXPECT_EQ(drawing_state.color_count, 0);
    EXPECT_EQ(drawing_state.half_width, 0.0);
}

TEST_F(backdrop, a_window_that_cannot_be_set_stops_the_reset_there) {
    host = std::make_unique<test_host>(pc_config{adapter_vga, 256, 3});
    set_video_mode(18);
    // The marks below tell how far the reset got. The half height is stored before the window
    // fails; the position and the pen would come later, so they must keep 7.0 and 4.
    drawing_state.aspect = 0.0; // an empty extent across
    drawing_state.pos_x = 7.0;
    drawing_state.pen_color = 4;
    video_config config;
    EXPECT_EQ(init_drawing_state(get_video_config(config)), 0);
    EXPECT_EQ(drawing_state.half_height, 500.0);
    EXPECT_EQ(drawing_state.pos_x, 7.0);
    EXPECT_EQ(drawing_state.pen_color, 4);
}

TEST_F(backdrop, setters_read_with_minus_1_and_return_the_value_in_force) {
    host = std::make_unique<test_host>(pc_config{adapter_vga, 256, 3});
    set_video_mode(18);
    // The cases run in order on one state, so each -1 gives back what the case before it left: 0
    // at the start, then the 3 set by fill 3.
    struct case_ {
        int16_t mode, control;
    } fills[] = {{-1, 0}, {3, 3}, {-1, 3}, {0, 2}, {1, 3}, {2, 2}, {7, 3}, {-2, 3}};
    for (const case_& c : fills)
        EXPECT_EQ(set_fill(c.mode), c.control) << c.mode;
    EXPECT_EQ(set_pen_color(5), 5);
    EXPECT_EQ(set_pen_color(-1), 5);
    EXPECT_EQ(host->pc().drawing_color(), 5);
}

TEST_F(backdrop, the_frame_lies_on_the_outermost_pixels_of_every_graphics_mode) {
    struct case_ {
        int16_t adapter, memory, start, mode, width, height;
        uint8_t index;
    } cases[] = {
        {adapter_cga, 16, 3, 4, 320, 200, 3},     {adapter_hercules, 64, 7, 8, 720, 348, 1},
        {adapter_ega, 64, 3, 14, 640, 200, 15},   {adapter_vga, 256, 7, 15, 640, 350, 1},
        {adapter_ega, 256, 3, 16, 640, 350, 15},  {adapter_vga, 256, 3, 18, 640, 480, 15},
        {adapter_mcga, 64, 3, 19, 320, 200, 124},
    };
    for (const case_& c : cases) {
        start_drawing_state();
        enter(c.adapter, c.memory, c.mode, c.start);
        draw_backdrop_frame();
        const pc_machine& pc = host->pc();
        // Counts the pixels that differ from what is expected, inside as well as on the edge. Only
        // the first four are reported one by one, so that a misplaced frame does not flood the
        // output.
        int lit = 0;
        for (int16_t y = 0; y < c.height; ++y)
            for (int16_t x = 0; x < c.width; ++x) {
                bool edge = x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
                uint8_t expected = edge ? c.index : 0;
                if (pc.pixel(x, y) != expected && ++lit < 5)
                    ADD_FAILURE() << "mode " << c.mode << " pixel " << x << "," << y;
            }
        EXPECT_EQ(lit, 0) << "mode " << c.mode;
    }
}

TEST_F(backdrop, text_in_the_first_row_covers_the_frame_there) {
    enter(adapter_vga, 256, 18);
    draw_backdrop_frame();
    set_text_position(1, 1);
    out_text("AB");
    const pc_machine& pc = host->pc();
    // Two characters of 8 by 16 pixels cover columns 0 to 15 and rows 0 to 15. Their background
    // overwrites the frame, which resumes at column 16 and at row 16.
    for (int16_t x = 0; x < 16; ++x)
        EXPECT_EQ(pc.pixel(x, 0), 0) << x;
    EXPECT_EQ(pc.pixel(0, 15), 0);
    EXPECT_EQ(pc.pixel(0, 16), 15) << "the left side goes on below the text";
    EXPECT_EQ(pc.pixel(16, 0), 15);
}

} // namespace
