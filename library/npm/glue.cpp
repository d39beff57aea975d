// The npm package's way into the library: the C API with the value in two 32-bit halves, since
// this JavaScript glue passes no 64-bit integers, and the error as a negative result.
#include <errno.h>
#include <stdint.h>
#include <string.h>

#include "library/latin1.h"
#include "numwords/numwords.h"
#include "numwords/numwords.hpp"
#include "words/words.h"

namespace {

int64_t value_of(int32_t high, uint32_t low) {
    return int64_t(uint64_t(uint32_t(high)) << 32 | low);
}

// The translators' room, whose words then go straight to the buffer they are given.
constexpr size_t words_room = 512;

// Whether the standard wording's words in each of the four languages are read faster a byte a
// character, made so from a copy, than left in UTF-8 as made: those of Albanian (all of them)
// and Italian (a quarter) hold letters beyond ASCII, which Node's utf8Slice reads slowly; most
// of French's and all of English's are ASCII, which it reads nearly as fast as latin1Slice.
constexpr bool standard_words_copied[] = {true, false, false, true};

// What numwords_npm_spell adds to the length of words left in UTF-8.
constexpr int32_t in_utf8 = 1 << 30;

// Writes the words of `value` to `out`, which has room for words_room bytes and 8 more, a byte a
// character where they are of Latin-1 alone; returns their length in characters, in_utf8 added
// where they are left in UTF-8, or numwords::spell_error.
size_t spell_latin1(char* out, int64_t value, numwords::language lang, numwords::wording w) {
    // Words all ASCII (the translator's tables know) need no look before the script reads them
    // a byte a character.
    if (w == numwords::wording::program && *words_languages[int(lang)].ascii)
        return numwords::spell_to(out, words_room, value, lang, w);
    // Made elsewhere first: `out` is written a byte a character from them, runs of ASCII eight
    // bytes at a time, where a look over them just made would wait for their stores.
    char words[words_room];
    size_t length = numwords::spell_to(words, sizeof words, value, lang, w);
    if (length == numwords::spell_error)
        return length;
    ptrdiff_t characters = copy_latin1(words, length, reinterpret_cast<unsigned char*>(out));
    if (characters >= 0)
        return size_t(characters);
    memcpy(out, words, length);
    return length + size_t(in_utf8);
}

} // namespace

// The one of the four languages that a name gives (as numwords_spell takes them), by its index
// in their order (sq, en, fr, it), or -1.
extern "C" __attribute__((used)) int32_t numwords_npm_language(const char* name) {
    std::optional<numwords::language> lang = numwords::language_of(name);
    return lang ? int32_t(*lang) : -1;
}

// The words' length, or the error: -1 a language that is not one of the four (by its index),
// -2 a value outside the wording's range, -3 a wording this build does not hold. The words are
// written to `out` where `room` is 520 bytes or more (and only then): those of the program
// wording, and of the standard wording where standard_words_copied says so, a byte a character
// (they are Latin-1), which the script reads in a fraction of UTF-8's time, their length then in
// characters; the others in UTF-8, in_utf8 then added to their length.
extern "C" __attribute__((used)) int32_t numwords_npm_spell(char* out, uint32_t room, int32_t high,
                                                            uint32_t low, int32_t language,
                                                            int wording) {
    if (language < 0 || language > 3)
        return -1;
    if (wording != NUMWORDS_WORDING_PROGRAM && wording != NUMWORDS_WORDING_STANDARD)
        return -3;
    char scratch[words_room + 8];
    char* to = room >= sizeof scratch ? out : scratch;
    auto lang = numwords::language(language);
    auto w = numwords::wording(wording);
    bool in_place = w == numwords::wording::standard && !standard_words_copied[language];
    size_t length = in_place ? numwords::spell_to(to, words_room, value_of(high, low), lang, w)
                             : spell_latin1(to, value_of(high, low), lang, w);
    if (length == numwords::spell_error)
        return errno == ERANGE ? -2 : -3;
    return int32_t(in_place ? length + size_t(in_utf8) : length);
}

// The words of the spell-out rules' length, or -1 for an unknown locale, -3 for a rule set the
// locale lacks.
extern "C" __attribute__((used)) int32_t numwords_npm_spell_rules(char* out, uint32_t room,
                                                                  int32_t high, uint32_t low,
                                                                  const char* locale,
                                                                  const char* rule_set) {
    ptrdiff_t length = numwords_spell_rules(out, room, value_of(high, low), locale, rule_set);
    if (length >= 0)
        return int32_t(length);
    return errno == ENOENT ? -3 : -1;
}

// The names of the locales, or of a locale's rule sets (-1 for an unknown locale), parted by
// spaces.
extern "C" __attribute__((used)) int32_t numwords_npm_locales(char* out, uint32_t room) {
    return int32_t(numwords_locales(out, room));
}
extern "C" __attribute__((used)) int32_t numwords_npm_rule_sets(char* out, uint32_t room,
                                                                const char* locale) {
    return int32_t(numwords_rule_sets(out, room, locale));
}

// The words of `count` values (int64_t, as a BigInt64Array holds them) of one of the four
// languages (by its index) one after another at `out`, as numwords_npm_spell writes words of
// Latin-1, for as many values as `room` takes; the length of each in `lengths`. Returns how
// many it spelled; `ends` gets the words' bytes in all, and 1 where it stopped at a value that
// has no words or words beyond Latin-1 (the next one), which the single call then says or
// spells, else 0.
extern "C" __attribute__((used)) int32_t
numwords_npm_spell_many(char* out, uint32_t room, const int64_t* values, uint32_t count,
                        int32_t language, int wording, uint32_t* lengths, uint32_t* ends) {
    // Room for the longest words (309 bytes) and what the writer may store past them.
    constexpr size_t longest = 309 + words_room + 8;
    char* at = out;
    uint32_t i = 0;
    ends[1] = 0;
    bool known = language >= 0 && language <= 3 &&
                 (wording == NUMWORDS_WORDING_PROGRAM || wording == NUMWORDS_WORDING_STANDARD);
    for (; i < count && size_t(out + room - at) >= longest; ++i) {
        size_t length = known ? spell_latin1(at, values[i], numwords::language(language),
                                             numwords::wording(wording))
                              : numwords::spell_error;
        if (length == numwords::spell_error || length >= size_t(in_utf8)) {
            ends[1] = 1;
            break;
        }
        lengths[i] = uint32_t(length);
        at += length;
    }
    ends[0] = uint32_t(at - out);
    return int32_t(i);
}
