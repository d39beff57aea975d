// Small text work for the core modules: literals with their lengths, fixed buffers, bounded
// appends.
//
// Core code is also compiled freestanding for 16-bit real mode, where no C or C++ library is
// available, so this header stands in for the few pieces of <cstring> the modules need.
#pragma once

#include <stddef.h>
#include <stdint.h>

// A piece of constant text and its length in bytes. Made from a string literal, the length is
// known at compile time; `chars` is always zero-terminated.
struct text_view {
    const char* chars;
    int16_t length;

    constexpr text_view() : chars(""), length(0) {}
    template <size_t N>
    constexpr text_view(const char (&literal)[N]) : chars(literal), length(int16_t(N - 1)) {}
    constexpr text_view(const char* text, int16_t text_length) : chars(text), length(text_length) {}
};

// A text in a buffer of Size bytes: at most Size - 1 characters, always zero-terminated.
template <int16_t Size>
struct fixed_text {
    static_assert(Size > 1 && Size <= 4096, "a fixed text holds at least one character");
    static constexpr int16_t capacity = Size - 1;

    char chars[Size];
    int16_t length;
};

// The value of hexadecimal digit `c` (either case), or -1 when it is none.
constexpr int hex_digit_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of a zero-terminated text.
constexpr int16_t text_length(const char* text) {
    int16_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

constexpr bool text_empty(text_view text) {
    return text.length == 0;
}

// True when both texts hold the same bytes.
constexpr bool text_equal(text_view a, text_view b) {
    if (a.length != b.length)
        return false;
    for (int16_t i = 0; i < a.length; ++i)
        if (a.chars[i] != b.chars[i])
            return false;
    return true;
}

// Copies `n` bytes between buffers that do not overlap. Texts here are short, so the copy is
// done in place with a few word moves (overlapping at the end) instead of a library call.
//
// GCC 12 cannot see that `n` stays within a literal's length when it inlines an append of one,
// and warns of word moves past the literal in branches that never run for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
constexpr void copy_bytes(char* to, const char* from, int16_t n) {
    if (__builtin_is_constant_evaluated()) {
        for (int16_t i = 0; i < n; ++i)
            to[i] = from[i];
    } else if (n >= 8) {
        for (int16_t i = 0; i + 8 < n; i = int16_t(i + 8))
            __builtin_memcpy(to + i, from + i, 8);
        __builtin_memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        __builtin_memcpy(to, from, 4);
        __builtin_memcpy(to + n - 4, from + n - 4, 4);
    } else if (n >= 2) {
        __builtin_memcpy(to, from, 2);
        __builtin_memcpy(to + n - 2, from + n - 2, 2);
    } else if (n == 1) {
        to[0] = from[0];
    }
}
#pragma GCC diagnostic pop

template <int16_t Size>
constexpr text_view view_of(const fixed_text<Size>& text) {
    return text_view(text.chars, text.length);
}

template <int16_t Size>
constexpr void clear_text(fixed_text<Size>& text) {
    text.length = 0;
    text.chars[0] = 0;
}

// Appends as much of `tail` as fits; what does not fit is dropped, never written past the end.
template <int16_t Size>
constexpr void append_text(fixed_text<Size>& text, text_view tail) {
    int16_t room = int16_t(fixed_text<Size>::capacity - text.length);
    int16_t n = tail.length < room ? tail.length : room;
    if (n <= 0)
        return;
    copy_bytes(text.chars + text.length, tail.chars, n);
    text.length = int16_t(text.length + n);
    text.chars[text.length] = 0;
}

// Appends all of `tail` when it is at most Width long and Width bytes fit after the text:
// a fixed-size copy, which the compiler does in a few moves. Both buffers must have Width
// bytes at the places copied from and to; otherwise this is append_text.
template <int16_t Width, int16_t Size, int16_t TailSize>
constexpr void append_whole(fixed_text<Size>& text, const fixed_text<TailSize>& tail) {
    static_assert(Width <= TailSize);
    if (__builtin_is_constant_evaluated() || tail.length > Width ||
        text.length + Width > fixed_text<Size>::capacity) {
        append_text(text, view_of(tail));
        return;
    }
    __builtin_memcpy(text.chars + text.length, tail.chars, Width);
    text.length = int16_t(text.length + tail.length);
    text.chars[text.length] = 0;
}

// Appends a zero-terminated text, as much of it as fits.
template <int16_t Size>
inline void append_text(fixed_text<Size>& text, const char* tail) {
    int16_t at = text.length;
    while (at < fixed_text<Size>::capacity && *tail != 0)
        text.chars[at++] = *tail++;
    text.length = at;
    text.chars[at] = 0;
}

// The texts one after another, each a literal or a fixed text (decimal_of's), as much as fits;
// made while compiling, a caller that must not cut asserts the length.
template <size_t N>
constexpr text_view view_of(const char (&literal)[N]) {
    return text_view(literal);
}
template <int16_t Size, typename... Texts>
constexpr fixed_text<Size> joined_text(const Texts&... texts) {
    fixed_text<Size> joined{};
    (append_text(joined, view_of(texts)), ...);
    return joined;
}

// The decimal digits of `value`, a minus sign before a negative one: at most 20 characters.
// Made while compiling, it names a number defined elsewhere in a text (a range in a message).
constexpr fixed_text<21> decimal_of(int64_t value) {
    fixed_text<21> text{};
    uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    char reversed[20] = {};
    int16_t n = 0;
    do {
        reversed[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        text.chars[text.length++] = '-';
    while (n > 0)
        text.chars[text.length++] = reversed[--n];
    text.chars[text.length] = 0;
    return text;
}
