// The composers and the composing translators of a hosted build, for the tests that hold the
// translators' tables to them. Nothing outside words/ and its tests calls these.
#pragma once

#include <stdint.h>

#include "words/groups.h"
#include "words/words.h"

#if __STDC_HOSTED__
// Each writes the words for one group of three digits (1 to 999) into `out`; a group outside
// that range leaves `out` empty.
void albanian_group(int16_t group, group_buffer& out);
void english_group(int16_t group, group_buffer& out);
void french_group(int16_t group, group_buffer& out);
void italian_group(int16_t group, group_buffer& out);

// The translators as the DOS build runs them, composing every group as it comes; hosted
// builds write from tables instead.
words_text albanian_words_composed(int32_t value);
words_text english_words_composed(int32_t value);
words_text french_words_composed(int32_t value);
words_text italian_words_composed(int32_t value);
#endif
