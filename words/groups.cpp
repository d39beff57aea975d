// The buffer every composer writes into, and the table of languages.
#include "words/groups.h"

group_buffer group_text;

const words_language words_languages[4] = {
    {"sq", "albanian", albanian_words},
    {"en", "english", english_words},
    {"fr", "french", french_words},
    {"it", "italian", italian_words},
};
