// Italian: one word with no blank; a tens word loses its last vowel before "uno" and "otto".
// Spellings such as "quatordici", "dicianove" and "mile" are the program's own, kept on purpose.
#include "words/groups.h"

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

void italian_group(int16_t group) {
    compose_checked<compose>(group, group_text);
}

words_text italian_words(int32_t value) {
    return spell_groups<compose>(value, scales);
}
