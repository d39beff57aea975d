// The DOS build's buffer for the group being composed, and the table of languages.
#include "words/groups.h"

#if !__STDC_HOSTED__
group_buffer group_text;
#endif

#if __STDC_HOSTED__
const words_language words_languages[4] = {
    {"sq", "albanian", albanian_words, albanian_words_utf8, &albanian_words_ascii},
    {"en", "english", english_words, english_words_utf8, &english_words_ascii},
    {"fr", "french", french_words, french_words_utf8, &french_words_ascii},
    {"it", "italian", italian_words, italian_words_utf8, &italian_words_ascii},
};
#else
const words_language words_languages[4] = {
    {"sq", "albanian", albanian_words},
    {"en", "english", english_words},
    {"fr", "french", french_words},
    {"it", "italian", italian_words},
};
#endif
