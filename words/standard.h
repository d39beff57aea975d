// The standard wording: whole numbers from -999999999999999999 to 999999999999999999 (the
// range of words/ranges.h) in the words of ICU 72's default spell-out for the locale (rule set
// %spellout-numbering of sq, en, fr and it), byte for byte in UTF-8, except that the soft hyphens
// (U+00AD) ICU puts between the parts of an Italian number are left out. The program's own wording
// is in words/words.h.
//
// Like the program's wording, a number is written as a few fixed-size copies of pieces worked
// out while compiling; nothing is allocated and nothing is shared between calls. Hosted builds
// only: the DOS build has no room for the tables.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "words/ranges.h"

// In the order of words_languages (words/words.h).
enum class standard_language : uint8_t { albanian, english, french, italian };

// The most bytes the words of one number take, without the terminating zero.
constexpr size_t standard_words_longest = 309;

// A buffer of this many bytes takes the words straight, without an extra copy: the writer
// moves whole pieces, and the bytes after the words are scratch.
constexpr size_t standard_words_room = 512;

#if __STDC_HOSTED__
// Writes the words of `value` in `lang` to `out` as snprintf does: at most room - 1 bytes and
// a terminating zero (nothing when `room` is 0), and returns the length of the whole words.
// A value outside -standard_largest to standard_largest has no words: the result is 0 (every
// number in range has at least one word, zero too) and `out` gets the empty text.
size_t standard_words(int64_t value, standard_language lang, char* out, size_t room);

// The same words written straight into `out`, which must have standard_words_room bytes;
// `value` must be in range. No terminator. Returns the length.
size_t standard_words_unchecked(int64_t value, standard_language lang, char* out);

// The writer standard_words_unchecked calls for `lang`, best for this processor, for a caller
// that writes many numbers in one language.
using standard_writer = size_t (*)(int64_t value, char* out);
standard_writer standard_words_writer(standard_language lang);
#endif
