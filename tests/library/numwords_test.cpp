// The library's C++ and C entry points: words, the snprintf-like writing, every error, and
// threads that spell at once.
#include <gtest/gtest.h>

#include <errno.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <numwords/numwords.h>
#include <numwords/numwords.hpp>

namespace {

using numwords::language;
using numwords::wording;

struct spell_case {
    std::int64_t value;
    language lang;
    const char* words;
};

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

TEST(library, spells_in_the_program_wording) {
    for (const spell_case& c : program_cases) {
        EXPECT_EQ(numwords::spell(c.value, c.lang), c.words) << c.value;
        EXPECT_EQ(numwords::spell(c.value, c.lang, wording::program), c.words) << c.value;
    }
}

TEST(library, a_value_outside_the_range_is_an_error_never_words) {
    constexpr std::int64_t outside[] = {0, -1, 2147483648, INT64_MIN, INT64_MAX};
    for (std::int64_t value : outside) {
        EXPECT_THROW(numwords::spell(value, language::english), std::out_of_range) << value;
        char out[8] = "x";
        errno = 0;
        EXPECT_EQ(numwords::spell_to(out, sizeof out, value, language::english),
                  numwords::spell_error);
        EXPECT_EQ(errno, ERANGE);
        EXPECT_STREQ(out, "");
        errno = 0;
        EXPECT_EQ(numwords_spell(out, sizeof out, value, "en", NUMWORDS_WORDING_PROGRAM), -1);
        EXPECT_EQ(errno, ERANGE);
    }
}

TEST(library, an_unknown_language_or_wording_is_an_error) {
    EXPECT_THROW(numwords::spell(5, static_cast<language>(4)), std::invalid_argument);
    EXPECT_THROW(numwords::spell(5, language::english, static_cast<wording>(2)),
                 std::invalid_argument);
    char out[8];
    errno = 0;
    EXPECT_EQ(numwords::spell_to(out, sizeof out, 5, static_cast<language>(-1)),
              numwords::spell_error);
    EXPECT_EQ(errno, EINVAL);
    const char* languages[] = {"de", "", "e", "englishx", "sq ", nullptr};
    for (const char* name : languages) {
        errno = 0;
        EXPECT_EQ(numwords_spell(out, sizeof out, 5, name, NUMWORDS_WORDING_PROGRAM), -1)
            << (name ? name : "NULL");
        EXPECT_EQ(errno, EINVAL);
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
    static_assert(NUMWORDS_VERSION == NUMWORDS_VERSION_MAJOR * 10000 +
                                          NUMWORDS_VERSION_MINOR * 100 + NUMWORDS_VERSION_PATCH);
}

TEST(library, the_standard_wording) {
    EXPECT_EQ(numwords::spell(2147483647, language::english, wording::standard),
              "two billion one hundred forty-seven million four hundred eighty-three thousand six "
              "hundred forty-seven");
    EXPECT_EQ(numwords::spell(-1000000000000, language::english, wording::standard),
              "minus one trillion");
    EXPECT_EQ(numwords::spell(0, language::french, wording::standard), "zéro");
    EXPECT_EQ(numwords::spell(21, language::italian, wording::standard), "ventuno");
    EXPECT_EQ(numwords::spell(-999999999999999999, language::albanian, wording::standard).size(),
              size_t(291));
    for (std::int64_t outside : {std::int64_t(1000000000000000000),
                                 -std::int64_t(1000000000000000000), INT64_MIN, INT64_MAX})
        EXPECT_THROW(numwords::spell(outside, language::english, wording::standard),
                     std::out_of_range);

    char out[128];
    EXPECT_EQ(numwords_spell(out, sizeof out, -1000000000000, "en", NUMWORDS_WORDING_STANDARD), 18);
    EXPECT_STREQ(out, "minus one trillion");
    errno = 0;
    EXPECT_EQ(numwords_spell(out, sizeof out, 1000000000000000000, "en", NUMWORDS_WORDING_STANDARD),
              -1);
    EXPECT_EQ(errno, ERANGE);
    EXPECT_STREQ(out, "");
}

TEST(library, spell_to_writes_as_snprintf_does) {
    const std::string whole = "one thousand, one";
    for (std::size_t room = 0; room <= whole.size() + 2; ++room) {
        std::vector<char> out(room + 1, '#'); // one guard byte past the room
        EXPECT_EQ(numwords::spell_to(out.data(), room, 1001, language::english), whole.size());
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
    for (const auto& c : cases)
        EXPECT_EQ(numwords::language_of(c.text), c.lang) << '"' << c.text << '"';
    EXPECT_EQ(numwords::language_of(std::string_view("en\0x", 4)), std::nullopt);
}

// A fixed pseudo-random sample over the program wording's range.
std::vector<std::int64_t> sample(std::size_t count) {
    std::vector<std::int64_t> values(count);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (auto& value : values) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        value = std::int64_t((state >> 33) % 2147483647) + 1;
    }
    return values;
}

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
    const std::vector<std::int64_t> values = sample(count);
    std::vector<std::uint64_t> alone[4];
    for (int l = 0; l < 4; ++l) {
        alone[l].resize(count);
        char out[512];
        for (std::size_t i = 0; i < count; ++i)
            alone[l][i] = digest(
                out, numwords::spell_to(out, sizeof out, values[i], static_cast<language>(l)));
    }
    std::vector<std::size_t> mismatches(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            char out[512];
            for (std::size_t i = 0; i < count; ++i) {
                int l = int((i + std::size_t(t)) % 4);
                std::size_t n;
                if (t % 2 == 0) {
                    n = numwords::spell_to(out, sizeof out, values[i], static_cast<language>(l));
                } else {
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

} // namespace
