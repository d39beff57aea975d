// The library's entry points, C++ and C, over the translators of words/. Each call works in
// buffers of its own: nothing is shared between calls, so threads need no lock.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <stdexcept>

#include "numwords/numwords.hpp"
#include "words/ranges.h"
#include "words/spellout.h"
#include "words/standard.h"
#include "words/words.h"

namespace numwords {
inline namespace v2 {
namespace {

// Room for the words of any value in any wording, and their terminator.
constexpr std::size_t words_room = 1024;
static_assert(words_room >= size_t(words_utf8_room));
static_assert(words_room >= standard_words_room);

enum class fault { none, language, wording, range };

// Room the translator of a wording needs in the buffer it writes to: the words, their
// terminator and its scratch after them.
constexpr std::size_t room_of(wording w) {
    return w == wording::program ? std::size_t(words_utf8_room) : standard_words_room;
}

// Writes the words of `value` to `buffer` (room_of(w) bytes at least, no terminator) and their
// length to `length`, or says what stops it. The one place where a wording is chosen.
fault spell_into(char* buffer, std::int64_t value, language lang, wording w, std::size_t& length) {
    auto index = static_cast<unsigned>(lang);
    if (index >= sizeof words_languages / sizeof words_languages[0])
        return fault::language;
    switch (w) {
    case wording::program:
        if (value < program_smallest || value > program_largest)
            return fault::range;
        length = std::size_t(words_languages[index].spell_utf8(std::int32_t(value), buffer));
        return fault::none;
    case wording::standard:
        if (value < standard_smallest || value > standard_largest)
            return fault::range;
        length = standard_words_unchecked(value, standard_language(index), buffer);
        return fault::none;
    }
    return fault::wording;
}

int errno_of(fault f) {
    switch (f) {
    case fault::range:
        return ERANGE;
    case fault::wording:
        return ENOENT;
    default:
        return EINVAL;
    }
}

[[noreturn, gnu::noinline, gnu::cold]] void throw_fault(fault f, std::int64_t value, wording w) {
    switch (f) {
    case fault::range: {
        char message[160]; // by snprintf rather than std::to_string, whose tables would be exported
        bool program = w == wording::program;
        snprintf(message, sizeof message,
                 "numwords: %lld is outside the %s wording's range, %lld to %lld",
                 static_cast<long long>(value), program ? "program" : "standard",
                 static_cast<long long>(program ? program_smallest : standard_smallest),
                 static_cast<long long>(program ? program_largest : standard_largest));
        throw std::out_of_range(message);
    }
    case fault::language:
        throw std::invalid_argument("numwords: not a language");
    default:
        throw std::invalid_argument("numwords: not a wording");
    }
}

// Copies `length` bytes of words to `out` as snprintf would, but never cuts a character in two.
void copy_words(char* out, std::size_t room, const char* words, std::size_t length) {
    if (room == 0)
        return;
    std::size_t n = length;
    if (n >= room) {
        n = room - 1;
        while (n > 0 && (static_cast<unsigned char>(words[n]) & 0xC0) == 0x80)
            --n;
    }
    memcpy(out, words, n);
    out[n] = 0;
}

char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size(); ++i)
        if (b[i] == 0 || lower_ascii(a[i]) != b[i])
            return false;
    return b[i] == 0;
}

// `text` cut to its first 40 characters, in single quotes, with control bytes and backslashes
// shown as escapes (\x1B, \\), so that nothing in it can act on a terminal.
std::string quoted_name(std::string_view text) {
    constexpr int shown = 40;
    std::string out = "'";
    int characters = 0;
    for (unsigned char c : text) {
        bool continuation = (c & 0xC0) == 0x80;
        if (!continuation && ++characters > shown)
            break;
        if (c < 0x20 || c == 0x7F || c == '\\') {
            char escape[8];
            snprintf(escape, sizeof escape, c == '\\' ? "\\\\" : "\\x%02X", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "'";
}

// The speller and rule set of a locale and a rule-set name (empty for the default), or what
// stops them.
struct rules_choice {
    int speller = -1;
    int rule_set = -1;
    int error = 0; // EINVAL: an unknown locale; ENOENT: a rule set the locale lacks
};

int speller_of(std::string_view locale) {
    int speller = spellout_speller(locale.data(), locale.size());
    if (speller >= 0)
        return speller;
    // The four languages by their English names too, as the program's wording takes them.
    std::optional<language> lang = language_of(locale);
    if (!lang)
        return -1;
    const char* code = words_languages[static_cast<unsigned>(*lang)].code;
    return spellout_speller(code, strlen(code));
}

rules_choice choose_rules(std::string_view locale, std::string_view rule_set) {
    rules_choice c;
    c.speller = speller_of(locale);
    if (c.speller < 0) {
        c.error = EINVAL;
        return c;
    }
    c.rule_set = rule_set.empty() ? spellout_default_rule_set(c.speller)
                                  : spellout_rule_set(c.speller, rule_set.data(), rule_set.size());
    if (c.rule_set < 0)
        c.error = ENOENT;
    return c;
}

[[noreturn]] void throw_rules_error(const rules_choice& c, std::string_view locale,
                                    std::string_view rule_set) {
    if (c.error == EINVAL)
        throw std::invalid_argument("numwords: unknown locale " + quoted_name(locale));
    throw std::invalid_argument("numwords: no rule set " + quoted_name(rule_set) + " in locale " +
                                quoted_name(locale));
}

rules_choice checked_rules(std::string_view locale, std::string_view rule_set) {
    rules_choice c = choose_rules(locale, rule_set);
    if (c.error != 0)
        throw_rules_error(c, locale, rule_set);
    return c;
}

// Room on the stack for the words of most values; longer ones are written again at their size.
constexpr std::size_t rules_room = 512;

std::string spellout_string(std::int64_t value, const rules_choice& c) {
    char buffer[rules_room];
    std::size_t length = spellout_format(value, c.speller, c.rule_set, buffer, sizeof buffer);
    if (length < sizeof buffer)
        return std::string(buffer, length);
    std::string words(length, '\0');
    spellout_format(value, c.speller, c.rule_set, words.data(), length + 1);
    return words;
}

// The names of a list of `count` names, joined by single spaces, written as snprintf does.
template <typename Name>
std::size_t write_names(char* out, std::size_t room, std::size_t count, Name name) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < count; ++i) {
        spellout_name n = name(i);
        std::size_t at = length + (i > 0 ? 1 : 0);
        if (i > 0 && length < room)
            out[length] = ' ';
        if (at < room)
            memcpy(out + at, n.chars, std::min(n.length, room - at));
        length = at + n.length;
    }
    if (room > 0)
        out[std::min(length, room - 1)] = 0;
    return length;
}

// The names of the public rule sets of `speller`, one at a time.
auto rule_set_names(int speller) {
    return [speller](std::size_t i) { return spellout_rule_set_name(speller, i); };
}

template <typename Name>
std::vector<std::string> name_list(std::size_t count, Name name) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        spellout_name n = name(i);
        names.emplace_back(n.chars, n.length);
    }
    return names;
}

} // namespace

std::string spell(std::int64_t value, language lang, wording w) {
    char buffer[words_room];
    std::size_t length = 0;
    fault f = spell_into(buffer, value, lang, w, length);
    if (f != fault::none)
        throw_fault(f, value, w);
    return std::string(buffer, length);
}

namespace {

// What spell_to does on an error.
[[gnu::noinline]] std::size_t spell_failed(char* out, std::size_t room, fault f) {
    if (room > 0)
        out[0] = 0;
    errno = errno_of(f);
    return spell_error;
}

// spell_to into less room than the translator needs: through a buffer of its own.
[[gnu::noinline]] std::size_t spell_through_copy(char* out, std::size_t room, std::int64_t value,
                                                 language lang, wording w) {
    char buffer[words_room];
    std::size_t length = 0;
    fault f = spell_into(buffer, value, lang, w, length);
    if (f != fault::none)
        return spell_failed(out, room, f);
    copy_words(out, room, buffer, length);
    return length;
}

// spell_to's work, for the C API to take without a call between. Where the room is enough
// for the translator itself, the words go straight to the caller.
inline std::size_t spell_words_to(char* out, std::size_t room, std::int64_t value, language lang,
                                  wording w) {
    if (room < room_of(w))
        return spell_through_copy(out, room, value, lang, w);
    std::size_t length = 0;
    fault f = spell_into(out, value, lang, w, length);
    if (f != fault::none)
        return spell_failed(out, room, f);
    out[length] = 0;
    return length;
}

} // namespace

std::size_t spell_to(char* out, std::size_t room, std::int64_t value, language lang,
                     wording w) noexcept {
    return spell_words_to(out, room, value, lang, w);
}

std::optional<language> language_of(std::string_view code_or_name) noexcept {
    unsigned index = 0;
    for (const words_language& known : words_languages) {
        if (equal_ignoring_case(code_or_name, known.code) ||
            equal_ignoring_case(code_or_name, known.name))
            return static_cast<language>(index);
        ++index;
    }
    return std::nullopt;
}

namespace {

[[gnu::noinline]] std::optional<language> language_by_name(const char* name) noexcept {
    return language_of(name);
}

// language_of for a C string, the two-letter codes told apart by their bytes alone: the C API
// finds its language on every call.
std::optional<language> language_of_c(const char* code_or_name) noexcept {
    if (code_or_name[0] != 0 && code_or_name[1] != 0 && code_or_name[2] == 0) {
        // Setting bit 5 lowers a capital and turns no other byte into a small letter.
        unsigned pair = (unsigned(static_cast<unsigned char>(code_or_name[0])) << 8 |
                         static_cast<unsigned char>(code_or_name[1])) |
                        0x2020u;
        switch (pair) {
        case 's' << 8 | 'q':
            return language::albanian;
        case 'e' << 8 | 'n':
            return language::english;
        case 'f' << 8 | 'r':
            return language::french;
        case 'i' << 8 | 't':
            return language::italian;
        default:
            return std::nullopt;
        }
    }
    return language_by_name(code_or_name);
}

} // namespace

std::string spell(std::int64_t value, std::string_view locale, std::string_view rule_set) {
    return spellout_string(value, checked_rules(locale, rule_set));
}

std::size_t spell_to(char* out, std::size_t room, std::int64_t value, std::string_view locale,
                     std::string_view rule_set) noexcept {
    rules_choice c = choose_rules(locale, rule_set);
    if (c.error != 0) {
        if (room > 0)
            out[0] = 0;
        errno = c.error;
        return spell_error;
    }
    return spellout_format(value, c.speller, c.rule_set, out, room);
}

std::vector<std::string> locales() {
    return name_list(spellout_locale_count(), spellout_locale);
}

std::vector<std::string> rule_sets(std::string_view locale) {
    int speller = checked_rules(locale, {}).speller;
    return name_list(spellout_rule_set_count(speller), rule_set_names(speller));
}

std::string default_rule_set(std::string_view locale) {
    rules_choice c = checked_rules(locale, {});
    for (std::size_t i = 0, count = spellout_rule_set_count(c.speller); i < count; ++i) {
        spellout_name n = spellout_rule_set_name(c.speller, i);
        if (spellout_rule_set(c.speller, n.chars, n.length) == c.rule_set)
            return std::string(n.chars, n.length);
    }
    return {};
}

const char* version() noexcept {
    return NUMWORDS_VERSION_STRING;
}

} // namespace v2
} // namespace numwords

extern "C" ptrdiff_t numwords_spell_rules(char* out, size_t room, int64_t value, const char* locale,
                                          const char* rule_set) {
    if (locale == nullptr) {
        if (room > 0)
            out[0] = 0;
        errno = EINVAL;
        return -1;
    }
    std::size_t length =
        numwords::spell_to(out, room, value, locale, rule_set == nullptr ? "" : rule_set);
    return length == numwords::spell_error ? -1 : ptrdiff_t(length);
}

extern "C" ptrdiff_t numwords_locales(char* out, size_t room) {
    return ptrdiff_t(numwords::write_names(out, room, spellout_locale_count(), spellout_locale));
}

extern "C" ptrdiff_t numwords_rule_sets(char* out, size_t room, const char* locale) {
    int speller = locale == nullptr ? -1 : numwords::speller_of(locale);
    if (speller < 0) {
        if (room > 0)
            out[0] = 0;
        errno = EINVAL;
        return -1;
    }
    return ptrdiff_t(numwords::write_names(out, room, spellout_rule_set_count(speller),
                                           numwords::rule_set_names(speller)));
}

namespace {

// numwords_spell's every call but the commonest, and what it says of each error.
[[gnu::noinline]] ptrdiff_t spell_checked(char* out, size_t room, int64_t value,
                                          const char* language, int wording) {
    std::optional<numwords::language> lang;
    if (language != nullptr)
        lang = numwords::language_of_c(language);
    bool known_wording =
        wording == NUMWORDS_WORDING_PROGRAM || wording == NUMWORDS_WORDING_STANDARD;
    if (!lang || !known_wording) {
        if (room > 0)
            out[0] = 0;
        errno = lang ? ENOENT : EINVAL;
        return -1;
    }
    auto w = wording == NUMWORDS_WORDING_PROGRAM ? numwords::wording::program
                                                 : numwords::wording::standard;
    std::size_t length = numwords::spell_words_to(out, room, value, *lang, w);
    return length == numwords::spell_error ? -1 : ptrdiff_t(length);
}

} // namespace

extern "C" ptrdiff_t numwords_spell(char* out, size_t room, int64_t value, const char* language,
                                    int wording) {
    // The commonest call, a value of the program wording with room for its translator, straight
    // to it: nothing but `out` is kept across the call.
    if (wording == NUMWORDS_WORDING_PROGRAM && room >= size_t(words_utf8_room) &&
        value >= program_smallest && value <= program_largest && language != nullptr) {
        std::optional<numwords::language> lang = numwords::language_of_c(language);
        if (lang) {
            auto spell_utf8 = words_languages[static_cast<unsigned>(*lang)].spell_utf8;
            int16_t length = spell_utf8(int32_t(value), out);
            out[length] = 0;
            return length;
        }
    }
    return spell_checked(out, room, value, language, wording);
}

extern "C" const char* numwords_version(void) {
    return numwords::version();
}
