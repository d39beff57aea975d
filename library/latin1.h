// UTF-8 made one byte a character where it holds Latin-1 alone: the bindings' strings of one
// byte a character (Python's str, Node's latin1Slice) are made from that form in a fraction of
// UTF-8's time.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// The high bit of each of eight bytes.
constexpr uint64_t latin1_high_bits = 0x8080808080808080u;

// Copies the `length` bytes of UTF-8 at `from` to `to`, a byte a character, where they hold
// characters of Latin-1 alone that a windows-1252 decoder (what a browser's TextDecoder takes
// for latin1) reads alike: ASCII and U+00A0 to U+00FF. Returns how many characters, or -1 for
// text of any other. `to` has room for 8 bytes more than `length`, and lies apart from `from`:
// runs of ASCII go eight bytes at a time, stored whole before it is known how many of them are
// ASCII.
inline ptrdiff_t copy_latin1(const char* from, size_t length, unsigned char* to) {
    size_t i = 0, kept = 0;
    while (i < length) {
        if (i + 8 <= length) {
            uint64_t eight;
            memcpy(&eight, from + i, 8);
            memcpy(to + kept, &eight, 8);
            uint64_t high = eight & latin1_high_bits;
            // A branch, not a choice of the step: the next load then waits for no other.
            if (__builtin_expect(high == 0, 1)) {
                i += 8;
                kept += 8;
                continue;
            }
            auto ascii = size_t(__builtin_ctzll(high) / 8);
            i += ascii;
            kept += ascii;
        }
        auto c = static_cast<unsigned char>(from[i]);
        if (c < 0x80) {
            to[kept++] = c;
            ++i;
            continue;
        }
        if (i + 1 == length)
            return -1;
        auto next = static_cast<unsigned char>(from[i + 1]);
        if (!(c == 0xC3 && (next & 0xC0) == 0x80) && !(c == 0xC2 && next >= 0xA0 && next <= 0xBF))
            return -1;
        to[kept++] = static_cast<unsigned char>((c & 0x03) << 6 | (next & 0x3F));
        i += 2;
    }
    return ptrdiff_t(kept);
}
