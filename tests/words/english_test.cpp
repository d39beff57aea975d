/*
 * Checks the English wording of numbers against a table that runs from zero to the largest 32-bit
 * value. The table test compares converted text, and a second test pins the length of the two
 * longest wordings.
 */
#include <gtest/gtest.h>

#include "tests/words/words_support.h"

namespace {

// A hyphen joins tens and units, "and" follows the hundreds within a group, and a comma parts the
// groups. So 101000 is "one hundred and one thousand", but 1001 is "one thousand, one" without
// "and". "million" and "billion" take an "s" from two upwards; "thousand" does not.
constexpr words_case english_cases[] = {
    {0, ""},
    {1, "one"},
    {5, "five"},
    {10, "ten"},
    {11, "eleven"},
    {15, "fifteen"},
    {19, "nineteen"},
    {20, "twenty"},
    {21, "twenty-one"},
    {40, "fourty"},
    {45, "fourty-five"},
    {90, "ninty"},
    {99, "ninty-nine"},
    {100, "one hundred"},
    {101, "one hundred and one"},
    {110, "one hundred and ten"},
    {111, "one hundred and eleven"},
    {120, "one hundred and twenty"},
    {121, "one hundred and twenty-one"},
    {999, "nine hundred and ninty-nine"},
    {1000, "one thousand"},
    {1001, "one thousand, one"},
    {1100, "one thousand, one hundred"},
    {2000, "two thousand"},
    {2001, "two thousand, one"},
    {21000, "twenty-one thousand"},
    {100000, "one hundred thousand"},
    {101000, "one hundred and one thousand"},
    {999999, "nine hundred and ninty-nine thousand, nine hundred and ninty-nine"},
    {1000000, "one million"},
    {1000001, "one million, one"},
    {1001000, "one million, one thousand"},
    {2000000, "two millions"},
    {2000001, "two millions, one"},
    {1000000000, "one billion"},
    {1001001001, "one billion, one million, one thousand, one"},
    {2000000000, "two billions"},
    {2000000001, "two billions, one"},
    {2147483647, "two billions, one hundred and fourty-seven millions, four hundred and "
                 "eighty-three thousand, six hundred and fourty-seven"},
    // The longest English wordings, 128 characters.
    {1373373373, "one billion, three hundred and seventy-three millions, three hundred and "
                 "seventy-three thousand, three hundred and seventy-three"},
    {1777777777, "one billion, seven hundred and seventy-seven millions, seven hundred and "
                 "seventy-seven thousand, seven hundred and seventy-seven"},
};

TEST(english_words, writes_each_case) {
    for (const words_case& c : english_cases)
        EXPECT_EQ(utf8(english_words(c.value)), c.expected) << c.value;
}

// The groups 373 and 777 both take 31 characters, hence the tie. The sum is 13 for "one billion,
// ", 42 each for the millions and thousands with their commas, and 31 for the last group.
TEST(english_words, longest_wordings_have_128_characters) {
    EXPECT_EQ(english_words(1373373373).length, 128);
    EXPECT_EQ(english_words(1777777777).length, 128);
}

} // namespace
