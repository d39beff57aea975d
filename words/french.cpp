// French: tens and units joined by a hyphen or by "et", irregular words for 11-16, 71-76 and
// 91-96, and "quatre-vingts" when no units word follows.
// "deux cent" and the other hundreds without "s" are the program's own wording, kept on purpose.
#include "words/composers.h"
#include "words/pieces.h"

namespace {

constexpr digit_words hundreds = {
    "",          "cent",     "deux cent", "trois cent", "quatre cent",
    "cinq cent", "six cent", "sept cent", "huit cent",  "neuf cent",
};
constexpr digit_words tens = {
    "",          "dix",      "vingt",        "trente",       "quarante",
    "cinquante", "soixante", "soixante-dix", "quatre-vingt", "quatre-vingt-dix",
};
constexpr digit_words units = {
    "", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf",
};
constexpr digit_words teens = {
    "", "onze", "douze", "treize", "quatorze", "quinze", "seize",
};
constexpr digit_words seventies = {
    "",
    "soixante et onze",
    "soixante-douze",
    "soixante-treize",
    "soixante-quatorze",
    "soixante-quinze",
    "soixante-seize",
};
constexpr digit_words nineties = {
    "",
    "quatre-vingt-onze",
    "quatre-vingt-douze",
    "quatre-vingt-treize",
    "quatre-vingt-quatorze",
    "quatre-vingt-quinze",
    "quatre-vingt-seize",
};
// The tens word used before "un", indexed by the tens digit 2 to 6.
constexpr digit_words et_tens = {
    "", "", "vingt et ", "trente et ", "quarante et ", "cinquante et ", "soixante et ",
};

constexpr text_view hundreds_joiner = " ";
constexpr text_view tens_joiner = "-";
constexpr text_view plural_ending = "s";

constexpr scale_table scales = {
    {},
    {"mille ", "mille", " mille ", " mille"},
    {"un million ", "un million", " millions ", " millions"},
    {"un milliard ", "un milliard", " milliards ", " milliards"},
};

constexpr void compose(int16_t group, group_buffer& out) {
    group_words words = pick_group_words(group, hundreds, tens, units);
    apply_irregular_rule(words, tens[1], units, 6, teens);
    apply_irregular_rule(words, tens[7], units, 6, seventies);
    apply_irregular_rule(words, tens[9], units, 6, nineties);
    if (text_equal(words.units, units[1]))
        apply_tens_rule(words, tens, 2, 6, et_tens);

    clear_text(out);
    append_hundreds(out, words, hundreds_joiner);
    append_text(out, words.tens);
    bool units_un = text_equal(words.units, units[1]);
    bool quatre_vingt = text_equal(words.tens, tens[8]);
    if (!text_empty(words.units)) {
        // After an "et" word the blank is already there; 81 still takes its hyphen.
        if ((quatre_vingt && units_un) || (!text_empty(words.tens) && !units_un))
            append_text(out, tens_joiner);
    } else if (quatre_vingt) {
        append_text(out, plural_ending);
    }
    append_text(out, words.units);
}

} // namespace

words_text french_words(int32_t value) {
    return spell_words<compose, scales>(value);
}

#if __STDC_HOSTED__
int16_t french_words_utf8(int32_t value, char* out) {
    return spell_words_utf8<compose, scales>(value, out);
}

const bool french_words_ascii = translator_pieces<compose, scales>::ascii;

void french_group(int16_t group, group_buffer& out) {
    compose_checked<compose>(group, out);
}

words_text french_words_composed(int32_t value) {
    group_buffer scratch;
    return spell_groups<compose>(value, scales, scratch);
}
#endif
