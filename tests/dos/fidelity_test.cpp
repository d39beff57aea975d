// NUMWORDS.COM in DOSBox against the emulated PC, at every wait of a key script: every pixel's
// palette index (the emulated text drawn with the DOS machine's own font), every text cell's
// character and colours, and on the VGA the DAC. A difference writes a picture, emulated | DOS
// | difference, to the tests' output folder.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/common/modes.h"
#include "platform/front_ends/numshot/png_file.h"
#include "tests/dos/dosbox_run.h"
#include "tests/dos/screen_comparison.h"

namespace {

const std::string output_folder = FIDELITY_OUTPUT_PATH;

class fidelity : public ::testing::TestWithParam<std::tuple<machine, key_list>> {};

TEST_P(fidelity, the_dos_screen_is_the_emulated_one_at_every_wait) {
    const machine& m = std::get<0>(GetParam());
    const key_list& keys = std::get<1>(GetParam());
    std::vector<emulated_wait> emulated = emulated_waits(m, keys);
    ASSERT_EQ(emulated.size(), keys.words.size()) << "a wait before each key";
    mkdir(output_folder.c_str(), 0777);
    // One run, with a snapshot at every wait.
    script s;
    for (uint16_t word : keys.words)
        s.snapshot().key(word);
    dos_run run = run_in_dosbox(m, s);
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_EQ(run.screens.size(), keys.words.size());
    for (size_t k = 0; k < keys.words.size(); ++k) {
        std::string wait = std::string(m.name) + "-" + keys.name + "-" + std::to_string(k + 1);
        SCOPED_TRACE(wait);
        std::string picture = output_folder + "/" + wait + ".png";
        remove(picture.c_str()); // from a run before
        const dos_screen& screen = run.screens[k];
        const screen_snapshot& e = emulated[k].screens.front();
        if (screen.mode == -1) {
            ADD_FAILURE() << "no snapshot before key " << k + 1 << "\n" << run.log;
            continue;
        }
        if (screen.mode != e.mode || screen.columns != e.columns || screen.rows != e.rows) {
            ADD_FAILURE() << "before key " << k + 1 << ": DOS mode " << screen.mode << " with "
                          << screen.columns << " x " << screen.rows << ", emulated mode " << e.mode
                          << " with " << e.columns << " x " << e.rows;
            continue;
        }
        bool matched = false;
        for (const screen_snapshot& state : emulated[k].screens)
            if (compare(state, screen, run.fonts, m, false).differences.empty()) {
                matched = true;
                break;
            }
        if (matched)
            continue;
        comparison c = compare(e, screen, run.fonts, m, true);
        std::string written = write_png(side_by_side(c.emulated, c.dos), picture);
        ADD_FAILURE() << "before key " << k + 1 << " of " << keys.name << " on " << m.name
                      << ", mode " << e.mode << ":\n"
                      << c.differences << "emulated | DOS | difference: " << picture
                      << (written.empty() ? "" : " (not written: " + written + ")") << "\n"
                      << screen.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(dosbox, fidelity,
                         ::testing::Combine(::testing::ValuesIn(machines),
                                            ::testing::ValuesIn(key_lists)),
                         [](const ::testing::TestParamInfo<fidelity::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
