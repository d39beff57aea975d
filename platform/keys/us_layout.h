// The keys of a US keyboard layout: which key, with which shift, types a character.
#pragma once

#include <stdint.h>

#include "platform/keyboard.h"
#include "platform/keys/pc_key.h"

// Key words the BIOS gives to keys held with Ctrl or Shift.
constexpr uint16_t key_word_ctrl_space = key_word(scan_2, 0);
constexpr uint16_t key_word_shift_tab = key_word(scan_tab, 0);
// The keypad's 5 with Num Lock off, which has no character.
constexpr uint16_t key_word_keypad_center = key_word(scan_keypad_5, 0);
constexpr uint16_t key_word_ctrl_enter = key_word(scan_enter, character_line_feed);
constexpr uint16_t key_word_ctrl_backspace = key_word(scan_backspace, character_delete);
// Ctrl with \ ] 6 (^) and - (_): the control characters 1Ch to 1Fh.
constexpr uint16_t key_word_ctrl_symbols[4] = {key_word(scan_backslash, 0x1C),
                                               key_word(scan_right_bracket, 0x1D),
                                               key_word(scan_6, 0x1E), key_word(scan_minus, 0x1F)};

// Keys without a character, which the BIOS gives scan codes of their own for with Shift, Ctrl
// and Alt.
enum class special_key : uint8_t {
    home,
    up,
    page_up,
    left,
    right,
    end,
    down,
    page_down,
    insert,
    del,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

// The key word of `which` held with `flags` (Alt before Ctrl before Shift, as the BIOS ranks
// them); the flags go with it.
pc_key special_key_of(special_key which, uint8_t flags);

// `key` typed with Alt held: its scan code without the character, a top-row digit on an Alt
// scan code of its own; keys without a scan code keep their character.
pc_key with_alt(pc_key key);

// The key that types code page 437 character `c`: its scan code on a US layout, with Shift
// held for capitals and shifted symbols, Ctrl for control characters 1 to 26. Characters
// that no key has (beyond ASCII) come with scan code 0, as typed on the numeric keypad.
pc_key us_key(uint8_t c);
