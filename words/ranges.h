// The whole numbers each wording writes out, named once for every door that takes a number:
// the program's line input, the library and its C API, numspell, the Python module and the
// npm package (whose JavaScript constants are written from these while building).
#pragma once

#include <stdint.h>

// The program's own wording (words/words.h): the 32-bit values from 1 on have words. Zero has
// none (its words are the empty text); the program and numspell take it, the library does not.
constexpr int32_t program_smallest = 1;
constexpr int32_t program_largest = 2147483647;

// The standard wording (words/standard.h): eighteen nines on either side of zero. Larger
// magnitudes are a range error.
constexpr int64_t standard_largest = 999999999999999999;
constexpr int64_t standard_smallest = -standard_largest;

// The spell-out rules of every locale (words/spellout.h): the whole 64-bit range.
constexpr int64_t spellout_smallest = -9223372036854775807 - 1;
constexpr int64_t spellout_largest = 9223372036854775807;
