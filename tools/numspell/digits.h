// Decimal digits turned into their value without a loop over them, eight or sixteen bytes at a
// step.
#pragma once

#include <stdint.h>
#include <string.h>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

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

// True when the `n` bytes (0 to 16) just before `end` are all digits, with their value in
// `value` (0 for none). The 16 bytes before `end` must be readable. Counted back from a line's
// end, the digits stand where their place says, the units last: no shift, no loop.
inline bool digits_before(const char* end, unsigned n, uint64_t& value) {
#if defined(__SSE2__) && defined(__x86_64__)
    // Sixteen bytes of zeros, then sixteen of ones: from byte n on, the mask of the last n.
    alignas(32) static constexpr uint8_t last_lanes[32] = {
        0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
    __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last_lanes + n));
    __m128i d = _mm_and_si128(_mm_sub_epi8(bytes, _mm_set1_epi8('0')), kept);
    // A digit's lane is 0 to 9; any other byte's, 10 or more, reaches the top bit when 118 more
    // are added (without wrapping).
    if (_mm_movemask_epi8(_mm_adds_epu8(d, _mm_set1_epi8(118))) != 0)
        return false;
    // Pairs, fours and eights side by side; then the two eights.
    __m128i zero = _mm_setzero_si128();
    __m128i pairs =
        _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(d, zero), _mm_set1_epi32(0x0001000A)),
                        _mm_madd_epi16(_mm_unpackhi_epi8(d, zero), _mm_set1_epi32(0x0001000A)));
    __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
    uint64_t both = uint64_t(_mm_cvtsi128_si64(eights));
    value = (both & 0xFFFFFFFFu) * 100000000 + (both >> 32);
    return true;
#else
    uint64_t v = 0;
    for (const char* p = end - n; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + unsigned(*p - '0');
    }
    value = v;
    return true;
#endif
}
