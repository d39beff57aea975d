// The editing of DOS's line input, which both backends feed with the characters typed: the
// field keeps what fits, Backspace takes the last character back, Escape the whole line,
// other control characters are not taken, and past 127 characters the line is only counted,
// no longer echoed.
#pragma once

#include <stdint.h>

#include "platform/console.h"

// DOS's line input takes this many characters; the rest of a longer line is only counted.
constexpr int32_t line_input_limit = 127;

// What the echo of a character taken must do at the text position.
enum class line_echo : uint8_t {
    none,      // nothing shows
    character, // the character shows, the position moves past it
    erase,     // the last character echoed is blanked and the position moves back onto it
};

class line_editor {
public:
    // Edits into `field` of `size` bytes: at most size - 1 characters and a terminating zero.
    line_editor(char* field, int16_t size);

    // Takes one character of the line (not its end): Backspace takes back the last
    // character, Escape the whole line, other control characters are ignored, the rest kept.
    line_echo take(uint8_t c);
    // How many characters the echo of the last take acts on: all that show for Escape.
    int16_t echo_times() const { return echo_times_; }

    // The line ends: the field is terminated; its status and the characters counted.
    console_line finish();

    // No line came, the input ended: the field is empty.
    console_line ended();

private:
    char* field_;
    int16_t size_;
    int16_t room_;
    int16_t stored_ = 0;
    int32_t count_ = 0;
    int16_t echo_times_ = 1;
};
