// The spell-out tables' evaluator: words ICU gives (value by value against ICU itself is
// spellout_compare), locale names as ICU takes them, rule-set names, and the snprintf-like
// writing into a caller's buffer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testing/splitmix.h"
#include "words/spellout.h"
#include "words/standard.h"

namespace {

// Checks the spell-out evaluator through the calls a user of it makes: a locale name gives a
// speller number, a rule-set name gives a set number within that speller, and both go with the
// value to spellout_format, which fills a caller's buffer. The two helpers below wrap those steps
// so that tests can compare plain strings. The tests share no state and look up their own numbers.
// The last one sets the evaluator against the separate writers behind standard_words.
int speller_of(const std::string& locale) {
    return spellout_speller(locale.data(), locale.size());
}

// The words of `value` in `locale` by `rule_set` (its default when empty).
std::string spell(int64_t value, const std::string& locale, const std::string& rule_set = "") {
    int speller = speller_of(locale);
    // A failed lookup comes back as bracketed text, so a comparison with real words fails and
    // shows which step went wrong.
    if (speller < 0)
        return "(no locale)";
    // The empty name has to be handled here, as spellout_rule_set answers -1 for it.
    int set = rule_set.empty() ? spellout_default_rule_set(speller)
                               : spellout_rule_set(speller, rule_set.data(), rule_set.size());
    if (set < 0)
        return "(no rule set)";
    char out[1024];
    size_t n = spellout_format(value, speller, set, out, sizeof out);
    // The returned length counts the whole wording even when the buffer cuts it, so this also
    // fails for words that need more than 1023 bytes.
    EXPECT_EQ(n, std::string(out).size()) << locale << " " << value;
    return out;
}

TEST(spellout, gives_the_words_of_icu) {
    // An empty rule_set asks for the locale's default. The rows with very large values expect
    // digits grouped the locale's way, not words.
    struct case_ {
        const char* locale;
        const char* rule_set;
        int64_t value;
        const char* words;
    } cases[] = {
        {"de", "spellout-ordinal", 21, "einundzwanzigste"}, // soft hyphens left out
        {"ru", "spellout-cardinal-feminine", 21, "двадцать одна"},
        {"ru", "spellout-cardinal-masculine", 5000000, "пять миллионов"}, // plural forms
        {"ru", "spellout-cardinal-masculine", 2000000, "два миллиона"},
        {"pl", "spellout-cardinal-masculine", 2000, "dwa tysiące"},
        {"es", "spellout-ordinal-feminine", 3, "tercera"},
        {"en", "spellout-numbering-year", 1999, "nineteen ninety-nine"},
        {"en", "spellout-ordinal", 102, "one hundred second"},
        {"ja", "spellout-cardinal", 10001, "一万一"},
        {"ar", "spellout-numbering", 1000000000000000000, "١٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠"},
        {"de", "spellout-numbering", 1000000000000000000, "1.000.000.000.000.000.000"},
        {"de", "spellout-ordinal", INT64_MAX, "9.223.372.036.854.775.807."},
        {"hi", "spellout-numbering", 1000000000000000000, "10,00,00,00,00,00,00,00,000"},
        {"en", "spellout-numbering", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"fr", "", 71, "soixante-et-onze"},
        {"fr_CH", "", 71, "septante-et-un"},
        {"fr_BE", "", 80, "quatre-vingts"},
        {"de_CH", "", 1000000, "eine Million"},
        {"th", "", 21, "ยี่\u200bสิบ\u200bเอ็ด"}, // zero-width spaces between the words
    };
    for (const case_& c : cases)
        EXPECT_EQ(spell(c.value, c.locale, c.rule_set), c.words)
            << c.locale << " " << c.rule_set << " " << c.value;
}

TEST(spellout, takes_locale_names_as_icu_does) {
    struct case_ {
        const char* name;
        const char* same_as; // nullptr: no locale
    } cases[] = {
        {"de_AT", "de"},           {"pt-BR", "pt"},
        {"pt_AO", "pt_PT"},        {"DE", "de"},
        {"de-at", "de_AT"},        {"sr_Latn", "sr_Latn"},
        {"sr-latn-rs", "sr_Latn"}, {"zh_TW", "zh_Hant"},
        {"zh-Hant-HK", "zh_Hant"}, {"en_US_POSIX", "en"},
        {"de_XX", "de"},           {"en-001", "en"},
        {"xx", nullptr},           {"", nullptr},
        {"de_", nullptr},          {"de__AT", nullptr},
        {"de@x", nullptr},         {"ar-u-nu-latn", nullptr},
        {"de AT", nullptr},
    };
    for (const case_& c : cases) {
        int s = speller_of(c.name);
        if (c.same_as == nullptr) {
            EXPECT_EQ(s, -1) << c.name;
            continue;
        }
        // Must stop here on failure: two unknown names would both spell as "(no locale)" and
        // compare equal below.
        ASSERT_GE(s, 0) << c.name;
        // Names count as the same by what they write, not by speller number; 1234567 takes in
        // millions, thousands and the rest.
        EXPECT_EQ(spell(1234567, c.name), spell(1234567, c.same_as)) << c.name;
        EXPECT_EQ(spellout_rule_set_count(s), spellout_rule_set_count(speller_of(c.same_as)))
            << c.name;
    }
    // sr_Latn has rules of its own, in Latin letters; zh_TW those of zh_Hant.
    EXPECT_NE(spell(21, "sr_Latn"), spell(21, "sr"));
    EXPECT_EQ(spell(10000, "zh_TW"), "一萬");
    EXPECT_EQ(spell(10000, "zh"), "一万");
}

TEST(spellout, names_rule_sets_with_or_without_their_percent_sign) {
    int de = speller_of("de");
    for (const char* name : {"spellout-ordinal", "%spellout-ordinal"})
        EXPECT_GE(spellout_rule_set(de, name, strlen(name)), 0) << name;
    // Private rule sets (%%) are ICU's own working; an unknown name is none.
    for (const char* name : {"%%ste", "%ste", "spellout", "spellout-ordinal ", "", "%"})
        EXPECT_EQ(spellout_rule_set(de, name, strlen(name)), -1) << name;
    // The listed names are found again, and the default is among them.
    std::set<int> found;
    for (size_t i = 0; i < spellout_rule_set_count(de); ++i) {
        spellout_name n = spellout_rule_set_name(de, i);
        // Goes from index to name and back to a set number, the number spellout_format takes.
        int set = spellout_rule_set(de, n.chars, n.length);
        EXPECT_GE(set, 0) << std::string(n.chars, n.length);
        found.insert(set);
    }
    // The set drops repeats, so equal sizes mean that no two listed names lead to one rule set.
    EXPECT_EQ(found.size(), spellout_rule_set_count(de));
    EXPECT_EQ(found.count(spellout_default_rule_set(de)), 1u);
}

TEST(spellout, lists_each_locale_once_under_the_name_icu_gives_its_rules) {
    std::set<std::string> listed;
    for (size_t i = 0; i < spellout_locale_count(); ++i) {
        spellout_name n = spellout_locale(i);
        std::string name(n.chars, n.length);
        EXPECT_GE(speller_of(name), 0) << name;
        listed.insert(name);
    }
    EXPECT_EQ(listed.size(), spellout_locale_count());
    // A fixed count: it has to change together with the tables when a locale is added or dropped.
    EXPECT_EQ(listed.size(), 86u);
    for (const char* name : {"af", "ar", "de", "de_CH", "en", "en_IN", "fr", "ja", "pt", "pt_PT",
                             "ru", "sq", "sr_Latn", "zh", "zh_Hant"})
        EXPECT_EQ(listed.count(name), 1u) << name;
    // A name can be accepted without being listed: de_AT and pt_AO find a speller in the test
    // above, under the rules of de and pt_PT.
    for (const char* name : {"de_AT", "en_001", "agq", "pt_AO"})
        EXPECT_EQ(listed.count(name), 0u) << name;
}

TEST(spellout, writes_into_the_callers_buffer_as_snprintf_does) {
    int ru = speller_of("ru");
    int set = spellout_default_rule_set(ru);
    const std::string whole = spell(21, "ru"); // двадцать один: two bytes a letter
    char out[64];
    // The wording takes 25 bytes (twelve letters of two and a blank), so room runs from 0 to 26,
    // the first size that holds it with its terminator.
    for (size_t room = 0; room <= whole.size() + 1; ++room) {
        // Refilled on each pass, so that bytes left by the pass before cannot hide a write beyond
        // the room.
        memset(out, 'x', sizeof out);
        EXPECT_EQ(spellout_format(21, ru, set, out, room), whole.size());
        if (room == 0) {
            EXPECT_EQ(out[0], 'x');
            continue;
        }
        // The longest whole characters that fit, then the terminator; nothing after it.
        std::string got(out);
        EXPECT_LT(got.size(), room);
        EXPECT_EQ(whole.compare(0, got.size(), got), 0) << room;
        // A cut is right only when another two-byte letter would not fit: with room 4, three bytes
        // are usable, one letter takes two, and 2 + 2 > 3.
        EXPECT_TRUE(got.size() == whole.size() || got.size() + 2 > room - 1) << room;
        // The first byte left out must not be a UTF-8 continuation byte (10xxxxxx), or a letter
        // was split. With nothing left out, this reads the string's own terminating zero.
        EXPECT_NE(static_cast<unsigned char>(whole[got.size()]) & 0xC0, 0x80) << room;
        EXPECT_EQ(out[room], 'x') << room;
    }
}

// The standard wording of the four languages is ICU's default rule set for them, written by
// hand-tuned writers: the same words as the evaluator's.
TEST(spellout, the_four_standard_languages_write_as_the_tables_do) {
    // The order matters: the index is also cast to standard_language below.
    const char* codes[] = {"sq", "en", "fr", "it"};
    // A fixed seed, so a failing value comes up again on the next run.
    splitmix random{12345};
    for (int l = 0; l < 4; ++l) {
        int speller = speller_of(codes[l]);
        int set = spellout_default_rule_set(speller);
        for (int i = 0; i < 20000; ++i) {
            // The shift clears the sign bit, so the remainder lies between 0 and standard_largest.
            int64_t value = int64_t(random.next() >> 1) % (standard_largest + 1);
            if (i % 2)
                value = -value;
            // Two values in three are brought below a million in size, as short numbers would
            // otherwise be rare. The remainder keeps the sign: -1234567 becomes -234567.
            if (i % 3)
                value %= 1000000;
            char ours[standard_words_room], theirs[1024];
            size_t a = standard_words(value, standard_language(l), ours, sizeof ours);
            size_t b = spellout_format(value, speller, set, theirs, sizeof theirs);
            // The strings are built from the returned lengths, so those are compared along with
            // the words.
            ASSERT_EQ(std::string(ours, a), std::string(theirs, b)) << codes[l] << " " << value;
        }
    }
}

} // namespace
