// Doubles in integers: unpacked to a sign, an exponent and a significand with ten guard bits,
// worked on exactly, and rounded once when packed again. No 64-bit division is used, so the
// 16-bit build needs no helper from the compiler's library.
#include "platform/bios/soft_float.h"

namespace {

constexpr uint64_t sign_bit = uint64_t(1) << 63;
constexpr uint64_t fraction_mask = (uint64_t(1) << 52) - 1;
constexpr uint64_t hidden_bit = uint64_t(1) << 52;
constexpr uint64_t infinity = uint64_t(0x7FF) << 52;
constexpr uint64_t default_nan = uint64_t(0xFFF8) << 48; // what the x86's units give
constexpr int32_t exponent_bias = 1023, max_exponent = 0x7FF;
constexpr int guard_bits = 10; // the significand's top bit is bit 62
constexpr uint64_t top_bit = uint64_t(1) << 62;

// A finite value: significand * 2^(exponent - bias - 62), the significand's bit 62 set
// unless it is 0.
struct unpacked {
    bool negative;
    int32_t exponent;
    uint64_t significand;
};

int32_t exponent_field(uint64_t a) {
    return int32_t(a >> 52) & max_exponent;
}

bool is_nan(uint64_t a) {
    return exponent_field(a) == max_exponent && (a & fraction_mask) != 0;
}

bool is_infinite(uint64_t a) {
    return (a & ~sign_bit) == infinity;
}

bool is_zero(uint64_t a) {
    return (a & ~sign_bit) == 0;
}

// For a finite value that is not zero.
unpacked unpack(uint64_t a) {
    unpacked u{(a & sign_bit) != 0, exponent_field(a), a & fraction_mask};
    if (u.exponent == 0) { // subnormal: normalise
        u.exponent = 1;
        while ((u.significand & hidden_bit) == 0) {
            u.significand <<= 1;
            --u.exponent;
        }
    } else {
        u.significand |= hidden_bit;
    }
    u.significand <<= guard_bits;
    return u;
}

// Shifts right, keeping in the lowest bit whether any bit set was shifted out.
uint64_t shift_right_sticky(uint64_t value, int32_t count) {
    if (count <= 0)
        return value;
    if (count >= 63)
        return value != 0 ? 1 : 0;
    uint64_t lost = value & ((uint64_t(1) << count) - 1);
    return value >> count | (lost != 0 ? 1 : 0);
}

// Rounds to nearest, ties to even, and packs; the significand has bit 62 set (or is 0).
uint64_t round_and_pack(bool negative, int32_t exponent, uint64_t significand) {
    uint64_t sign = negative ? sign_bit : 0;
    if (significand == 0)
        return sign;
    if (exponent >= max_exponent)
        return sign | infinity;
    if (exponent <= 0) { // subnormal, or 0 once rounded
        significand = shift_right_sticky(significand, 1 - exponent);
        exponent = 1;
    }
    constexpr uint64_t guard_mask = (uint64_t(1) << guard_bits) - 1;
    constexpr uint64_t half = uint64_t(1) << (guard_bits - 1);
    uint64_t guard = significand & guard_mask;
    significand >>= guard_bits;
    if (guard > half || (guard == half && (significand & 1) != 0))
        ++significand;
    // The hidden bit adds one to the exponent field; a carry out of the significand adds
    // another, reaching the infinity's pattern when it overflows.
    uint64_t packed = (uint64_t(exponent - 1) << 52) + significand;
    if (exponent_field(packed) == max_exponent)
        return sign | infinity;
    return sign | packed;
}

// Moves the top set bit to bit 62.
void normalise(unpacked& u) {
    while ((u.significand & top_bit) == 0) {
        u.significand <<= 1;
        --u.exponent;
    }
}

// The 106-bit product of two 53-bit significands, as high and low halves.
void multiply_wide(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    uint64_t a_low = uint32_t(a), a_high = a >> 32, b_low = uint32_t(b), b_high = b >> 32;
    uint64_t low_low = a_low * b_low, low_high = a_low * b_high, high_low = a_high * b_low;
    uint64_t high_high = a_high * b_high;
    uint64_t middle = (low_low >> 32) + uint32_t(low_high) + uint32_t(high_low);
    low = (middle << 32) | uint32_t(low_low);
    high = high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32);
}

} // namespace

uint64_t soft_add(uint64_t a, uint64_t b) {
    if (is_nan(a) || is_nan(b))
        return default_nan;
    if (is_infinite(a) || is_infinite(b)) {
        if (is_infinite(a) && is_infinite(b) && ((a ^ b) & sign_bit) != 0)
            return default_nan;
        return is_infinite(a) ? a : b;
    }
    if (is_zero(a) && is_zero(b))
        return a & b; // -0 only when both are
    if (is_zero(a))
        return b;
    if (is_zero(b))
        return a;
    unpacked x = unpack(a), y = unpack(b);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        unpacked t = x;
        x = y;
        y = t;
    }
    // |x| >= |y|.
    y.significand = shift_right_sticky(y.significand, x.exponent - y.exponent);
    if (x.negative == y.negative) {
        x.significand += y.significand;
        if (x.significand & sign_bit) {
            x.significand = shift_right_sticky(x.significand, 1);
            ++x.exponent;
        }
        return round_and_pack(x.negative, x.exponent, x.significand);
    }
    x.significand -= y.significand;
    if (x.significand == 0)
        return 0; // exact cancellation gives +0
    normalise(x);
    return round_and_pack(x.negative, x.exponent, x.significand);
}

uint64_t soft_subtract(uint64_t a, uint64_t b) {
    return soft_add(a, is_nan(b) ? b : b ^ sign_bit);
}

uint64_t soft_multiply(uint64_t a, uint64_t b) {
    if (is_nan(a) || is_nan(b))
        return default_nan;
    uint64_t sign = (a ^ b) & sign_bit;
    if (is_infinite(a) || is_infinite(b)) {
        if (is_zero(a) || is_zero(b))
            return default_nan;
        return sign | infinity;
    }
    if (is_zero(a) || is_zero(b))
        return sign;
    unpacked x = unpack(a), y = unpack(b);
    uint64_t high, low;
    multiply_wide(x.significand >> guard_bits, y.significand >> guard_bits, high, low);
    // The product is below 2^106: its top bit is 104 or 105.
    int32_t shift = (high >> 41) != 0 ? 43 : 42;
    uint64_t significand = high << (64 - shift) | low >> shift;
    if ((low & ((uint64_t(1) << shift) - 1)) != 0)
        significand |= 1;
    int32_t exponent = x.exponent + y.exponent - exponent_bias + (shift == 43 ? 1 : 0);
    return round_and_pack(sign != 0, exponent, significand);
}

uint64_t soft_divide(uint64_t a, uint64_t b) {
    if (is_nan(a) || is_nan(b))
        return default_nan;
    uint64_t sign = (a ^ b) & sign_bit;
    if (is_infinite(a))
        return is_infinite(b) ? default_nan : sign | infinity;
    if (is_infinite(b))
        return sign;
    if (is_zero(b))
        return is_zero(a) ? default_nan : sign | infinity;
    if (is_zero(a))
        return sign;
    unpacked x = unpack(a), y = unpack(b);
    uint64_t dividend = x.significand >> guard_bits, divisor = y.significand >> guard_bits;
    int32_t exponent = x.exponent - y.exponent + exponent_bias;
    if (dividend < divisor) {
        dividend <<= 1;
        --exponent;
    }
    // 63 bits of the quotient, from 1 to below 2, by long division.
    uint64_t quotient = 0;
    for (int i = 0; i < 63; ++i) {
        quotient <<= 1;
        if (dividend >= divisor) {
            dividend -= divisor;
            quotient |= 1;
        }
        dividend <<= 1;
    }
    if (dividend != 0)
        quotient |= 1;
    return round_and_pack(sign != 0, exponent, quotient);
}

int32_t soft_to_int32(uint64_t a) {
    if (is_nan(a) || is_infinite(a))
        return INT32_MIN;
    if (is_zero(a) || exponent_field(a) < exponent_bias)
        return 0; // below 1 in magnitude
    unpacked u = unpack(a);
    int32_t whole_bits = u.exponent - exponent_bias + 1; // bits before the binary point
    if (whole_bits > 32)
        return INT32_MIN;
    uint64_t magnitude = u.significand >> (63 - whole_bits);
    if (u.negative)
        return magnitude <= uint64_t(1) << 31 ? int32_t(-int64_t(magnitude)) : INT32_MIN;
    return magnitude < uint64_t(1) << 31 ? int32_t(magnitude) : INT32_MIN;
}

uint64_t soft_from_int32(int32_t value) {
    if (value == 0)
        return 0;
    bool negative = value < 0;
    uint64_t magnitude = negative ? uint64_t(-int64_t(value)) : uint64_t(value);
    unpacked u{negative, exponent_bias + 62, magnitude};
    normalise(u);
    return round_and_pack(u.negative, u.exponent, u.significand);
}

int soft_compare(uint64_t a, uint64_t b) {
    if (is_nan(a) || is_nan(b))
        return soft_unordered;
    if (is_zero(a) && is_zero(b))
        return 0;
    // Sign and magnitude to one ordered integer.
    auto ordered = [](uint64_t v) {
        return (v & sign_bit) ? int64_t(0) - int64_t(v & ~sign_bit) : int64_t(v);
    };
    int64_t x = ordered(a), y = ordered(b);
    return x < y ? -1 : x > y ? 1 : 0;
}
