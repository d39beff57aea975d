// Italian: one word with no blank; a tens word loses its last vowel before "uno" and "otto".
// Spellings such as "quatordici", "dicianove" and "mile" are the program's own, kept on purpose.
#include "words/composers.h"
#include "words/pieces.h"

namespace {

constexpr digit_words hundreds = {
    "",         "cento",      "duecento",  "trecento",  "quattrocento", "cinquecento",
    "seicento", "settecento", "ottocento", "novecento",
};
constexpr digit_words tens = {
    "",          "dieci",    "venti",    "trenta",  "quaranta",
    "cinquanta", "sessanta", "settanta", "ottanta", "novanta",
};
constexpr digit_words units = {
    "", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
};
constexpr digit_words teens = {
    "",         "undici",  "dodici",     "tredici",  "quatordici",
    "quindici", "seidici", "diciasette", "diciotto", "dicianove",
};
// The tens words without their final vowel, indexed by the tens digit 2 to 9.
constexpr digit_words shortened_tens = {
    "", "", "vent", "trent", "quarant", "cinquant", "sessant", "settant", "ottant", "novant",
};

// Italian has one form of each literal: the same text whether lower groups follow or not.
constexpr scale_table scales = {
    {},
    {"mile", "mile", "mila", "mila"},
    {"unmilione", "unmilione", "milioni", "milioni"},
    {"unmiliardo", "unmiliardo", "miliardi", "miliardi"},
};

constexpr void compose(int16_t group, group_buffer& out) {
    group_words words = pick_group_words(group, hundreds, tens, units);
    apply_irregular_rule(words, tens[1], units, 9, teens);
    if (text_equal(words.units, units[1]) || text_equal(words.units, units[8]))
        apply_tens_rule(words, tens, 2, 9, shortened_tens);

    clear_text(out);
    append_text(out, words.hundreds);
    append_text(out, words.tens);
    append_text(out, words.units);
}

} // namespace

words_text italian_words(int32_t value) {
    return spell_words<compose, scales>(value);
}

#if __STDC_HOSTED__
int16_t italian_words_utf8(int32_t value, char* out) {
    return spell_words_utf8<compose, scales>(value, out);
}

const bool italian_words_ascii = translator_pieces<compose, scales>::ascii;

void italian_group(int16_t group, group_buffer& out) {
    compose_checked<compose>(group, out);
}

words_text italian_words_composed(int32_t value) {
    group_buffer scratch;
    return spell_groups<compose>(value, scales, scratch);
}
#endif
