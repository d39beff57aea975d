// Decimal digits turned into their value without a loop over them, eight bytes at a step.
#pragma once

#include <stdint.h>
#include <string.h>

// The value of the eight digit bytes of `bytes`, the first in the lowest byte (as they stand
// in memory, little-endian); bytes of zero count as leading zeros. Four pairs, two fours,
// then the one number.
inline uint64_t eight_digits_value(uint64_t bytes) {
    uint64_t d = bytes & 0x0F0F0F0F0F0F0F0Fu;
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFu;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    return (d * 10000 + (d >> 32)) & 0xFFFFFFFFu;
}

// The `n` digits (1 to 16) at `p` moved to the end of 16 bytes, zeros before them: the 16
// bytes at `p` must be readable.
inline unsigned __int128 digits_at_end(const char* p, unsigned n) {
    unsigned __int128 bytes;
    memcpy(&bytes, p, 16);
    // Little-endian: the last digit moves to the top byte, zeros come in before the first.
    return bytes << (8 * (16 - n));
}

// The value of the `n` digits (1 to 16) at `p`; the 16 bytes there must be readable.
inline uint64_t digits_value(const char* p, unsigned n) {
    unsigned __int128 bytes = digits_at_end(p, n);
    return eight_digits_value(uint64_t(bytes)) * 100000000 +
           eight_digits_value(uint64_t(bytes >> 64));
}
