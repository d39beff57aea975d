// The library's entry points, C++ and C, over the translators of words/. Each call works in
// buffers of its own: nothing is shared between calls, so threads need no lock.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <stdexcept>

#include "numwords/numwords.hpp"
#include "words/standard.h"
#include "words/words.h"

namespace numwords {
inline namespace v2 {
namespace {

constexpr std::int64_t program_first = 1;
constexpr std::int64_t program_last = 2147483647;

// Room for the words of any value in any wording, and their terminator.
constexpr std::size_t words_room = 1024;
static_assert(words_room >= size_t(words_utf8_room));
static_assert(words_room >= standard_words_room);

enum class fault { none, language, wording, range };

// Writes the words of `value` to `buffer` and their length to `length`, or says what stops it.
// The one place where a wording is chosen.
fault spell_into(char (&buffer)[words_room], std::int64_t value, language lang, wording w,
                 std::size_t& length) {
    auto index = static_cast<unsigned>(lang);
    if (index >= sizeof words_languages / sizeof words_languages[0])
        return fault::language;
    switch (w) {
    case wording::program:
        if (value < program_first || value > program_last)
            return fault::range;
        length = std::size_t(words_languages[index].spell_utf8(std::int32_t(value), buffer));
        return fault::none;
    case wording::standard:
        if (value < -standard_largest || value > standard_largest)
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

[[noreturn]] void throw_fault(fault f, std::int64_t value, wording w) {
    switch (f) {
    case fault::range: {
        char number[24]; // snprintf rather than std::to_string, whose tables would be exported
        snprintf(number, sizeof number, "%lld", static_cast<long long>(value));
        throw std::out_of_range(
            "numwords: " + std::string(number) +
            (w == wording::program
                 ? " is outside the program wording's range, 1 to 2147483647"
                 : " is outside the standard wording's range, -999999999999999999 to "
                   "999999999999999999"));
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

} // namespace

std::string spell(std::int64_t value, language lang, wording w) {
    char buffer[words_room];
    std::size_t length = 0;
    fault f = spell_into(buffer, value, lang, w, length);
    if (f != fault::none)
        throw_fault(f, value, w);
    return std::string(buffer, length);
}

std::size_t spell_to(char* out, std::size_t room, std::int64_t value, language lang,
                     wording w) noexcept {
    char buffer[words_room];
    std::size_t length = 0;
    fault f = spell_into(buffer, value, lang, w, length);
    if (f != fault::none) {
        if (room > 0)
            out[0] = 0;
        errno = errno_of(f);
        return spell_error;
    }
    copy_words(out, room, buffer, length);
    return length;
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

const char* version() noexcept {
    return NUMWORDS_VERSION_STRING;
}

} // namespace v2
} // namespace numwords

extern "C" ptrdiff_t numwords_spell(char* out, size_t room, int64_t value, const char* language,
                                    int wording) {
    std::optional<numwords::language> lang;
    if (language != nullptr)
        lang = numwords::language_of(language);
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
    std::size_t length = numwords::spell_to(out, room, value, *lang, w);
    return length == numwords::spell_error ? -1 : ptrdiff_t(length);
}

extern "C" const char* numwords_version(void) {
    return numwords::version();
}
