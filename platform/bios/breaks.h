// Ctrl+C and Ctrl+Break: the program ends on either, wherever it waits, with the screen given
// back as it was found at start and exit status break_exit_status.
#pragma once

#include <stdint.h>

// The status a break ends the program with, as DOS's C libraries end a program on SIGINT.
constexpr uint8_t break_exit_status = 3;

// Takes INT 1Bh and INT 23h; restore_break_handlers gives INT 1Bh back (DOS gives INT 23h
// back itself when the program ends). Both are called once, at the start and at the end.
void install_break_handlers();
void restore_break_handlers();

// The key word the BIOS gave for a key read or waiting; ends the program when it is a break
// (character 3, or the zero word after Ctrl+Break) or Ctrl+Break was pressed.
uint16_t check_break(uint16_t key_word);

extern "C" {
// Gives the start mode and the cursor back and ends the program with break_exit_status.
[[noreturn]] void end_on_break();
}

// Asks DOS once, at the start, whether standard input is the console: the line input then
// reads it without a DOS call.
void find_standard_input();
