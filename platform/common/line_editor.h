// The editing of DOS's line input, which both backends feed with the characters typed: the
// field keeps what fits, Backspace takes the last character back, Escape the whole line,
// other control characters are not taken, and past 127 characters the line is only counted,
// no longer echoed.
#pragma once

#include <stdint.h>

#include "platform/console.h"

// DOS's line input takes this many characters; the rest of a longer line is only counted.
constexpr int32_t line_input_limit = 127;

// What the line input does with one key the keyboard gives (its word: scan code << 8 |
// character) or one byte of a redirected input. The rule is the same for every backend:
// - a key without a character (character 0: arrows, function keys, Alt with a letter) and a
//   grey key of an enhanced keyboard (character E0h with its own scan code) type nothing;
// - every other character is taken as typed, whatever its code: E0h with no scan code is
//   Alt with 224 on the keypad, the code page's alpha, and FFh (Alt with 255) its
//   non-breaking blank, both shown as the font draws them;
// - from the keyboard, the carriage return (Enter) ends the line and a line feed (Ctrl+Enter)
//   types nothing; in a redirected input, the line feed ends the line and the carriage
//   return of a CR LF is no character;
// - the editing characters and the other control characters are line_editor::take's.
enum class line_key : uint8_t {
    dropped, // types nothing
    enter,   // ends the line
    taken,   // goes to line_editor::take
};
line_key sort_line_key(uint16_t key_word);
line_key sort_line_byte(uint8_t byte);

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
