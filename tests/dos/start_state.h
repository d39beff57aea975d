// The start states of the DOSBox tests, and what the PC must be left in after the program:
// as START.COM alone leaves it.
#pragma once

#include <ostream>

#include "tests/dos/dosbox_run.h"

// What a break ends the program with, as the C libraries of DOS end a program on SIGINT.
constexpr int break_status = 3;

// A start state: the machine, START.COM's words, the text cells the menu has there.
struct start_state {
    const char* name;
    const machine* pc;
    const char* start;
    int mode;
    int columns;
    int rows;
};

void PrintTo(const start_state& s, std::ostream* out);

// What the PC is left in by the start state alone: START.COM run in the program's place.
machine_state state_after_start(const start_state& s);

// Every field of `found` as in `wanted` (the VGA's registers where it has them), and no key
// left in the BIOS's buffer; `when` names the run in the failures.
void expect_state(const machine_state& found, const machine_state& wanted, const char* when);
