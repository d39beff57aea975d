// What a DOS user had before the program is there after it, on every way out: no key of the
// program's left for the next one to read, the start mode (VESA's, the Tandy's and PCjr's
// included), the page, the text and its cursor, and a font loaded in place of the ROM's.
#include <gtest/gtest.h>

#include <string>

#include "tests/dos/start_state.h"

namespace {

std::string param_name(const ::testing::TestParamInfo<start_state>& info) {
    return info.param.name;
}

// The ways out, each with its key where it is typed: Ctrl+C, Alt+3 on the keypad (the same
// character) and Ctrl+Break on the information screen, which polls for keys while it redraws;
// a break in the menu and in the number input; Quit.
struct way_out {
    const char* name;
    script keys;
    int status;
};

const way_out ways_out[] = {
    {"Ctrl+C on the information screen", script().type("n").key(0x2E03), break_status},
    {"Alt+3 on the information screen", script().type("n").key(0x0003), break_status},
    {"Ctrl+Break on the information screen", script().type("n").press_ctrl_break(), break_status},
    {"Ctrl+C in the menu", script().key(0x2E03), break_status},
    {"Ctrl+Break in the number input", script().type("e12").press_ctrl_break(), break_status},
    {"Quit", script().type("e12\r\rq"), 0},
};

class a_way_out : public ::testing::TestWithParam<machine> {};

TEST_P(a_way_out, leaves_no_key_in_the_buffer) {
    for (const way_out& w : ways_out) {
        dos_run run = run_in_dosbox(GetParam(), w.keys);
        EXPECT_EQ(run.status, w.status) << w.name << run.log;
        ASSERT_EQ(std::string(run.state.magic, 4), "NWST") << w.name;
        EXPECT_EQ(int(run.state.keys_waiting), 0)
            << w.name << ": the first key left " << std::hex << run.state.first_key;
    }
}

const machine key_machines[] = {vga_machine, ega_machine, cga_machine, hercules_machine};

INSTANTIATE_TEST_SUITE_P(dosbox, a_way_out, ::testing::ValuesIn(key_machines),
                         [](const ::testing::TestParamInfo<machine>& info) {
                             return std::string(info.param.name);
                         });

// Quit, and a break in the menu and in the number input, each from `start`, leave the PC as
// START.COM alone leaves it.
void expect_every_way_out_gives_the_start_back(const start_state& start) {
    machine_state before = state_after_start(start);
    const way_out some[] = {ways_out[5], ways_out[3], ways_out[4]};
    for (const way_out& w : some) {
        dos_run run = run_in_dosbox(*start.pc, w.keys, {.start = start.start});
        EXPECT_EQ(run.status, w.status) << w.name << run.log;
        expect_state(run.state, before, w.name);
    }
}

// Text on the screen, in two attributes, and the cursor left below it.
#define TEXT_AND_CURSOR " 0200:0000:0000:0510 0941:0007:0050 0942:001E:0023 0200:0000:0000:0A05"

const start_state screens_as_found[] = {
    {"vgaonly_text", &vga_machine, "0003" TEXT_AND_CURSOR, 3, 80, 25},
    {"vgaonly_50_rows_text", &vga_machine, "0003 1112" TEXT_AND_CURSOR, 3, 80, 50},
    {"vgaonly_mode_7_text", &vga_machine, "0007" TEXT_AND_CURSOR, 7, 80, 25},
    {"svga_s3_132_columns_text", &svga_s3_machine, "0055" TEXT_AND_CURSOR, 0x55, 132, 25},
    {"ega_text", &ega_machine, "0003" TEXT_AND_CURSOR, 3, 80, 25},
    {"ega_43_rows", &ega_machine, "0003 1112" TEXT_AND_CURSOR, 3, 80, 43},
    {"cga_text", &cga_machine, "0003" TEXT_AND_CURSOR, 3, 80, 25},
    {"cga_40_columns_text", &cga_machine, "0001" TEXT_AND_CURSOR, 1, 40, 25},
    {"hercules_text", &hercules_machine, "0007" TEXT_AND_CURSOR, 7, 80, 25},
    // Page 1 shown, with text of its own.
    {"vgaonly_page_1", &vga_machine, "0003 0501 0200:0100:0000:0510 0941:0107:0050", 3, 80, 25},
    {"ega_page_1", &ega_machine, "0003 0501 0200:0100:0000:0510 0941:0107:0050", 3, 80, 25},
    {"cga_page_1", &cga_machine, "0003 0501 0200:0100:0000:0510 0941:0107:0050", 3, 80, 25},
    // A font of the user's: 16 shapes from 'A' on taken from 0000:0000.
    {"vgaonly_user_font", &vga_machine, "0003 1110:1000:0010:0041" TEXT_AND_CURSOR, 3, 80, 25},
    {"svga_s3_user_font", &svga_s3_machine, "0003 1110:1000:0010:0041", 3, 80, 25},
    {"ega_user_font", &ega_machine, "0003 1110:0E00:0010:0041", 3, 80, 25},
    // In graphics modes only the page and the cursor's positions.
    {"vgaonly_graphics_cursor", &vga_machine, "0012 0200:0000:0000:0510", 18, 80, 30},
    {"ega_graphics_page_1", &ega_machine, "000D 0501 0200:0100:0000:0510", 13, 40, 25},
};

class a_screen_as_found : public ::testing::TestWithParam<start_state> {};

TEST_P(a_screen_as_found, is_given_back_on_every_way_out) {
    expect_every_way_out_gives_the_start_back(GetParam());
}

INSTANTIATE_TEST_SUITE_P(dosbox, a_screen_as_found, ::testing::ValuesIn(screens_as_found),
                         param_name);

// VESA's modes on the S3, which its BIOS enters only through VBE: the menu is shown in the
// VGA's own text mode, and the start mode comes back through VBE, its registers as they were.
const start_state vesa_starts[] = {
    {"svga_s3_vesa_100h", &svga_s3_machine, "4F02:0100", 0x100, 80, 25},
    {"svga_s3_vesa_101h", &svga_s3_machine, "4F02:0101", 0x101, 80, 25},
    {"svga_s3_vesa_102h", &svga_s3_machine, "4F02:0102", 0x102, 80, 25},
    {"svga_s3_vesa_103h", &svga_s3_machine, "4F02:0103", 0x103, 80, 25},
    {"svga_s3_vesa_105h", &svga_s3_machine, "4F02:0105", 0x105, 80, 25},
    {"svga_s3_vesa_111h", &svga_s3_machine, "4F02:0111", 0x111, 80, 25},
};

class from_a_vesa_start : public ::testing::TestWithParam<start_state> {};

TEST_P(from_a_vesa_start, shows_a_text_menu_and_gives_the_mode_back_through_vbe) {
    const start_state& start = GetParam();
    machine_state before = state_after_start(start);
    ASSERT_EQ(int(before.vesa_mode & 0x3FFF), start.mode) << "START.COM did not set the mode";
    dos_run run = run_in_dosbox(*start.pc, script().snapshot().type("q"), {.start = start.start});
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, 3) << s.dump();
    EXPECT_EQ(s.chars(9, 35, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF") << s.dump();
    EXPECT_EQ(s.chars(10, 35, 12), "\xB3 Quit     \xB3") << s.dump();
    expect_state(run.state, before, "Quit");
    expect_every_way_out_gives_the_start_back(start);
}

INSTANTIATE_TEST_SUITE_P(dosbox, from_a_vesa_start, ::testing::ValuesIn(vesa_starts), param_name);

// The Tandy's and PCjr's own graphics modes: 8 (160 x 200 in 16 colours, which has the Hercules
// graphics' number), 9 (320 x 200 in 16) and 0Ah (640 x 200 in 4). On the Tandy machine only:
// DOSBox's PCjr loads a .COM below 96 KB, in a block too small for the program.
const start_state tandy_starts[] = {
    {"tandy_mode_8", &tandy_machine, "0008", 8, 20, 25},
    {"tandy_mode_9", &tandy_machine, "0009", 9, 40, 25},
    {"tandy_mode_10", &tandy_machine, "000A", 10, 80, 25},
};

class from_a_tandy_start : public ::testing::TestWithParam<start_state> {};

TEST_P(from_a_tandy_start, shows_a_menu_that_can_be_read_and_gives_the_mode_back) {
    const start_state& start = GetParam();
    machine_state before = state_after_start(start);
    ASSERT_EQ(int(before.mode), start.mode) << "START.COM did not set the mode";
    dos_run run = run_in_dosbox(*start.pc, script().snapshot().type("q"), {.start = start.start});
    EXPECT_EQ(run.status, 0) << run.log;
    const dos_screen& s = run.screen;
    ASSERT_EQ(s.mode, start.mode) << run.log;
    ASSERT_EQ(s.columns, start.columns);
    int top = s.rows / 2 - 3, left = s.columns / 2 - 5;
    EXPECT_EQ(s.chars(top, left, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF")
        << s.dump();
    EXPECT_EQ(s.chars(top + 1, left, 12), "\xB3\x10Quit     \xB3") << s.dump();
    EXPECT_EQ(s.chars(top + 6, left, 12), "\xB3 iNfo     \xB3") << s.dump();
    expect_every_way_out_gives_the_start_back(start);
}

INSTANTIATE_TEST_SUITE_P(dosbox, from_a_tandy_start, ::testing::ValuesIn(tandy_starts), param_name);

} // namespace
