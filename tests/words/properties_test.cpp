// Properties that hold for every wording: checked over every group value in every position
// and over a large fixed sample of values.
#include <gtest/gtest.h>

#include <vector>

#include "testing/splitmix.h"
#include "tests/words/words_support.h"
#include "words/composers.h"
#include "words/groups.h"

namespace {

struct language {
    const char* name;
    words_text (*spell)(int32_t);
    words_text (*composed)(int32_t);
    int16_t (*spell_utf8)(int32_t, char*);
    void (*compose)(int16_t, group_buffer&);
    int16_t longest;       // longest wording of any value in range
    int16_t longest_group; // most that a composer ever writes
    bool blanks;           // false: no blank anywhere
};

constexpr language languages[] = {
    {"albanian", albanian_words, albanian_words_composed, albanian_words_utf8, albanian_group, 144,
     48, true},
    {"english", english_words, english_words_composed, english_words_utf8, english_group, 128, 42,
     true},
    {"french", french_words, french_words_composed, french_words_utf8, french_group, 128, 43, true},
    {"italian", italian_words, italian_words_composed, italian_words_utf8, italian_group, 105, 35,
     false},
};

// Blanks only between words: none at either end, never two together, none at all where the
// language has none. Returns what is wrong, or an empty string.
std::string blank_fault(const language& lang, const std::string& text) {
    if (text.empty())
        return "";
    if (!lang.blanks)
        return text.find(' ') == std::string::npos ? "" : "has a blank";
    if (text.front() == ' ' || text.back() == ' ')
        return "begins or ends with a blank";
    if (text.find("  ") != std::string::npos)
        return "has two blanks together";
    if (text.back() == ',' || text.back() == '-')
        return "ends with a joiner";
    return "";
}

// The UTF-8 form of `value`, written into a buffer of exactly the room it may use, so that
// AddressSanitizer sees a write past it.
std::string utf8_form(const language& lang, int32_t value) {
    std::vector<char> room(words_utf8_room);
    int16_t length = lang.spell_utf8(value, room.data());
    return std::string(room.data(), size_t(length));
}

void check_value(const language& lang, int32_t value) {
    words_text words = lang.spell(value);
    // The tables of a hosted build against the composers as the DOS build runs them.
    ASSERT_EQ(utf8(words), utf8(lang.composed(value))) << lang.name << ' ' << value;
    ASSERT_EQ(utf8_form(lang, value), utf8(words)) << lang.name << ' ' << value;
    ASSERT_LE(words.length, lang.longest) << lang.name << ' ' << value;
    ASSERT_EQ(words.chars[words.length], 0) << lang.name << ' ' << value;
    ASSERT_EQ(int16_t(text_length(words.chars)), words.length) << lang.name << ' ' << value;
    ASSERT_EQ(blank_fault(lang, utf8(words)), "") << lang.name << ' ' << value;
    ASSERT_EQ(value == 0, words.length == 0) << lang.name << ' ' << value;
}

// The values whose groups are all equal, and every group value alone in every position.
std::vector<int32_t> structured_values() {
    std::vector<int32_t> values;
    for (int32_t g = 1; g <= 999; ++g) {
        values.push_back(g);
        values.push_back(g * 1000);
        values.push_back(g * 1000 + g);
        values.push_back(g * 1000000);
        values.push_back(g * 1001000 + g);
        values.push_back(g * 1001001);
        values.push_back(1000000000 + g * 1001001);
        values.push_back(2000000000 + (g % 147) * 1000000 + g * 1001);
    }
    values.push_back(1000000000);
    values.push_back(2000000000);
    values.push_back(2147483647);
    return values;
}

// A fixed pseudo-random sample over the whole range.
std::vector<int32_t> sampled_values(size_t count) {
    std::vector<int32_t> values;
    splitmix random{0x9E3779B97F4A7C15u};
    for (size_t i = 0; i < count; ++i)
        values.push_back(int32_t(random.next() >> 33));
    return values;
}

TEST(words_properties, every_composed_group_is_within_bounds_and_trimmed) {
    group_buffer composed_words;
    for (const language& lang : languages) {
        for (int16_t g = 1; g <= 999; ++g) {
            lang.compose(g, composed_words);
            std::string text = utf8(composed_words);
            ASSERT_GT(composed_words.length, 0) << lang.name << ' ' << g;
            ASSERT_LE(composed_words.length, lang.longest_group) << lang.name << ' ' << g;
            ASSERT_EQ(blank_fault(lang, text), "") << lang.name << ' ' << g;
        }
    }
}

TEST(words_properties, translators_write_a_group_as_its_composer_does) {
    // The translators of a hosted build take composed groups from tables made while compiling;
    // the composers run as the DOS build runs them. Both must agree.
    group_buffer composed_words;
    for (const language& lang : languages) {
        for (int16_t g = 1; g <= 999; ++g) {
            lang.compose(g, composed_words);
            std::string composed = utf8(composed_words);
            ASSERT_EQ(utf8(lang.spell(g)), composed) << lang.name << ' ' << g;
        }
    }
}

TEST(words_properties, composers_leave_no_words_for_a_group_out_of_range) {
    constexpr int16_t outside[] = {0, -1, -999, 1000, 32767, -32768};
    group_buffer composed_words;
    for (const language& lang : languages) {
        for (int16_t g : outside) {
            lang.compose(123, composed_words);
            lang.compose(g, composed_words);
            EXPECT_EQ(composed_words.length, 0) << lang.name << ' ' << g;
            EXPECT_EQ(composed_words.chars[0], 0) << lang.name << ' ' << g;
        }
    }
}

// Every group value in every position, in its closing form (nothing below it) and its
// continuing form (something below it), is checked against the composing translator.
TEST(words_properties, every_group_in_every_position) {
    std::vector<int32_t> values = structured_values();
    for (const language& lang : languages)
        for (int32_t value : values)
            check_value(lang, value);
}

TEST(words_properties, fixed_sample_of_values) {
    std::vector<int32_t> values = sampled_values(NUMWORDS_SAMPLE_SIZE);
    for (const language& lang : languages)
        for (int32_t value : values)
            check_value(lang, value);
}

TEST(words_properties, longest_wordings_reach_their_bounds) {
    constexpr int32_t longest[] = {1666666666, 1373373373, 1494494494, 1454454454};
    constexpr size_t longest_utf8[] = {159, 128, 128, 105}; // in bytes: "ë" takes two
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(languages[i].spell(longest[i]).length, languages[i].longest) << languages[i].name;
        EXPECT_EQ(utf8_form(languages[i], longest[i]).size(), longest_utf8[i]) << languages[i].name;
    }
}

// A language's words are all ASCII, as its tables say, exactly when no value of every group in
// every position writes a byte beyond it.
TEST(words_properties, the_ascii_mark_is_what_the_words_hold) {
    std::vector<int32_t> values = structured_values();
    for (size_t i = 0; i < 4; ++i) {
        bool ascii = true;
        for (int32_t value : values)
            for (unsigned char c : utf8_form(languages[i], value))
                ascii = ascii && c < 0x80;
        EXPECT_EQ(*words_languages[i].ascii, ascii) << languages[i].name;
    }
}

TEST(words_properties, negative_values_give_the_empty_text) {
    constexpr int32_t negatives[] = {-1, -5, -1000, -999999999, -2147483647 - 1};
    for (const language& lang : languages) {
        for (int32_t value : negatives) {
            words_text words = lang.spell(value);
            EXPECT_EQ(words.length, 0) << lang.name << ' ' << value;
            EXPECT_EQ(words.chars[0], 0) << lang.name << ' ' << value;
            EXPECT_EQ(utf8_form(lang, value), "") << lang.name << ' ' << value;
        }
    }
}

TEST(words_properties, a_translation_does_not_depend_on_the_one_before) {
    // A long group followed by a short one must not leave a tail, in the tables or in the
    // composing translator's scratch.
    for (const language& lang : languages) {
        std::string alone = utf8(lang.spell(2000001));
        lang.spell(1777777777);
        EXPECT_EQ(utf8(lang.spell(2000001)), alone) << lang.name;
        lang.composed(1777777777);
        EXPECT_EQ(utf8(lang.composed(2000001)), alone) << lang.name;
    }
}

TEST(words_properties, divisors_are_exact_powers_of_ten) {
    EXPECT_EQ(int32_t(power_of_ten(0)), 1);
    EXPECT_EQ(int32_t(power_of_ten(3)), 1000);
    EXPECT_EQ(int32_t(power_of_ten(6)), 1000000);
    EXPECT_EQ(int32_t(power_of_ten(9)), 1000000000);
}

} // namespace
