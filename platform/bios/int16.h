// The keyboard BIOS's services (INT 16h) that the program calls.
#pragma once

#include <stdint.h>

#include "platform/bios/bios.h"

namespace int16 {

// Functions (AH).
constexpr uint8_t read_key_function = 0x00;
constexpr uint8_t peek_key_function = 0x01;
constexpr uint8_t shift_flags_function = 0x02;
constexpr uint8_t store_key_function = 0x05; // CX the key word; AL 0 when it went in

// Waits for a key and takes it: its key word.
inline uint16_t read_key() {
    return call_bios(keyboard_interrupt, {.ax = high_low(read_key_function, 0)}).ax;
}

// The waiting key's word, left queued; false when no key waits.
inline bool peek_key(uint16_t& word) {
    bios_registers r = call_bios(keyboard_interrupt, {.ax = high_low(peek_key_function, 0)});
    word = r.ax;
    return (r.flags & zero_flag) == 0;
}

// The shift flags.
inline uint8_t shift_flags() {
    return uint8_t(call_bios(keyboard_interrupt, {.ax = high_low(shift_flags_function, 0)}).ax);
}

} // namespace int16
