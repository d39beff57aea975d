// NUMWORDS.COM run in DOSBox as a DOS user would: START.COM puts the PC in a start state,
// FEED.COM types the keys and copies the screen, DUMP.COM writes the copy and the state the
// program left out after it has ended, and the batch file notes the exit status.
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

void PrintTo(const machine& m, std::ostream* out);

// The four kinds of PC the program meets, by DOSBox's names, and all four: vgaonly, ega, cga
// and hercules.
extern const machine vga_machine, ega_machine, cga_machine, hercules_machine;
extern const machine machines[4];
// A VGA with the S3's own modes (132 columns among them) and VESA's.
extern const machine svga_s3_machine;
// The Tandy 1000: a CGA to the program, with modes of its own (8, 9 and 0Ah, as the PCjr's).
extern const machine tandy_machine;

// The keys of a run: characters typed two ticks apart, and snapshots taken where the program
// next asks the keyboard BIOS for a key once `ticks` have passed since the keys before. A
// script may take any number of snapshots: all come from the one run.
struct script {
    std::vector<feed_step> steps;
    script& type(const std::string& text);
    script& key(uint16_t word); // one BIOS key word
    script& press_ctrl_break();
    script& snapshot(uint16_t ticks = 12);
};

struct dos_options {
    const std::string* input = nullptr; // standard input from a file of it
    std::string start = {};             // START.COM's words, run first when not empty
    std::string program = {};           // the .COM to run in place of NUMWORDS.COM
    std::string resident = {};          // a helper's command line, run just before the program
    bool note_start = false;            // the state before FEED.COM noted too, in dos_run::start
};

struct dos_run {
    int status = -1;
    std::vector<dos_screen> screens; // one a snapshot of the script, in its order
    dos_screen screen;               // the last of them
    std::vector<uint8_t> fonts;      // FONTS.BIN: the fonts_ layout of tests/dos/helpers.h
    machine_state state{};           // magic empty when STATE.BIN was not written
    machine_state start{};           // what the program started from, with note_start
    std::string output;              // the program's standard output
    std::string log;
};

// The start words that set up each start state the tests use.
constexpr const char* start_132_columns = "0055";     // S3: 132 x 25 text
constexpr const char* start_50_rows = "0003 1112";    // mode 3 with the 8 x 8 font
constexpr const char* start_monochrome_text = "0007"; // mode 7
constexpr const char* start_cga_graphics = "0006";    // 640 x 200, 2 colours

// True on the machines whose BIOS draws text from the ROM's 8 x 8 shapes.
bool draws_rom_font(const machine& m);

// The path of one of the test helpers (FEED.COM, START.COM, ...) or test builds.
std::string dos_helper_path(const std::string& name);

// Runs the program on `m` with `keys` typed.
dos_run run_in_dosbox(const machine& m, const script& keys, const dos_options& options = {});
