// IEEE 754 double arithmetic in integers, for NUMWORDS.COM, which needs no floating-point
// unit: each operation rounds to nearest, ties to even, as the unit (and the Linux build's
// own doubles) do. Values are the doubles' bit patterns; a NaN result is the default quiet
// NaN, whatever the operands' payloads.
#pragma once

#include <stdint.h>

// A double's bit pattern, and back.
inline uint64_t double_bits(double value) {
    uint64_t bits;
    __builtin_memcpy(&bits, &value, sizeof(bits));
    return bits;
}

inline double double_from_bits(uint64_t bits) {
    double value;
    __builtin_memcpy(&value, &bits, sizeof(value));
    return value;
}

uint64_t soft_add(uint64_t a, uint64_t b);
uint64_t soft_subtract(uint64_t a, uint64_t b);
uint64_t soft_multiply(uint64_t a, uint64_t b);
uint64_t soft_divide(uint64_t a, uint64_t b);

// The value truncated towards zero; INT32_MIN for a NaN or a value outside int32_t.
int32_t soft_to_int32(uint64_t a);
uint64_t soft_from_int32(int32_t value);

// -1, 0 or 1 as a is below, equal to or above b; soft_unordered when either is a NaN.
constexpr int soft_unordered = 2;
int soft_compare(uint64_t a, uint64_t b);
