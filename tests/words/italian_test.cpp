/*
 * Checks the Italian wording of numbers, which is a single word without blanks whatever the size
 * of the number. The table therefore concentrates on the places where two parts meet, and a second
 * test pins the longest length.
 */
#include <gtest/gtest.h>

#include "tests/words/words_support.h"

namespace {

// Tens drop their last vowel before "uno" and "otto", as in "ventuno" and "ventotto", but "cento"
// keeps its own, as in "centootto". The same holds inside a larger number: 28000 is
// "ventottomila". One million and one billion begin with "un", not "uno", and their endings change
// to "i" from two upwards.
constexpr words_case italian_cases[] = {
    {0, ""},
    {1, "uno"},
    {2, "due"},
    {3, "tre"},
    {8, "otto"},
    {9, "nove"},
    {10, "dieci"},
    {11, "undici"},
    {14, "quatordici"},
    {16, "seidici"},
    {17, "diciasette"},
    {18, "diciotto"},
    {19, "dicianove"},
    {20, "venti"},
    {21, "ventuno"},
    {23, "ventitre"},
    {28, "ventotto"},
    {29, "ventinove"},
    {31, "trentuno"},
    {38, "trentotto"},
    {81, "ottantuno"},
    {88, "ottantotto"},
    {91, "novantuno"},
    {98, "novantotto"},
    {99, "novantanove"},
    {100, "cento"},
    {101, "centouno"},
    {108, "centootto"},
    {110, "centodieci"},
    {111, "centoundici"},
    {118, "centodiciotto"},
    {121, "centoventuno"},
    {128, "centoventotto"},
    {180, "centoottanta"},
    {181, "centoottantuno"},
    {188, "centoottantotto"},
    {200, "duecento"},
    {201, "duecentouno"},
    {208, "duecentootto"},
    {999, "novecentonovantanove"},
    {1000, "mile"},
    {1001, "mileuno"},
    {1100, "milecento"},
    {2000, "duemila"},
    {2001, "duemilauno"},
    {8000, "ottomila"},
    {18000, "diciottomila"},
    {21000, "ventunomila"},
    {28000, "ventottomila"},
    {100000, "centomila"},
    {101000, "centounomila"},
    {108000, "centoottomila"},
    {1000000, "unmilione"},
    {1000001, "unmilioneuno"},
    {1001000, "unmilionemile"},
    {2000000, "duemilioni"},
    {1000000000, "unmiliardo"},
    {1000000001, "unmiliardouno"},
    {1001001001, "unmiliardounmilionemileuno"},
    {2000000000, "duemiliardi"},
    {2147483647,
     "duemiliardicentoquarantasettemilioniquattrocentoottantatremilaseicentoquarantasette"},
    // The longest Italian wording, 105 characters.
    {1454454454, "unmiliardoquattrocentocinquantaquattromilioniquattrocentocinquantaquattromila"
                 "quattrocentocinquantaquattro"},
};

TEST(italian_words, writes_each_case) {
    for (const words_case& c : italian_cases)
        EXPECT_EQ(utf8(italian_words(c.value)), c.expected) << c.value;
}

// Each group of 454 takes 28 letters. Adding 10 for "unmiliardo", 7 for "milioni" and 4 for "mila"
// to three such groups gives 105.
TEST(italian_words, longest_wording_has_105_characters) {
    EXPECT_EQ(italian_words(1454454454).length, 105);
}

} // namespace
