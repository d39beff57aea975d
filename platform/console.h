// The console behind standard input and standard output.
#pragma once

#include <stdint.h>

constexpr int16_t console_line_read = 0;     // a line, whole in the field
constexpr int16_t console_line_too_long = 1; // a line longer than the field; only its start kept
constexpr int16_t console_input_ended = 2;   // no line: the input has ended

struct console_line {
    int16_t status; // one of the console_ codes above
    int32_t length; // characters typed, counted past the field too
};

// Reads one line, edited and echoed by the system's line input from the text position, into
// `field` of `size` bytes: at most size - 1 characters and a terminating zero, without the
// line end. A longer line is read to its end; what does not fit is not stored.
console_line read_console_line(char* field, int16_t size);

// Writes `text` and a line end to standard output.
void write_console_line(const char* text);
