// numwords: whole numbers written out in words in Albanian, English, French and Italian, in
// UTF-8 (C++17 or later). Every function may be called from any number of threads at once.
//
//     #include <numwords/numwords.hpp>
//     numwords::spell(1001, numwords::language::english)  // "one thousand, one"
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numwords/numwords.h"

namespace numwords {
// The binary interface of libnumwords.so.2: a build against these headers links to that soname's
// symbols alone, so that a later interface (v3, libnumwords.so.3) can stand beside it.
inline namespace v2 {

enum class language { albanian, english, french, italian };

// program: the words numwords itself shows, from 1 to 2147483647, kept as the program writes
// them ("fourty", "two billions", "quatordici").
// standard: the words of common usage, as ICU's spell-out rules give them, from
// -999999999999999999 to 999999999999999999.
enum class wording { program, standard };

// The words of `value`. Throws std::out_of_range for a value outside the wording's range, and
// std::invalid_argument for a language or wording that is not one of the enumerators or that
// this build does not hold; never returns wrong or empty words.
NUMWORDS_API std::string spell(std::int64_t value, language lang, wording w = wording::program);

// What spell_to returns instead of a length when it cannot spell the value; errno then says
// why: ERANGE for a value outside the wording's range, EINVAL for an unknown language, ENOENT
// for an unknown wording.
inline constexpr std::size_t spell_error = static_cast<std::size_t>(-1);

// The words of `value` written to `out` as snprintf does: at most room - 1 bytes and a
// terminating zero (nothing when room is 0), cut short at the end of a whole character if they
// do not fit. Returns the length of the whole words, without the terminator; room must exceed
// it for all of them to be written. Throws nothing: on error returns spell_error, sets errno
// and, when room > 0, leaves an empty string in `out`.
NUMWORDS_API std::size_t spell_to(char* out, std::size_t room, std::int64_t value, language lang,
                                  wording w = wording::program) noexcept;

// The language of an ISO 639-1 code ("sq", "en", "fr", "it") or an English name ("albanian",
// "english", "french", "italian"), in any case; nothing for any other text.
NUMWORDS_API std::optional<language> language_of(std::string_view code_or_name) noexcept;

// The library's version, "MAJOR.MINOR.PATCH", as numwords_version() gives it.
NUMWORDS_API const char* version() noexcept;

} // namespace v2
} // namespace numwords
