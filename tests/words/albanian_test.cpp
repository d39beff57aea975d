/*
 * Checks the Albanian wording of numbers from zero to the largest 32-bit value. The translator
 * writes code page 437, so the table's UTF-8 texts are compared only after a conversion. Two
 * further tests look at the unconverted result, for the byte that stands for "ë" and for the
 * length in characters.
 */
#include <gtest/gtest.h>

#include "tests/words/words_support.h"

namespace {

// Zero has no words. " e " joins hundreds, tens, units and whole groups alike, so 2001 is "dy mijë
// e një". "milion" and "miliard" take a final "ë" from two upwards, while "mijë" never changes.
constexpr words_case albanian_cases[] = {
    {0, ""},
    {1, "një"},
    {2, "dy"},
    {5, "pesë"},
    {9, "nëntë"},
    {10, "dhjetë"},
    {11, "njëmbëdhjetë"},
    {12, "dymbëdhjetë"},
    {15, "pesëmbëdhjetë"},
    {19, "nëntëmbëdhjetë"},
    {20, "njëzet"},
    {21, "njëzet e një"},
    {30, "tridhjetë"},
    {40, "dyzet"},
    {45, "dyzet e pesë"},
    {90, "nëntëdhjetë"},
    {99, "nëntëdhjetë e nëntë"},
    {100, "njëqind"},
    {101, "njëqind e një"},
    {110, "njëqind e dhjetë"},
    {111, "njëqind e njëmbëdhjetë"},
    {120, "njëqind e njëzet"},
    {121, "njëqind e njëzet e një"},
    {200, "dyqind"},
    {999, "nëntëqind e nëntëdhjetë e nëntë"},
    {1000, "një mijë"},
    {1001, "një mijë e një"},
    {1010, "një mijë e dhjetë"},
    {1100, "një mijë e njëqind"},
    {2000, "dy mijë"},
    {2001, "dy mijë e një"},
    {10000, "dhjetë mijë"},
    {11000, "njëmbëdhjetë mijë"},
    {21000, "njëzet e një mijë"},
    {100000, "njëqind mijë"},
    {101000, "njëqind e një mijë"},
    {1000000, "një milion"},
    {1000001, "një milion e një"},
    {1001000, "një milion e një mijë"},
    {2000000, "dy milionë"},
    {2000001, "dy milionë e një"},
    {1000000000, "një miliard"},
    {1001001001, "një miliard e një milion e një mijë e një"},
    {2000000000, "dy miliardë"},
    {2000000001, "dy miliardë e një"},
    {2147483647, "dy miliardë e njëqind e dyzet e shtatë milionë e katërqind e tetëdhjetë e tre "
                 "mijë e gjashtëqind e dyzet e shtatë"},
    // The longest wording of all four languages, 144 characters.
    {1666666666, "një miliard e gjashtëqind e gjashtëdhjetë e gjashtë milionë e gjashtëqind e "
                 "gjashtëdhjetë e gjashtë mijë e gjashtëqind e gjashtëdhjetë e gjashtë"},
};

TEST(albanian_words, writes_each_case) {
    for (const words_case& c : albanian_cases)
        EXPECT_EQ(utf8(albanian_words(c.value)), c.expected) << c.value;
}

// The text is built from pointer and length, so a wrong length fails too. "një" is three bytes
// here but four in UTF-8.
TEST(albanian_words, writes_e_with_diaeresis_as_its_code_page_437_byte) {
    words_text one = albanian_words(1);
    EXPECT_EQ(std::string(one.chars, size_t(one.length)), "nj\x89");
}

// One byte per character: 14 for the billion with its joiner, 48 for the millions, 45 for the
// thousands and 37 for the last group.
TEST(albanian_words, longest_wording_has_144_characters) {
    EXPECT_EQ(albanian_words(1666666666).length, 144);
}

} // namespace
