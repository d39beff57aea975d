// The keys of a US keyboard layout: which key, with which shift, types a character.
#pragma once

#include <stdint.h>

#include "platform/emulated/pc.h"
#include "platform/keyboard.h"

// The key that types code page 437 character `c`: its scan code on a US layout, with Shift
// held for capitals and shifted symbols, Ctrl for control characters 1 to 26. Characters
// that no key has (beyond ASCII) come with scan code 0, as typed on the numeric keypad.
pc_key us_key(uint8_t c);
