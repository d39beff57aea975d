// Key words of a US keyboard layout, as the BIOS gives them.
#pragma once

#include <stdint.h>

#include "platform/emulated/pc.h"

// BIOS key words of keys without a character of their own (scan code << 8, character 0).
constexpr uint16_t key_word_escape = 0x011B;
constexpr uint16_t key_word_enter = 0x1C0D;
constexpr uint16_t key_word_backspace = 0x0E08;
constexpr uint16_t key_word_tab = 0x0F09;
constexpr uint16_t key_word_up = 0x4800;
constexpr uint16_t key_word_down = 0x5000;
constexpr uint16_t key_word_left = 0x4B00;
constexpr uint16_t key_word_right = 0x4D00;
constexpr uint16_t key_word_f1 = 0x3B00;

// The key that types code page 437 character `c`: its scan code on a US layout, with Shift
// held for capitals and shifted symbols, Ctrl for control characters 1 to 26. Characters
// that no key has (beyond ASCII) come with scan code 0, as typed on the numeric keypad.
pc_key us_key(uint8_t c);
