/*
 * Checks the French wording of numbers, where the irregular tens from 70 to 99 and the small
 * joining words need the most cases. The table holds those values alone, after hundreds and in
 * front of larger units, and a second test pins the longest lengths.
 */
#include <gtest/gtest.h>

#include "tests/words/words_support.h"

namespace {

// "et" comes before "un" from 21 to 61 and before "onze" in 71, but not in 81 or 91.
// "quatre-vingts" keeps its "s" when nothing follows within its group, even before "mille" or
// "millions", and loses it in 81. One thousand is "mille" without "un", also after a million,
// whereas "million" and "milliard" do take "un".
constexpr words_case french_cases[] = {
    {0, ""},
    {1, "un"},
    {2, "deux"},
    {9, "neuf"},
    {10, "dix"},
    {11, "onze"},
    {16, "seize"},
    {17, "dix-sept"},
    {19, "dix-neuf"},
    {20, "vingt"},
    {21, "vingt et un"},
    {22, "vingt-deux"},
    {31, "trente et un"},
    {41, "quarante et un"},
    {51, "cinquante et un"},
    {60, "soixante"},
    {61, "soixante et un"},
    {70, "soixante-dix"},
    {71, "soixante et onze"},
    {72, "soixante-douze"},
    {76, "soixante-seize"},
    {77, "soixante-dix-sept"},
    {79, "soixante-dix-neuf"},
    {80, "quatre-vingts"},
    {81, "quatre-vingt-un"},
    {82, "quatre-vingt-deux"},
    {90, "quatre-vingt-dix"},
    {91, "quatre-vingt-onze"},
    {96, "quatre-vingt-seize"},
    {97, "quatre-vingt-dix-sept"},
    {99, "quatre-vingt-dix-neuf"},
    {100, "cent"},
    {101, "cent un"},
    {110, "cent dix"},
    {111, "cent onze"},
    {117, "cent dix-sept"},
    {121, "cent vingt et un"},
    {171, "cent soixante et onze"},
    {180, "cent quatre-vingts"},
    {181, "cent quatre-vingt-un"},
    {191, "cent quatre-vingt-onze"},
    {200, "deux cent"},
    {201, "deux cent un"},
    {280, "deux cent quatre-vingts"},
    {999, "neuf cent quatre-vingt-dix-neuf"},
    {1000, "mille"},
    {1001, "mille un"},
    {1080, "mille quatre-vingts"},
    {1100, "mille cent"},
    {2000, "deux mille"},
    {2001, "deux mille un"},
    {21000, "vingt et un mille"},
    {71000, "soixante et onze mille"},
    {80000, "quatre-vingts mille"},
    {81000, "quatre-vingt-un mille"},
    {100000, "cent mille"},
    {101000, "cent un mille"},
    {200000, "deux cent mille"},
    {1000000, "un million"},
    {1000001, "un million un"},
    {1001000, "un million mille"},
    {2000000, "deux millions"},
    {2000001, "deux millions un"},
    {80000000, "quatre-vingts millions"},
    {1000000000, "un milliard"},
    {1001001001, "un milliard un million mille un"},
    {2000000000, "deux milliards"},
    {2000000001, "deux milliards un"},
    {2147483647, "deux milliards cent quarante-sept millions quatre cent quatre-vingt-trois mille "
                 "six cent quarante-sept"},
    // The longest French wordings, 128 characters.
    {1494494494, "un milliard quatre cent quatre-vingt-quatorze millions quatre cent "
                 "quatre-vingt-quatorze mille quatre cent quatre-vingt-quatorze"},
    {1497497497, "un milliard quatre cent quatre-vingt-dix-sept millions quatre cent "
                 "quatre-vingt-dix-sept mille quatre cent quatre-vingt-dix-sept"},
};

TEST(french_words, writes_each_case) {
    for (const words_case& c : french_cases)
        EXPECT_EQ(utf8(french_words(c.value)), c.expected) << c.value;
}

// Groups 494 and 497 tie at 33 characters, because "quatorze" is as long as "dix-sept". With 12
// for "un milliard ", 43 for the millions, 40 for the thousands and 33 for the rest, both reach
// 128.
TEST(french_words, longest_wordings_have_128_characters) {
    EXPECT_EQ(french_words(1494494494).length, 128);
    EXPECT_EQ(french_words(1497497497).length, 128);
}

} // namespace
