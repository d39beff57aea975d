// The library's C++ and C entry points: words, the snprintf-like writing, every error, and
// threads that spell at once.
#include <gtest/gtest.h>

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <numwords/numwords.h>
#include <numwords/numwords.hpp>

#include "testing/splitmix.h"

namespace {

using numwords::language;
using numwords::wording;

// Holds the library's C++ calls and its C functions to the same results, with exact words, byte
// lengths, exception messages and errno. Most tests walk a table of cases, or every room from zero
// up, and put a known character in the buffer first, so that a missing terminator or a write too
// far shows. The lists of locales and rule sets are checked against fixed counts, the C lists and
// the README. The thread tests first spell a fixed sample on one thread and keep a digest of each
// result, then have eight threads spell it again and compare.
struct spell_case {
    std::int64_t value;
    language lang;
    const char* words;
};

// Only values from 1 to 2147483647 belong here, the range of the program wording; the last row is
// its upper end. The English 1001 shows this wording's comma, which the standard wording leaves
// out.
constexpr spell_case program_cases[] = {
    {1, language::english, "one"},
    {1001, language::english, "one thousand, one"},
    {1001, language::albanian, "një mijë e një"},
    {1001, language::french, "mille un"},
    {14, language::italian, "quatordici"},
    {2147483647, language::french,
     "deux milliards cent quarante-sept millions quatre cent quatre-vingt-trois mille six cent "
     "quarante-sept"},
};

// Each row is spelled twice, without a wording and with the program wording named, which pins the
// program wording as the default argument.
TEST(library, spells_in_the_program_wording) {
    for (const spell_case& c : program_cases) {
        EXPECT_EQ(numwords::spell(c.value, c.lang), c.words) << c.value;
        EXPECT_EQ(numwords::spell(c.value, c.lang, wording::program), c.words) << c.value;
    }
}

TEST(library, a_value_outside_the_range_is_an_error_never_words) {
    // 0 and 2147483648 lie one step outside either end of the range; the two INT64 limits are the
    // furthest a caller can go.
    constexpr std::int64_t outside[] = {0, -1, 2147483648, INT64_MIN, INT64_MAX};
    for (std::int64_t value : outside) {
        EXPECT_THROW(numwords::spell(value, language::english), std::out_of_range) << value;
        // The "x" makes the later check for an empty string mean something: a call that failed
        // without touching the buffer would leave "x" there.
        char out[8] = "x";
        errno = 0;
        EXPECT_EQ(numwords::spell_to(out, sizeof out, value, language::english),
                  numwords::spell_error);
        EXPECT_EQ(errno, ERANGE);
        EXPECT_STREQ(out, "");
        // The code and the full name are both tried in a large buffer, then the code again in the
        // 8-byte one, since neither the way a language is named nor the room may change the error.
        for (const char* code : {"en", "english"}) {
            char room_enough[512] = "x";
            errno = 0;
            EXPECT_EQ(numwords_spell(room_enough, sizeof room_enough, value, code,
                                     NUMWORDS_WORDING_PROGRAM),
                      -1);
            EXPECT_EQ(errno, ERANGE);
            EXPECT_STREQ(room_enough, "");
        }
        errno = 0;
        EXPECT_EQ(numwords_spell(out, sizeof out, value, "en", NUMWORDS_WORDING_PROGRAM), -1);
        EXPECT_EQ(errno, ERANGE);
    }
}

// The languages are numbered 0 to 3, as the casts in the thread test below rely on, so 4 and -1
// fall just outside them. The C++ exception has one type for a bad language and a bad wording;
// errno tells them apart, EINVAL for the language and ENOENT for the wording.
TEST(library, an_unknown_language_or_wording_is_an_error) {
    EXPECT_THROW(numwords::spell(5, static_cast<language>(4)), std::invalid_argument);
    EXPECT_THROW(numwords::spell(5, language::english, static_cast<wording>(2)),
                 std::invalid_argument);
    char out[8];
    errno = 0;
    EXPECT_EQ(numwords::spell_to(out, sizeof out, 5, static_cast<language>(-1)),
              numwords::spell_error);
    EXPECT_EQ(errno, EINVAL);
    // Near misses: a code cut short, a name with a letter too many, a code with a trailing space,
    // and no name at all. Each must fail outright, not match by its beginning.
    const char* languages[] = {"de", "", "e", "englishx", "sq ", nullptr};
    char room_enough[512]; // room for the translator: the words would go straight to it
    for (const char* name : languages) {
        // Only the room passed to the call changes, 8 or 512; the buffer behind it has 512 bytes
        // both times, so either claim is true.
        for (std::size_t room : {sizeof out, sizeof room_enough}) {
            errno = 0;
            EXPECT_EQ(numwords_spell(room_enough, room, 5, name, NUMWORDS_WORDING_PROGRAM), -1)
                << (name ? name : "NULL") << ' ' << room;
            EXPECT_EQ(errno, EINVAL);
        }
    }
    // An unknown wording is told apart from an unknown language, which comes first.
    for (int w : {-1, 2, 100}) {
        errno = 0;
        EXPECT_EQ(numwords_spell(out, sizeof out, 5, "en", w), -1) << w;
        EXPECT_EQ(errno, ENOENT);
        errno = 0;
        EXPECT_EQ(numwords_spell(out, sizeof out, 5, "de", w), -1) << w;
        EXPECT_EQ(errno, EINVAL);
    }
    errno = 0;
    EXPECT_EQ(numwords::spell_to(out, sizeof out, 5, language::english, static_cast<wording>(2)),
              numwords::spell_error);
    EXPECT_EQ(errno, ENOENT);
}

TEST(library, the_version_of_the_headers_and_of_the_library) {
    EXPECT_STREQ(numwords_version(), NUMWORDS_VERSION_STRING);
    EXPECT_STREQ(numwords::version(), NUMWORDS_VERSION_STRING);
    EXPECT_EQ(std::to_string(NUMWORDS_VERSION_MAJOR) + "." +
                  std::to_string(NUMWORDS_VERSION_MINOR) + "." +
                  std::to_string(NUMWORDS_VERSION_PATCH),
              NUMWORDS_VERSION_STRING);
    // Three numbers in one, two decimal digits each for minor and patch: 1.2.3 would give 10203.
    // Checked at compile time, so a header whose parts disagree does not build this test.
    static_assert(NUMWORDS_VERSION == NUMWORDS_VERSION_MAJOR * 10000 +
                                          NUMWORDS_VERSION_MINOR * 100 + NUMWORDS_VERSION_PATCH);
}

// The message must name the value in full and the limits of the wording asked for, in English even
// when the words were to be French. INT64_MIN is among the cases because its sign cannot simply be
// turned: the positive number does not fit in 64 bits.
TEST(library, a_range_error_names_the_range_of_its_wording) {
    struct case_ {
        std::int64_t value;
        wording w;
        const char* message;
    } cases[] = {
        {0, wording::program,
         "numwords: 0 is outside the program wording's range, 1 to 2147483647"},
        {2147483648, wording::program,
         "numwords: 2147483648 is outside the program wording's range, 1 to 2147483647"},
        {1000000000000000000, wording::standard,
         "numwords: 1000000000000000000 is outside the standard wording's range, "
         "-999999999999999999 to 999999999999999999"},
        {INT64_MIN, wording::standard,
         "numwords: -9223372036854775808 is outside the standard wording's range, "
         "-999999999999999999 to 999999999999999999"},
    };
    // Caught by hand, since EXPECT_THROW does not look at the message. Without the ADD_FAILURE a
    // call that throws nothing would pass unnoticed.
    for (const case_& c : cases) {
        try {
            numwords::spell(c.value, language::french, c.w);
            ADD_FAILURE() << c.value << " was spelled";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(library, the_standard_wording) {
    EXPECT_EQ(numwords::spell(2147483647, language::english, wording::standard),
              "two billion one hundred forty-seven million four hundred eighty-three thousand six "
              "hundred forty-seven");
    EXPECT_EQ(numwords::spell(-1000000000000, language::english, wording::standard),
              "minus one trillion");
    EXPECT_EQ(numwords::spell(0, language::french, wording::standard), "zéro");
    EXPECT_EQ(numwords::spell(21, language::italian, wording::standard), "ventuno");
    // The longest values are checked by size alone. It counts bytes, not letters, and each ë takes
    // two of them in UTF-8.
    EXPECT_EQ(numwords::spell(-999999999999999999, language::albanian, wording::standard).size(),
              size_t(291));
    for (std::int64_t outside : {std::int64_t(1000000000000000000),
                                 -std::int64_t(1000000000000000000), INT64_MIN, INT64_MAX})
        EXPECT_THROW(numwords::spell(outside, language::english, wording::standard),
                     std::out_of_range);

    // The first call leaves "minus one trillion", 18 bytes, in the buffer. The failing call after
    // it must clear those words, so a caller who ignores the return value does not read the old
    // ones.
    char out[128];
    EXPECT_EQ(numwords_spell(out, sizeof out, -1000000000000, "en", NUMWORDS_WORDING_STANDARD), 18);
    EXPECT_STREQ(out, "minus one trillion");
    errno = 0;
    EXPECT_EQ(numwords_spell(out, sizeof out, 1000000000000000000, "en", NUMWORDS_WORDING_STANDARD),
              -1);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_STREQ(out, "");
}

// The return value is the length of all the words, 17 here, whatever the room. With a room of 5
// the buffer gets "one " and the terminator, and the call still returns 17; a result of at least
// the room therefore means the words were cut.
TEST(library, spell_to_writes_as_snprintf_does) {
    const std::string whole = "one thousand, one";
    for (std::size_t room = 0; room <= whole.size() + 2; ++room) {
        // The extra byte also keeps the vector from being empty at room 0, where it is the only
        // byte and must stay as it was.
        std::vector<char> out(room + 1, '#'); // one guard byte past the room
        EXPECT_EQ(numwords::spell_to(out.data(), room, 1001, language::english), whole.size());
        // With no room not even a terminator is written, so the buffer cannot be read as a string.
        if (room > 0) {
            EXPECT_EQ(std::string(out.data()), whole.substr(0, std::min(room - 1, whole.size())));
        }
        EXPECT_EQ(out[room], '#') << "a write past the room of " << room;
    }
    EXPECT_EQ(numwords::spell_to(nullptr, 0, 1001, language::english), whole.size());
    EXPECT_EQ(numwords_spell(nullptr, 0, 1001, "en", NUMWORDS_WORDING_PROGRAM), 17);
}

TEST(library, a_cut_never_splits_a_character) {
    // "një": n, then the two bytes of ë.
    char out[4];
    // A room of 3 holds "nj" and the terminator. A room of 4 has one byte more, but it would hold
    // only the first half of ë, so the words stop at "nj" again. The length returned is 4 both
    // times.
    EXPECT_EQ(numwords::spell_to(out, 3, 1, language::albanian), 4u);
    EXPECT_STREQ(out, "nj");
    EXPECT_EQ(numwords::spell_to(out, 4, 1, language::albanian), 4u);
    EXPECT_STREQ(out, "nj");
    char whole[5];
    EXPECT_EQ(numwords::spell_to(whole, 5, 1, language::albanian), 4u);
    EXPECT_STREQ(whole, "një");
}

TEST(library, languages_by_code_and_by_name) {
    struct {
        const char* text;
        std::optional<language> lang;
    } cases[] = {
        {"sq", language::albanian},
        {"en", language::english},
        {"fr", language::french},
        {"it", language::italian},
        {"Albanian", language::albanian},
        {"ENGLISH", language::english},
        {"french", language::french},
        {"italian", language::italian},
        {"", std::nullopt},
        {"de", std::nullopt},
        {"eng", std::nullopt},
        {"english ", std::nullopt},
    };
    // An empty optional in a row means the text names no language: language_of must return nullopt
    // and the C function -1.
    for (const auto& c : cases) {
        EXPECT_EQ(numwords::language_of(c.text), c.lang) << '"' << c.text << '"';
        // The C API finds the same, the codes told apart on its own (with room for the
        // translator, whose words then go straight to `out`).
        char out[512];
        ptrdiff_t length = numwords_spell(out, sizeof out, 7, c.text, NUMWORDS_WORDING_PROGRAM);
        if (c.lang)
            EXPECT_EQ(out, numwords::spell(7, *c.lang)) << '"' << c.text << '"';
        else
            EXPECT_EQ(length, -1) << '"' << c.text << '"';
    }
    // The codes are taken in any mix of cases. A null buffer with no room is enough here, as only
    // the sign of the length matters.
    for (const char* code : {"EN", "eN", "Sq", "IT", "fR"})
        EXPECT_GT(numwords_spell(nullptr, 0, 7, code, NUMWORDS_WORDING_PROGRAM), 0) << code;
    // Texts close to a code: a single letter, a second byte outside ASCII, and the letters of "sq"
    // and "en" the wrong way round.
    for (const char* text : {"e", "n", "e\x80", "qs", "ne"})
        EXPECT_EQ(numwords_spell(nullptr, 0, 7, text, NUMWORDS_WORDING_PROGRAM), -1) << text;
    // The view is four bytes long with a zero byte in the middle. Read as a C string it would end
    // after "en" and pass for English; its whole length must count.
    EXPECT_EQ(numwords::language_of(std::string_view("en\0x", 4)), std::nullopt);
}

TEST(library, spell_to_in_a_buffer_of_any_room_writes_the_same_words) {
    // Small rooms go through a copy, large ones straight to the buffer: both end the words.
    struct {
        std::int64_t value;
        language lang;
        wording w;
    } cases[] = {
        {2147483647, language::albanian, wording::program},
        {1777777777, language::french, wording::program},
        {-777777777777777777, language::english, wording::standard},
        {999999999999999999, language::italian, wording::standard},
    };
    for (const auto& c : cases) {
        std::string words = numwords::spell(c.value, c.lang, c.w);
        // The first room is the tightest that holds the words and their terminator. The others sit
        // on both sides of 256 and 512 and well above, so that a change of path at such a size
        // would show as different words or a missing end.
        for (std::size_t room : {words.size() + 1, std::size_t(255), std::size_t(256),
                                 std::size_t(511), std::size_t(512), std::size_t(4096)}) {
            std::vector<char> out(room + 1, '#');
            EXPECT_EQ(numwords::spell_to(out.data(), room, c.value, c.lang, c.w), words.size());
            EXPECT_EQ(std::string(out.data()), words) << room;
            EXPECT_EQ(out[room], '#') << "a write past the room of " << room;
        }
        // Filled with '#' so that a zero in the first byte can only come from the failing call.
        // The value 0 with the program wording is out of range for every language in the table.
        std::vector<char> out(512, '#');
        errno = 0;
        EXPECT_EQ(numwords::spell_to(out.data(), out.size(), 0, c.lang, wording::program),
                  numwords::spell_error);
        EXPECT_EQ(errno, ERANGE);
        EXPECT_EQ(out[0], 0);
    }
}

// The words are compared byte for byte, so separators matter too: the Russian digits are grouped
// with no-break spaces, the German ones with full stops. A rule set may be written with or without
// its leading percent sign, as the Spanish row shows.
struct rules_case {
    std::int64_t value;
    const char* locale;
    const char* rule_set; // "" for the locale's default
    const char* words;
};

// ICU 72's words, soft hyphens left out.
constexpr rules_case rules_cases[] = {
    {21, "de", "spellout-ordinal", "einundzwanzigste"},
    {21, "ru", "spellout-cardinal-feminine", "двадцать одна"},
    {3, "es", "%spellout-ordinal-feminine", "tercera"},
    {1999, "en", "spellout-numbering-year", "nineteen ninety-nine"},
    {10001, "ja", "spellout-cardinal", "一万一"},
    {1000000000000000000, "ar", "", "١٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠"},
    {21, "fr", "", "vingt-et-un"},
    {-5, "it", "", "meno cinque"},
    // ICU's names and fallback, and the four languages' English names.
    {21, "de_AT", "", "einundzwanzig"},
    {21, "DE-at", "", "einundzwanzig"},
    {21, "pt-BR", "spellout-cardinal-feminine", "vinte e uma"},
    {21, "sr_Latn", "", "dvadeset i jedan"},
    {21, "sr", "", "двадесет и један"},
    {21, "English", "spellout-ordinal", "twenty-first"},
    // The ends of the range: where the rules stop, digits as the locale writes them.
    {INT64_MIN, "en", "", "-9,223,372,036,854,775,808"},
    {INT64_MAX, "en", "spellout-cardinal", "9,223,372,036,854,775,807"},
    {INT64_MAX, "de", "spellout-ordinal", "9.223.372.036.854.775.807."},
    {INT64_MIN, "ru", "spellout-cardinal-feminine",
     "-9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0808"},
};

TEST(library, spells_by_the_rules_of_any_locale) {
    for (const rules_case& c : rules_cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.rule_set + " " + std::to_string(c.value));
        EXPECT_EQ(numwords::spell(c.value, c.locale, c.rule_set), c.words);
        char out[256];
        EXPECT_EQ(numwords::spell_to(out, sizeof out, c.value, c.locale, c.rule_set),
                  strlen(c.words));
        EXPECT_STREQ(out, c.words);
        // Lengths are in bytes: "двадцать одна" is 13 characters but 25 bytes, which is what
        // strlen gives and both calls must return.
        EXPECT_EQ(numwords_spell_rules(out, sizeof out, c.value, c.locale, c.rule_set),
                  ptrdiff_t(strlen(c.words)));
        EXPECT_STREQ(out, c.words);
    }
    char out[64];
    // In the C function a null rule set asks for the locale's default, as an empty one does;
    // "einundzwanzig" has 13 letters.
    EXPECT_EQ(numwords_spell_rules(out, sizeof out, 21, "de", nullptr), 13);
    EXPECT_STREQ(out, "einundzwanzig");
    EXPECT_EQ(numwords::spell(21, "de"), "einundzwanzig");
    // Beside today's calls, and never taken for them.
    EXPECT_EQ(numwords::spell(1001, "en", {}), "one thousand one");
    // The second argument decides what the braces mean. After a locale's name they are an empty
    // rule set, and the rules give no comma; after a language they are a wording, and the comma of
    // the program wording appears.
    EXPECT_EQ(numwords::spell(1001, language::english, {}), "one thousand, one");
}

TEST(library, the_rules_write_as_snprintf_does_and_never_split_a_character) {
    // "двадцать одна": two bytes a letter, the cut falls back to the end of the last whole one.
    const std::string whole = "двадцать одна";
    for (std::size_t room = 0; room <= whole.size() + 1; ++room) {
        std::vector<char> out(room + 1, '#');
        EXPECT_EQ(numwords::spell_to(out.data(), room, 21, "ru", "spellout-cardinal-feminine"),
                  whole.size());
        if (room > 0) {
            // The longest start of whole characters that fits: one byte short at most.
            std::string got(out.data());
            // The bytes left once the terminator has its place. For a room of 4 that is 3, and
            // only the two bytes of the first letter are written, one short of what fits; for a
            // room of 5 it is 4, and two letters fill it exactly.
            std::size_t fits = std::min(room - 1, whole.size());
            EXPECT_EQ(got, whole.substr(0, got.size())) << room;
            EXPECT_TRUE(got.size() == fits || got.size() + 1 == fits) << room;
            // The first byte left out must not be a UTF-8 continuation byte, whose top bits are
            // 10; otherwise a letter was cut in two. When everything fit, the index is the
            // string's size, where a const std::string gives a zero byte.
            EXPECT_NE(std::uint8_t(whole[got.size()]) & 0xC0, 0x80) << room;
        }
        EXPECT_EQ(out[room], '#') << "a write past the room of " << room;
    }
    EXPECT_EQ(numwords_spell_rules(nullptr, 0, 21, "ru", "spellout-cardinal-feminine"),
              ptrdiff_t(whole.size()));
}

TEST(library, an_unknown_locale_or_rule_set_is_an_error) {
    // An unknown locale gives EINVAL and an unknown rule set in a known locale ENOENT, while C++
    // throws invalid_argument for both. A trailing space is enough to make a rule set unknown.
    struct {
        const char* locale;
        const char* rule_set;
        int error;
        const char* message;
    } cases[] = {
        {"xx", "", EINVAL, "numwords: unknown locale 'xx'"},
        {"", "", EINVAL, "numwords: unknown locale ''"},
        {"de_AT-x-private", "", EINVAL, "numwords: unknown locale 'de_AT-x-private'"},
        {"de", "spellout-ordinal-feminine", ENOENT,
         "numwords: no rule set 'spellout-ordinal-feminine' in locale 'de'"},
        // A private rule set is not one of the locale's.
        {"en", "%%and", ENOENT, "numwords: no rule set '%%and' in locale 'en'"},
        {"en", "spellout-ordinal ", ENOENT,
         "numwords: no rule set 'spellout-ordinal ' in locale 'en'"},
        {"\x1b[2J\\", "", EINVAL, "numwords: unknown locale '\\x1B[2J\\\\'"},
        {"ééééééééééééééééééééééééééééééééééééééééé", "", EINVAL,
         "numwords: unknown locale 'éééééééééééééééééééééééééééééééééééééééé'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.rule_set);
        try {
            numwords::spell(1, c.locale, c.rule_set);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // The name is quoted in a printable form: the escape byte comes out as the four
            // characters \x1B and a backslash is doubled, so printing the message sends no control
            // sequence to a terminal.
            EXPECT_STREQ(e.what(), c.message);
        }
        char out[8] = "x";
        errno = 0;
        EXPECT_EQ(numwords::spell_to(out, sizeof out, 1, c.locale, c.rule_set),
                  numwords::spell_error);
        EXPECT_EQ(errno, c.error);
        EXPECT_STREQ(out, "");
        // The call before has emptied the buffer, so the "x" goes back in to show that the C
        // function clears it as well.
        std::strcpy(out, "x");
        errno = 0;
        EXPECT_EQ(numwords_spell_rules(out, sizeof out, 1, c.locale, c.rule_set), -1);
        EXPECT_EQ(errno, c.error);
        EXPECT_STREQ(out, "");
    }
    errno = 0;
    // A null rule set means the default, but a null locale has no such meaning and is an error.
    EXPECT_EQ(numwords_spell_rules(nullptr, 0, 1, nullptr, nullptr), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_THROW(numwords::rule_sets("xx"), std::invalid_argument);
    EXPECT_THROW(numwords::default_rule_set("xx"), std::invalid_argument);
    errno = 0;
    EXPECT_EQ(numwords_rule_sets(nullptr, 0, "xx"), -1);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(numwords_rule_sets(nullptr, 0, nullptr), -1);
    EXPECT_EQ(errno, EINVAL);
}

// One space between names and none at either end, the form in which the C lists are written: "de"
// and "en" become "de en". No names give an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names)
        all += (all.empty() ? "" : " ") + name;
    return all;
}

TEST(library, lists_the_locales_and_their_rule_sets) {
    std::vector<std::string> locales = numwords::locales();
    // This count and the 580 rule sets below pin the tables: adding or dropping a locale or a rule
    // set means changing them here too.
    EXPECT_EQ(locales.size(), 86u);
    for (const char* locale : {"af", "de", "de_CH", "en", "ru", "sq", "sr_Latn", "zh_Hant"})
        EXPECT_NE(std::find(locales.begin(), locales.end(), locale), locales.end()) << locale;
    std::size_t rule_sets = 0;
    for (const std::string& locale : locales) {
        std::vector<std::string> sets = numwords::rule_sets(locale);
        // The sets are added up over every locale, so a rule set name that several locales share
        // counts once for each.
        rule_sets += sets.size();
        // Every listed rule set spells, the default among them.
        std::string fallback = numwords::default_rule_set(locale);
        EXPECT_NE(std::find(sets.begin(), sets.end(), fallback), sets.end()) << locale;
        for (const std::string& set : sets)
            EXPECT_FALSE(numwords::spell(12345, locale, set).empty()) << locale << " " << set;
    }
    EXPECT_EQ(rule_sets, 580u);
    EXPECT_EQ(numwords::default_rule_set("de_AT"), "spellout-numbering");
    std::vector<std::string> german = numwords::rule_sets("de");
    EXPECT_NE(std::find(german.begin(), german.end(), "spellout-ordinal"), german.end());

    // The C lists: the same names, written as snprintf writes.
    const std::string all = joined(locales);
    std::vector<char> out(all.size() + 1);
    EXPECT_EQ(numwords_locales(out.data(), out.size()), ptrdiff_t(all.size()));
    EXPECT_EQ(std::string(out.data()), all);
    EXPECT_EQ(numwords_locales(nullptr, 0), ptrdiff_t(all.size()));
    // Five bytes of room in an array of six: four characters of the list and the terminator. The
    // return value is still the length of the whole list.
    char small[6] = "#####";
    EXPECT_EQ(numwords_locales(small, 5), ptrdiff_t(all.size()));
    EXPECT_STREQ(small, all.substr(0, 4).c_str());
    const std::string sets = joined(german);
    // Room for the list, its terminator and one guard byte, which sits just past the largest room
    // used below.
    std::vector<char> set_out(sets.size() + 2, '#');
    // The whole list, then one byte too few, then 18 characters, then only the terminator. The
    // list is asked for under "de_AT" and compared with that of "de", so the fallback to the
    // parent locale is checked along with the cuts.
    for (std::size_t room : {sets.size() + 1, sets.size(), std::size_t(19), std::size_t(1)}) {
        EXPECT_EQ(numwords_rule_sets(set_out.data(), room, "de_AT"), ptrdiff_t(sets.size()));
        EXPECT_EQ(std::string(set_out.data()), sets.substr(0, room - 1)) << room;
        EXPECT_EQ(set_out[sets.size() + 1], '#');
    }
}

// The README lists the locales between two markers; the list is the tables' own.
TEST(library, the_readme_lists_the_locales_of_the_tables) {
    std::ifstream file(README_PATH);
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    // The markers include the line breaks next to the list, so these are not taken for part of it.
    const std::string begin = "<!-- locales -->\n", end = "\n<!-- end of locales -->";
    std::size_t from = readme.find(begin), to = readme.find(end);
    // ASSERT, not EXPECT: without both markers the positions below would be meaningless. A README
    // that cannot be opened reads as empty and stops here too.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::string listed = readme.substr(from + begin.size(), to - from - begin.size());
    // A line break in the README stands for the single space between two names, so the list may be
    // wrapped anywhere. The order must be that of the tables, and a stray space at the end of a
    // line would make a difference.
    std::replace(listed.begin(), listed.end(), '\n', ' ');
    EXPECT_EQ(listed, joined(numwords::locales()));
}

// A fixed pseudo-random sample over the program wording's range.
std::vector<std::int64_t> sample(std::size_t count) {
    std::vector<std::int64_t> values(count);
    // The fixed seed gives the same values in every run, so a mismatch can be found again.
    splitmix random{0x9E3779B97F4A7C15u};
    // The shift leaves 31 bits, 0 to 2147483647. The remainder brings that to 0 to 2147483646, and
    // adding 1 gives 1 to 2147483647, every value of which the program wording accepts.
    for (auto& value : values)
        value = std::int64_t((random.next() >> 33) % 2147483647) + 1;
    return values;
}

// An FNV-1a hash with the length mixed in at the end, so that eight bytes stand for each result
// instead of the words themselves. It reads as many bytes as the length says, so the length must
// not go beyond what the buffer holds.
std::uint64_t digest(const char* words, std::size_t length) {
    std::uint64_t h = 14695981039346656037u;
    for (std::size_t i = 0; i < length; ++i)
        h = (h ^ std::uint8_t(words[i])) * 1099511628211u;
    return h ^ length;
}

// Eight threads at once, each spelling a million values with the languages in turns of its
// own, so that at any moment the threads write different languages: every one of their words
// equals what one thread alone wrote.
TEST(library, eight_threads_spell_as_one_does) {
    constexpr std::size_t count = 1000000;
    constexpr int threads = 8;
    // Filled before the first thread starts and only read afterwards, as are the digests, so the
    // threads need no lock for them.
    const std::vector<std::int64_t> values = sample(count);
    std::vector<std::uint64_t> alone[4];
    for (int l = 0; l < 4; ++l) {
        alone[l].resize(count);
        char out[512];
        for (std::size_t i = 0; i < count; ++i)
            alone[l][i] = digest(
                out, numwords::spell_to(out, sizeof out, values[i], static_cast<language>(l)));
    }
    // One counter for each thread, so no two threads write the same element. The threads only
    // count; the checks wait until all are joined.
    std::vector<std::size_t> mismatches(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        // The thread's number is captured by value, since the loop goes on changing it. The rest
        // is captured by reference and outlives the threads, which are joined before the test
        // returns.
        running.emplace_back([&, t] {
            char out[512];
            for (std::size_t i = 0; i < count; ++i) {
                // At the first value threads 0 to 3 take languages 0 to 3 and threads 4 to 7 the
                // same again; at the next value each moves on by one.
                int l = int((i + std::size_t(t)) % 4);
                std::size_t n;
                // Even threads use the C++ call and odd ones the C function, so the two also run
                // against each other.
                if (t % 2 == 0) {
                    n = numwords::spell_to(out, sizeof out, values[i], static_cast<language>(l));
                } else {
                    // The order must follow the numbers of the languages, as the digests were
                    // stored under those numbers.
                    static const char* codes[] = {"sq", "en", "fr", "it"};
                    n = std::size_t(numwords_spell(out, sizeof out, values[i], codes[l],
                                                   NUMWORDS_WORDING_PROGRAM));
                }
                if (digest(out, n) != alone[l][i])
                    ++mismatches[std::size_t(t)];
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[std::size_t(t)], 0u) << "thread " << t;
}

// The same for the spell-out rules: eight threads in turns of locales and rule sets of their
// own, over values of every length and sign, each word as one thread alone wrote it.
TEST(library, eight_threads_spell_by_the_rules_as_one_does) {
    constexpr std::size_t count = 100000;
    constexpr int threads = 8;
    struct rules {
        const char* locale;
        const char* rule_set;
    };
    constexpr rules kinds[] = {{"de", "spellout-ordinal"},
                               {"ru", "spellout-cardinal-feminine"},
                               {"ar", ""},
                               {"ja", "spellout-cardinal"},
                               {"pl", "spellout-cardinal-masculine-personal"}};
    constexpr std::size_t kind_count = sizeof kinds / sizeof kinds[0];
    std::vector<std::int64_t> values(count);
    splitmix random{0x2545F4914F6CDD1Du};
    for (auto& value : values) {
        std::uint64_t bits = random.next();
        // The shift is 0 to 62 bits and keeps the sign. With no shift the value uses all 64 bits;
        // with 62 only -2 to 1 can remain.
        value = std::int64_t(bits) >> (bits % 63); // every length, both signs
    }
    std::vector<std::uint64_t> alone[kind_count];
    char out[1024];
    for (std::size_t k = 0; k < kind_count; ++k) {
        for (std::int64_t value : values) {
            std::size_t n =
                numwords::spell_to(out, sizeof out, value, kinds[k].locale, kinds[k].rule_set);
            // The words must have fitted whole: the digest reads as many bytes as the returned
            // length, and a length of 1024 or more would take it past the buffer.
            ASSERT_LT(n, sizeof out) << kinds[k].locale << " " << value;
            alone[k].push_back(digest(out, n));
        }
    }
    std::vector<std::size_t> mismatches(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            char words[1024];
            for (std::size_t i = 0; i < count; ++i) {
                // Five kinds among eight threads: at the first value thread 6 takes kind 1, the
                // Russian one, together with thread 1, while the others are spread over the rest.
                std::size_t k = (i + std::size_t(t)) % kind_count;
                // Every thread goes through the C function while the digests came from the C++
                // call, so a difference between the two would show here as well.
                std::size_t n = std::size_t(numwords_spell_rules(
                    words, sizeof words, values[i], kinds[k].locale, kinds[k].rule_set));
                if (digest(words, n) != alone[k][i])
                    ++mismatches[std::size_t(t)];
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[std::size_t(t)], 0u) << "thread " << t;
}

} // namespace
