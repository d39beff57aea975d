// The bounded text helpers every core module uses, and code page 437.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "core/text.h"

namespace {

// A small text with a guard after it: an append that overran would change the guard.
struct guarded_text {
    // Room for seven characters and the terminating zero.
    fixed_text<8> text;
    char guard[8];
};

// The cases cover empty parts, an exact fit, and overflow by the second text: "abcdef" and "ghij"
// keep just the "g", and a full buffer takes nothing more.
TEST(text, append_keeps_within_the_buffer) {
    struct case_ {
        const char* first;
        const char* second;
        const char* expected;
    } cases[] = {
        {"", "", ""},
        {"abc", "def", "abcdef"},
        {"abcdefg", "", "abcdefg"},
        {"abcdef", "ghij", "abcdefg"},
        {"abcdefg", "hij", "abcdefg"},
        {"", "a long text that does not fit", "a long "},
    };
    for (const case_& c : cases) {
        guarded_text g;
        // The filler is not zero, so a terminator written one byte too far would show as well as a
        // stray character.
        for (char& b : g.guard)
            b = '#';
        clear_text(g.text);
        append_text(g.text, c.first);
        // Passes a view where the line above passes a plain pointer, so both ways of appending are
        // exercised.
        append_text(g.text, text_view(c.second, text_length(c.second)));
        EXPECT_EQ(std::string(g.text.chars), c.expected) << c.first << '+' << c.second;
        EXPECT_EQ(g.text.length, text_length(c.expected));
        EXPECT_EQ(std::string(g.guard, 8), "########");
    }
}

// The unequal pairs differ once in length after a shared start, and once in a byte at the same
// length.
TEST(text, equal_compares_bytes_and_lengths) {
    EXPECT_TRUE(text_equal("ten", "ten"));
    EXPECT_FALSE(text_equal("ten", "tens"));
    EXPECT_FALSE(text_equal("ten", "tan"));
    EXPECT_TRUE(text_equal("", ""));
}

// The texts that name a range: both ends of 64 bits, where a careless negation overflows.
TEST(text, decimal_digits_of_any_64_bit_value) {
    struct case_ {
        int64_t value;
        const char* digits;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {2147483647, "2147483647"},
        {-999999999999999999, "-999999999999999999"},
        {INT64_MAX, "9223372036854775807"},
        {INT64_MIN, "-9223372036854775808"},
    };
    for (const case_& c : cases) {
        // 21 is a sign, 19 digits and the terminator. INT64_MIN needs them all, and its magnitude,
        // 9223372036854775808, does not fit in int64_t.
        fixed_text<21> text = decimal_of(c.value);
        // Taking the string by its length checks that field; the terminator is then checked
        // separately.
        EXPECT_EQ(std::string(text.chars, size_t(text.length)), c.digits);
        EXPECT_EQ(text.chars[text.length], 0);
    }
    // Also proves that decimal_of can run at compile time.
    static_assert(decimal_of(INT64_MIN).length == 20);
}

TEST(cp437, literals_are_converted_at_compile_time) {
    constexpr text_view e = "një"_cp437;
    // The length counts code page bytes: "ë" takes two bytes in UTF-8 but one here.
    static_assert(e.length == 3);
    EXPECT_EQ(std::string(e.chars, 3), "nj\x89");
    constexpr text_view box = "┌─┐│└┘"_cp437;
    EXPECT_EQ(std::string(box.chars, 6), "\xDA\xC4\xBF\xB3\xC0\xD9");
}

// The expected texts take one, two or three UTF-8 bytes. 0x01 and 0x7F must give their code page
// pictures rather than control characters.
TEST(cp437, utf8_of_each_kind_of_byte) {
    struct case_ {
        uint8_t byte;
        const char* utf8;
    } cases[] = {
        {'a', "a"}, {0x89, "ë"}, {0xDA, "┌"}, {0x01, "☺"}, {0x7F, "⌂"}, {0xFF, "\u00A0"},
    };
    for (const case_& c : cases) {
        char out[3];
        int n = utf8_of_cp437(c.byte, out);
        // The returned count sets the string's length, since the three-byte buffer has no room for
        // a terminator after a three-byte character.
        EXPECT_EQ(std::string(out, size_t(n)), c.utf8) << int(c.byte);
    }
}

// The key decoder takes characters above ASCII back to their bytes.
TEST(cp437, bytes_of_characters_above_ascii) {
    // Zero is expected for "A" because ASCII is outside this function's range, and for 0x263A
    // although utf8_of_cp437 produces it from 0x01, so the two are not full inverses. 0x1F600 does
    // not fit in 16 bits.
    struct case_ {
        uint32_t code_point;
        uint8_t byte; // 0: none
    } cases[] = {
        {0x00EB, 0x89}, {0x00C7, 0x80}, {0x00A0, 0xFF}, {0x250C, 0xDA}, {0x00E7, 0x87},
        {0x20AC, 0},    {0x0041, 0},    {0x263A, 0},    {0x1F600, 0},
    };
    for (const case_& c : cases)
        EXPECT_EQ(cp437_of_unicode(c.code_point), c.byte) << std::hex << c.code_point;
}

} // namespace
