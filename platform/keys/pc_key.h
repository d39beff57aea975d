// One key as the PC's BIOS keeps it. The key words themselves (scan code and character) and
// the shift flags are named in platform/keyboard.h; the US layout's keys in us_layout.h.
#pragma once

#include <stdint.h>

// One key as the BIOS keeps it: the key word and the shift flags held with it.
struct pc_key {
    uint16_t word; // scan code << 8 | character
    uint8_t shift; // shift_ flags of platform/keyboard.h
    bool operator==(const pc_key&) const = default;
};
