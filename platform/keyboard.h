// The PC BIOS keyboard service.
#pragma once

#include <stdint.h>

constexpr int16_t keyboard_read = 0;  // wait for a key and take it
constexpr int16_t keyboard_peek = 1;  // the waiting key, left queued, or 0 when none waits
constexpr int16_t keyboard_shift = 2; // shift flags in the low byte

// Shift flag bits, as the BIOS keeps them.
constexpr int16_t shift_right = 0x01;
constexpr int16_t shift_left = 0x02;
constexpr int16_t shift_ctrl = 0x04;
constexpr int16_t shift_alt = 0x08;
constexpr int16_t shift_modifiers = 0x0F; // the four bits above; the rest are lock states

// Scan codes of a PC/AT keyboard, as the BIOS gives them in the high byte of a key word.
constexpr uint8_t scan_escape = 0x01;
constexpr uint8_t scan_1 = 0x02; // the top row's digits: 1 to 9 follow in order, then 0
constexpr uint8_t scan_2 = 0x03; // also Ctrl+Space and Ctrl+@
constexpr uint8_t scan_6 = 0x07; // also Ctrl+^
constexpr uint8_t scan_0 = 0x0B;
constexpr uint8_t scan_minus = 0x0C;
constexpr uint8_t scan_equals = 0x0D;
constexpr uint8_t scan_backspace = 0x0E;
constexpr uint8_t scan_tab = 0x0F;
constexpr uint8_t scan_right_bracket = 0x1B;
constexpr uint8_t scan_enter = 0x1C;
constexpr uint8_t scan_backslash = 0x2B;
constexpr uint8_t scan_comma = 0x33;
constexpr uint8_t scan_slash = 0x35; // also the keypad's slash on the BIOS's first services
constexpr uint8_t scan_keypad_times = 0x37;
constexpr uint8_t scan_f1 = 0x3B;       // F1 to F10 follow in order
constexpr uint8_t scan_num_lock = 0x45; // keys from here on are the keypad's and beyond
constexpr uint8_t scan_home = 0x47;
constexpr uint8_t scan_up = 0x48;
constexpr uint8_t scan_page_up = 0x49;
constexpr uint8_t scan_keypad_minus = 0x4A;
constexpr uint8_t scan_left = 0x4B;
constexpr uint8_t scan_keypad_5 = 0x4C;
constexpr uint8_t scan_right = 0x4D;
constexpr uint8_t scan_keypad_plus = 0x4E;
constexpr uint8_t scan_end = 0x4F;
constexpr uint8_t scan_down = 0x50;
constexpr uint8_t scan_page_down = 0x51;
constexpr uint8_t scan_insert = 0x52;
constexpr uint8_t scan_delete = 0x53;
constexpr uint8_t scan_alt_1 = 0x78; // Alt+1 to Alt+9 follow in order, then Alt+0
constexpr uint8_t scan_alt_0 = 0x81;
constexpr uint8_t scan_f11 = 0x85;
constexpr uint8_t scan_f12 = 0x86;

// Characters of keys that the line input and the menu act on.
constexpr uint8_t character_backspace = 0x08;
constexpr uint8_t character_tab = 0x09;
constexpr uint8_t character_line_feed = 0x0A; // Ctrl+Enter
constexpr uint8_t character_enter = 0x0D;
constexpr uint8_t character_escape = 0x1B;
constexpr uint8_t character_delete = 0x7F; // Ctrl+Backspace

constexpr uint16_t key_word(uint8_t scan, uint8_t character) {
    return uint16_t(scan << 8 | character);
}

// Key words of keys as the BIOS gives them (scan code << 8 | character, 0 for special keys).
constexpr uint16_t key_word_escape = key_word(scan_escape, character_escape);
constexpr uint16_t key_word_enter = key_word(scan_enter, character_enter);
constexpr uint16_t key_word_backspace = key_word(scan_backspace, character_backspace);
constexpr uint16_t key_word_tab = key_word(scan_tab, character_tab);
constexpr uint16_t key_word_up = key_word(scan_up, 0);
constexpr uint16_t key_word_down = key_word(scan_down, 0);
constexpr uint16_t key_word_left = key_word(scan_left, 0);
constexpr uint16_t key_word_right = key_word(scan_right, 0);
constexpr uint16_t key_word_f1 = key_word(scan_f1, 0);

// What services 0 and 1 give for a key word of 0, which they keep for the end of the input.
constexpr int16_t keyboard_zero_word = -1;

// Key words carry the scan code in the high byte and the character (0 for special keys) in the
// low byte; a key word of 0 is reported as keyboard_zero_word. Services 0 and 1 give 0 when input
// has ended.
int16_t keyboard_service(int16_t service);

// Non-zero once the input has ended for good (a script or a pipe that closed): no key will
// come again, so a reader must stop waiting for one.
int16_t input_ended();
