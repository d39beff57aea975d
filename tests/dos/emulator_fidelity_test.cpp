// NUMWORDS.COM on QEMU's and Bochs' BIOSes, under the tests' DOS stand-in: at every wait of
// the key scripts of the DOSBox fidelity tests the screen must be the emulated PC's, pixel by
// pixel, cell by cell and in the DAC; Quit and Ctrl+Break must give the PC back as it was
// found. A difference writes a picture, emulated | DOS | difference, to the tests' output
// folder.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/keys/us_layout.h"
#include "tests/dos/emulator_run.h"
#include "tests/dos/screen_comparison.h"

namespace {

const std::string output_folder = EMULATOR_OUTPUT_PATH;
constexpr emulator emulators[] = {emulator::qemu_std, emulator::qemu_cirrus, emulator::bochs};

std::string calls(const std::vector<uint16_t>& unknown) {
    std::string out;
    for (uint16_t ax : unknown) {
        char text[16];
        snprintf(text, sizeof(text), " %04Xh", ax);
        out += text;
    }
    return out;
}

class other_bios : public ::testing::TestWithParam<std::tuple<emulator, key_list>> {};

TEST_P(other_bios, shows_the_emulated_screen_at_every_wait_and_quits_into_the_start_state) {
    emulator e = std::get<0>(GetParam());
    const key_list& keys = std::get<1>(GetParam());
    std::vector<emulated_wait> emulated = emulated_waits(vga_machine, keys);
    ASSERT_EQ(emulated.size(), keys.words.size()) << "a wait before each key";
    emulator_run run = run_on_emulator(e, keys.words);
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_EQ(run.screens.size(), keys.words.size()) << run.log;
    EXPECT_TRUE(run.unknown_calls.empty())
        << "INT 21h calls (AX) not given:" << calls(run.unknown_calls);
    mkdir(output_folder.c_str(), 0777);
    for (size_t k = 0; k < keys.words.size(); ++k) {
        std::string wait =
            std::string(emulator_name(e)) + "-" + keys.name + "-" + std::to_string(k + 1);
        SCOPED_TRACE(wait);
        std::string picture = output_folder + "/" + wait + ".png";
        remove(picture.c_str()); // from a run before
        const dos_screen& screen = run.screens[k];
        const screen_snapshot& state = emulated[k].screens.front();
        ASSERT_EQ(screen.mode, state.mode);
        ASSERT_EQ(screen.columns, state.columns);
        ASSERT_EQ(screen.rows, state.rows);
        std::string differences =
            wait_differences(emulated[k], screen, run.fonts, vga_machine, picture);
        if (!differences.empty())
            ADD_FAILURE() << "before key " << k + 1 << " of " << keys.name << " on "
                          << emulator_name(e) << ", mode " << state.mode << ":\n"
                          << differences << screen.dump();
    }
    EXPECT_EQ(state_differences(run.before, run.after), "");
}

INSTANTIATE_TEST_SUITE_P(
    emulators, other_bios,
    ::testing::Combine(::testing::ValuesIn(emulators),
                       ::testing::ValuesIn(key_lists, key_lists + scanned_key_list_count)),
    [](const ::testing::TestParamInfo<other_bios::ParamType>& info) {
        return std::string(emulator_name(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

// Ctrl+Break where the program waits: in the menu (text), in the number input and after a
// result (graphics), and on the information screen, which polls for keys while it redraws
// (there Ctrl+C too); no key of the break is left in the BIOS's buffer.
struct break_point {
    const char* name;
    std::vector<uint16_t> keys_before;
    uint16_t key = emulator_break_word; // or Ctrl+C's word
};

void PrintTo(const break_point& b, std::ostream* out) {
    *out << b.name;
}

const break_point break_points[] = {
    {"menu", {}},
    {"number_input", typed("e12")},
    {"result", typed("e12\r")},
    {"information", typed("n")},
    {"information_ctrl_c", typed("n"), 0x2E03},
};

class break_on_other_bios : public ::testing::TestWithParam<std::tuple<emulator, break_point>> {};

TEST_P(break_on_other_bios, ends_with_status_3_in_the_start_state) {
    emulator e = std::get<0>(GetParam());
    std::vector<uint16_t> keys = std::get<1>(GetParam()).keys_before;
    keys.push_back(std::get<1>(GetParam()).key);
    emulator_run run = run_on_emulator(e, keys);
    ASSERT_EQ(run.status, 3) << run.log;
    EXPECT_EQ(run.screens.size(), keys.size());
    EXPECT_EQ(state_differences(run.before, run.after), "");
}

INSTANTIATE_TEST_SUITE_P(emulators, break_on_other_bios,
                         ::testing::Combine(::testing::ValuesIn(emulators),
                                            ::testing::ValuesIn(break_points)),
                         [](const ::testing::TestParamInfo<break_on_other_bios::ParamType>& info) {
                             return std::string(emulator_name(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Start states other than the BIOS's mode 3, each set by its mode (and font), then some with
// a setting of their own changed: Quit and Ctrl+Break in the menu give them back.
struct start_state {
    const char* name;
    std::vector<bios_call> calls;
};

void PrintTo(const start_state& s, std::ostream* out) {
    *out << s.name;
}

const start_state start_modes[] = {
    {"text_50_rows", {{0x0003, 0}, {0x1112, 0}}},
    {"text_28_rows", {{0x0003, 0}, {0x1111, 0}}},
    {"text_40_columns", {{0x0001, 0}}},
    {"cga_graphics", {{0x0006, 0}}},
    {"cga_4_colours", {{0x0004, 0}}},
    {"vga_graphics", {{0x0012, 0}}},
    {"vga_256_colours", {{0x0013, 0}}},
};

// Settings a mode set does not give back by itself: blinking off, a border colour, a palette
// register.
const start_state start_settings[] = {
    {"blink_off", {{0x0003, 0}, {0x1003, 0x0000}}},
    {"blue_border", {{0x0003, 0}, {0x1001, 0x0100}}},
    {"palette_register_1_white", {{0x0003, 0}, {0x1000, 0x3F01}}},
};

class start_on_other_bios
    : public ::testing::TestWithParam<std::tuple<emulator, start_state, bool>> {};

TEST_P(start_on_other_bios, quit_or_break_in_the_menu_gives_the_start_state_back) {
    emulator e = std::get<0>(GetParam());
    bool by_break = std::get<2>(GetParam());
    emulator_run run = run_on_emulator(e, {by_break ? emulator_break_word : us_key('q').word},
                                       emulator_options{std::get<1>(GetParam()).calls});
    ASSERT_EQ(run.status, by_break ? 3 : 0) << run.log;
    EXPECT_EQ(state_differences(run.before, run.after), "");
}

std::string start_name(const ::testing::TestParamInfo<start_on_other_bios::ParamType>& info) {
    return std::string(emulator_name(std::get<0>(info.param))) + "_" +
           std::get<1>(info.param).name + (std::get<2>(info.param) ? "_break" : "_quit");
}

INSTANTIATE_TEST_SUITE_P(emulators, start_on_other_bios,
                         ::testing::Combine(::testing::ValuesIn(emulators),
                                            ::testing::ValuesIn(start_modes), ::testing::Bool()),
                         start_name);

// Off until the program gives these settings back.
INSTANTIATE_TEST_SUITE_P(settings, start_on_other_bios,
                         ::testing::Combine(::testing::ValuesIn(emulators),
                                            ::testing::ValuesIn(start_settings), ::testing::Bool()),
                         start_name);

// The memory DOS gives the program: 64 KB will do; less is refused with a message and
// status 1 before the stack, at the top of the 64 KB segment, is used.
TEST(block_on_other_bios, of_64_kb_will_do) {
    for (emulator e : emulators) {
        emulator_run run =
            run_on_emulator(e, {us_key('q').word}, {.start = {}, .block_paragraphs = 0x1000});
        EXPECT_EQ(run.status, 0) << emulator_name(e) << "\n" << run.log;
    }
}

// Off until the program looks at the block's size.
TEST(block_on_other_bios, under_64_kb_is_refused) {
    for (emulator e : emulators)
        for (uint16_t paragraphs : {uint16_t(40 * 64), uint16_t(62 * 64)}) {
            emulator_run run =
                run_on_emulator(e, {}, {.start = {}, .block_paragraphs = paragraphs});
            EXPECT_EQ(run.status, 1) << emulator_name(e) << " " << paragraphs << "\n" << run.log;
            EXPECT_TRUE(run.screens.empty());
            if (e != emulator::bochs) { // Bochs' standard output is its debugger's too
                EXPECT_EQ(run.output, "NUMWORDS needs 64 KB of free memory.\r\n");
            }
        }
}

} // namespace
