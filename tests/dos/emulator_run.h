// NUMWORDS.COM on the BIOSes of other PC emulators than DOSBox: QEMU (SeaBIOS with SeaVGABIOS,
// on its standard VGA or its Cirrus card) and Bochs (its BIOS and the LGPL VGA BIOS), booted
// from a floppy with the tests' DOS stand-in (tests/dos/stand_in.asm). The screen is copied at
// every wait for a key, where the next key is typed: through QEMU's monitor (`sendkey`), and in
// Bochs at its debugger's stop there, into the keyboard BIOS's ring; Ctrl+Break goes through
// each emulator's keyboard (QEMU's `sendkey ctrl-pause`, the Bochs window's Ctrl+Pause on a
// virtual X display), so that the BIOS calls INT 1Bh.
#pragma once

#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/dos/screen_readback.h"

enum class emulator { qemu_std, qemu_cirrus, bochs };

const char* emulator_name(emulator e);
void PrintTo(emulator e, std::ostream* out);

// What the stand-in records of the PC before the program starts and after it has ended.
struct pc_state {
    uint8_t crtc_cursor[2];   // the CRT controller's cursor start and end lines
    uint8_t bios_data_49[30]; // 0040:0049 to 0040:0066
    uint8_t bios_data_84[7];  // 0040:0084 to 0040:008A
    uint8_t key_bytes = 0;    // the keyboard buffer's, from its head to its tail
    uint32_t vectors[4];      // INT 1Bh, 23h, 09h, 10h
    uint8_t attributes[21];   // the attribute controller's registers 0 to 14h
    std::vector<uint8_t> dac; // 768 bytes
    bool read = false;
};

// What differs between two states, one line each.
std::string state_differences(const pc_state& before, const pc_state& after);

struct emulator_run {
    std::vector<dos_screen> screens; // at each wait for a key, in order
    std::vector<uint8_t> fonts;      // FONTS.BIN's layout
    int status = -1;                 // the program's exit status; -1 when it did not end
    pc_state before, after;
    std::vector<uint16_t> unknown_calls; // INT 21h AX values the stand-in does not give
    std::string output;                  // the program's standard output (QEMU only)
    std::string log;                     // what went wrong, and the emulator's messages
};

// The key word that stands for Ctrl+Break in `keys`.
constexpr uint16_t emulator_break_word = 0xFFFE;

// An INT 10h call that sets the start state.
struct bios_call {
    uint16_t ax, bx;
};

struct emulator_options {
    std::vector<bios_call> start;       // called before the program starts (up to 7 calls)
    uint16_t block_paragraphs = 0x2000; // the memory DOS gives the program (PSP word 2)
    int timeout_ms = 20000;
};

// Boots NUMWORDS.COM on `e` and types `keys`, one at each wait, copying the screen there; the
// run ends when the program ends, at a wait with no key left, or after the timeout.
emulator_run run_on_emulator(emulator e, const std::vector<uint16_t>& keys,
                             const emulator_options& options = {});
