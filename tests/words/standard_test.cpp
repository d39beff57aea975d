// The standard wording: the words ICU gives (the comparison with ICU itself is
// standard_compare), its range, and the snprintf-like writing into a caller's buffer.
#include <gtest/gtest.h>

#include <string>

#include "words/standard.h"

namespace {

// Gives the words as a string through a buffer of the declared room. The returned count must equal
// the length up to the terminator, so it leaves the terminator out; a mismatch is reported with
// the value and the test goes on.
std::string standard(int64_t value, standard_language lang) {
    char out[standard_words_room];
    size_t n = standard_words(value, lang, out, sizeof(out));
    EXPECT_EQ(n, std::string(out).size()) << value;
    return out;
}

TEST(standard_words, gives_the_words_of_icu) {
    using L = standard_language;
    struct case_ {
        int64_t value;
        L lang;
        const char* words;
    } cases[] = {
        {21, L::albanian, "njëzet e një"},
        {1001, L::albanian, "një mijë e një"},
        {2000000, L::albanian, "dy milionë"},
        {-5, L::albanian, "minus pesë"},
        {23000000, L::albanian, "njëzet e tri milionë"}, // the feminine before milionë
        {21, L::english, "twenty-one"},
        {1001, L::english, "one thousand one"},
        {2000000, L::english, "two million"},
        {-5, L::english, "minus five"},
        {2147483647, L::english,
         "two billion one hundred forty-seven million four hundred eighty-three thousand six "
         "hundred forty-seven"},
        {-1000000000000, L::english, "minus one trillion"},
        {21, L::french, "vingt-et-un"},
        {1001, L::french, "mille un"},
        {2000000, L::french, "deux millions"},
        {-5, L::french, "moins cinq"},
        {0, L::french, "zéro"},
        {280000, L::french, "deux cent quatre-vingt mille"}, // no plural before mille
        {280, L::french, "deux cent quatre-vingts"},
        {21, L::italian, "ventuno"}, // ICU's soft hyphen left out
        {1001, L::italian, "milleuno"},
        {2000000, L::italian, "due milioni"},
        {-5, L::italian, "meno cinque"},
        {23000, L::italian, "ventitremila"},
        {23000000, L::italian, "ventitré milioni"},
    };
    // Compares whole strings byte for byte, so accents, hyphens and spaces all count.
    for (const case_& c : cases)
        EXPECT_EQ(standard(c.value, c.lang), c.words) << c.value;
}

TEST(standard_words, the_range_ends_at_eighteen_nines) {
    for (standard_language lang : {standard_language::albanian, standard_language::english,
                                   standard_language::french, standard_language::italian}) {
        EXPECT_FALSE(standard(standard_largest, lang).empty());
        EXPECT_FALSE(standard(-standard_largest, lang).empty());
        // One step past each end, then the extremes of the type. INT64_MIN has no positive
        // counterpart in int64_t, so it also covers a value that cannot simply be negated.
        for (int64_t outside :
             {standard_largest + 1, -standard_largest - 1, INT64_MIN, INT64_MAX}) {
            // Starts as "x" so that the empty string found afterwards must have been written by
            // the call.
            char out[8] = "x";
            EXPECT_EQ(standard_words(outside, lang, out, sizeof(out)), 0u) << outside;
            EXPECT_STREQ(out, "");
        }
    }
    // rfind with position 0 can match only at the start, so a result of 0 means the words begin
    // with this prefix.
    EXPECT_EQ(standard(-999999999999999999, standard_language::english)
                  .rfind("minus nine "
                         "hundred ninety-nine "
                         "quadrillion",
                         0),
              0u);
}

TEST(standard_words, writes_as_snprintf_does) {
    const std::string whole = "one thousand one";
    // The words have 16 characters: room 16 still loses the last letter to the terminator, and 17
    // is the first room that holds them all.
    for (size_t room : {size_t(0), size_t(1), size_t(5), whole.size(), whole.size() + 1}) {
        // Longer than the largest room tried, so a byte written past the room would replace a '#'.
        std::string out(24, '#');
        // The count is that of the whole words, however little of them fits.
        EXPECT_EQ(standard_words(1001, standard_language::english, out.data(), room), whole.size());
        // With no room not even a terminator may be written.
        if (room == 0) {
            EXPECT_EQ(out, std::string(24, '#'));
            continue;
        }
        // One byte of the room goes to the terminator: room 5 gives "one " with its space, and
        // room 1 gives an empty string.
        EXPECT_EQ(std::string(out.c_str()), whole.substr(0, room - 1)) << room;
        EXPECT_EQ(out.substr(room), std::string(24 - room, '#')) << room; // nothing past room
    }
}

TEST(standard_words, the_longest_words_are_as_long_as_declared) {
    // Each group at its longest in each language (found by search), the Albanian the longest.
    using L = standard_language;
    // Only this length is tied to the header's constant; the three below are plain numbers, to be
    // changed by hand if the wording of their language changes.
    EXPECT_EQ(standard(-666666666666666666, L::albanian).size(), standard_words_longest);
    EXPECT_EQ(standard(-373373373373373373, L::english).size(), 219u);
    EXPECT_EQ(standard(-494494494494494494, L::french).size(), 253u);
    EXPECT_EQ(standard(-454454454454454454, L::italian).size(), 215u);
}

} // namespace
