// NUMWORDS.COM run in DOSBox for the tests: the machines, the typist's key script, and what
// a run leaves (exit status, the screen copy, the machine's fonts, DOSBox's log).
#pragma once

#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/dos/helpers.h"
#include "tests/dos/screen_readback.h"

struct machine {
    const char* name; // DOSBox's machine=
    uint8_t feed;     // feed_machine_
    int graphics_mode;
    int start_mode;
    int frame_index; // the colour index of the frame
};

inline void PrintTo(const machine& m, std::ostream* out) {
    *out << m.name;
}

// DOSBox's vgaonly, ega, cga and hercules machines.
extern const machine machines[4];

// The keys of a run: keys typed two ticks apart, and snapshots half a second or so after the
// keys before them.
struct script {
    std::vector<feed_step> steps;
    script& type(const std::string& text);
    script& key(uint16_t word);
    script& snapshot();
};

struct dos_run {
    int status = -1;
    dos_screen screen;
    std::vector<uint8_t> fonts; // FONTS.BIN: the fonts_ layout of tests/dos/helpers.h
    std::string log;
};

// True on the machines whose BIOS draws text from the ROM's 8 x 8 shapes.
bool draws_rom_font(const machine& m);

// Runs NUMWORDS.COM with `keys` typed; with `input`, its standard input is a file of it.
dos_run run_in_dosbox(const machine& m, const script& keys, const std::string* input = nullptr);
