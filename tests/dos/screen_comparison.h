// The emulated PC against a DOS machine's screen at the waits of a key script: the six
// scripts, the emulated PC's screens at their waits, and the comparison of every pixel's
// palette index (the emulated text drawn with the DOS machine's own font), every text cell's
// character and colours, and on the VGA the DAC.
#pragma once

#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/emulated/picture.h"
#include "platform/front_ends/test_host/test_host.h"
#include "tests/dos/dosbox_run.h"

struct key_list {
    const char* name;
    std::vector<uint16_t> words;
};

// The key words of characters typed on a US keyboard ('\r' is Enter).
std::vector<uint16_t> typed(const std::string& text);

// The menu, a translation in each language, the information screen, and a number with
// characters that only Alt and the keypad type, each ended by Quit.
constexpr int key_list_count = 7;
extern const key_list key_lists[key_list_count];
// The first six: keys with a scan code of their own, which every emulator's harness can type.
constexpr int scanned_key_list_count = 6;

void PrintTo(const key_list& keys, std::ostream* out);

// What the emulated PC shows before a key goes in. The information screen writes its lines
// again and again while it polls, and DOS's copy can catch it anywhere in such a round: in
// forty columns the lines overwrite each other, so the screen is one of the states the round
// passes through, character by character.
struct emulated_wait {
    std::vector<screen_snapshot> screens; // the screen at the wait, then those of the round
};

// The emulated PC that stands for `m`, at each wait of `keys`.
std::vector<emulated_wait> emulated_waits(const machine& m, const key_list& keys);

// What differs at one wait, in words, and when asked the pictures of both sides.
struct comparison {
    std::string differences;
    pc_picture emulated, dos;
};

// The emulated screen `e` against a DOS machine's screen `d`, read with the machine's fonts
// (FONTS.BIN's layout).
comparison compare(const screen_snapshot& e, const dos_screen& d, const std::vector<uint8_t>& fonts,
                   const machine& m, bool pictures);

// Emulated | DOS | difference (white where they differ, the emulated picture dimmed elsewhere).
pc_picture side_by_side(const pc_picture& emulated, const pc_picture& dos);

// A DOS screen against the emulated one at a wait: empty when it is one of the wait's states;
// else what differs, with emulated | DOS | difference written to `picture`.
std::string wait_differences(const emulated_wait& wait, const dos_screen& d,
                             const std::vector<uint8_t>& fonts, const machine& m,
                             const std::string& picture);
