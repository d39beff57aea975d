// The PC BIOS keyboard service.
#pragma once

#include <stdint.h>

constexpr int16_t keyboard_read = 0;  // wait for a key and take it
constexpr int16_t keyboard_peek = 1;  // the waiting key, left queued, or 0 when none waits
constexpr int16_t keyboard_shift = 2; // shift flags in the low byte

// Shift flag bits.
constexpr int16_t shift_right = 0x01;
constexpr int16_t shift_left = 0x02;
constexpr int16_t shift_ctrl = 0x04;
constexpr int16_t shift_alt = 0x08;

// Key words carry the scan code in the high byte and the character (0 for special keys) in the
// low byte; a key word of 0 is reported as -1. Services 0 and 1 give 0 when input has ended.
int16_t keyboard_service(int16_t service);

// Non-zero once the input has ended for good (a script or a pipe that closed): no key will
// come again, so a reader must stop waiting for one.
int16_t input_ended();
