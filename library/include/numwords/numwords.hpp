// numwords: whole numbers written out in words, in UTF-8 (C++17 or later): in the program's four
// languages (Albanian, English, French, Italian) and in every locale and rule set of ICU's
// spell-out. Every function may be called from any number of threads at once.
//
//     #include <numwords/numwords.hpp>
//     numwords::spell(1001, numwords::language::english)  // "one thousand, one"
//     numwords::spell(21, "de", "spellout-ordinal")        // "einundzwanzigste"
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// it for all of them to be written. Unlike snprintf, it may also change the bytes after the
// terminator, up to room: where there is room enough, the words are made in `out` itself.
// Throws nothing: on error returns spell_error, sets errno and, when room > 0, leaves an empty
// string in `out`.
NUMWORDS_API std::size_t spell_to(char* out, std::size_t room, std::int64_t value, language lang,
                                  wording w = wording::program) noexcept;

// The language of an ISO 639-1 code ("sq", "en", "fr", "it") or an English name ("albanian",
// "english", "french", "italian"), in any case; nothing for any other text.
NUMWORDS_API std::optional<language> language_of(std::string_view code_or_name) noexcept;

// The spell-out rules: the words of `value` (the whole int64_t range) by the rule set
// `rule_set` of `locale`, as ICU 72 formats it, but for the soft hyphens (U+00AD) ICU puts
// inside some words, which are left out. `locale` is a name as ICU takes it ("de", "de_AT",
// "pt-BR", "sr_Latn", in any case, falling back as ICU does from de_AT to de) or the English
// name of one of the four languages; `rule_set` one of rule_sets(locale), with or without its
// leading %, and empty for the locale's default. Where a locale's rules stop, they write digits,
// as ICU does. Throws std::invalid_argument for an unknown locale or a rule set the locale
// lacks, its message naming it.
NUMWORDS_API std::string spell(std::int64_t value, std::string_view locale,
                               std::string_view rule_set = {});

// The same words written to `out` as the other spell_to writes them. Throws nothing: on error
// returns spell_error, sets errno (EINVAL for an unknown locale, ENOENT for a rule set the locale
// lacks) and, when room > 0, leaves an empty string in `out`.
NUMWORDS_API std::size_t spell_to(char* out, std::size_t room, std::int64_t value,
                                  std::string_view locale, std::string_view rule_set = {}) noexcept;

// The locales whose spell-out rules differ, each under one name ("af", ..., "zh_Hant"); any
// other name ICU takes falls back to one of them.
NUMWORDS_API std::vector<std::string> locales();

// The public rule sets of `locale`, names without their %, and the one used when none is named.
// Throw std::invalid_argument for an unknown locale.
NUMWORDS_API std::vector<std::string> rule_sets(std::string_view locale);
NUMWORDS_API std::string default_rule_set(std::string_view locale);

// The library's version, "MAJOR.MINOR.PATCH", as numwords_version() gives it.
NUMWORDS_API const char* version() noexcept;

} // namespace v2
} // namespace numwords
