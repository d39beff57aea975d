// Whole numbers from 0 to 2147483647 (program_largest, words/ranges.h) written out in Albanian,
// English, French and Italian.
//
// Each translator takes a value and returns its words in code page 437, in a text of the
// caller's own. Zero and negative values give the empty text. Hosted builds share no state
// between calls, so any number of threads may translate at once; the DOS build composes in one
// scratch buffer (group_text, words/groups.h), one translation at a time.
#pragma once

#include <stdint.h>

#include "core/text.h"
#include "words/ranges.h"

// The words of one number: at most 255 characters and the terminating zero.
using words_text = fixed_text<256>;

words_text albanian_words(int32_t value); // at most 144 characters
words_text english_words(int32_t value);  // at most 128 characters
words_text french_words(int32_t value);   // at most 128 characters
words_text italian_words(int32_t value);  // at most 105 characters, no blank anywhere

#if __STDC_HOSTED__
// The same words in UTF-8, written straight into `out`, which must have room for
// words_utf8_room bytes: the words take at most 159 of them, and the bytes after the words
// are scratch (no terminator). Returns their length. Hosted builds only.
constexpr int16_t words_utf8_room = 256;
int16_t albanian_words_utf8(int32_t value, char* out);
int16_t english_words_utf8(int32_t value, char* out);
int16_t french_words_utf8(int32_t value, char* out);
int16_t italian_words_utf8(int32_t value, char* out);
// Whether every word of the language is ASCII (its UTF-8 then one byte a character).
extern const bool albanian_words_ascii;
extern const bool english_words_ascii;
extern const bool french_words_ascii;
extern const bool italian_words_ascii;
#endif

// The four languages in the menu's order, for tools that choose one by name.
struct words_language {
    const char* code; // ISO 639-1: sq, en, fr, it
    const char* name; // English name, lower case
    words_text (*spell)(int32_t value);
#if __STDC_HOSTED__
    int16_t (*spell_utf8)(int32_t value, char* out);
    const bool* ascii; // every word of it ASCII
#endif
};
extern const words_language words_languages[4];
