// English: hundreds joined by "and", tens and units by a hyphen, groups by a comma.
// "fourty", "ninty", "millions" and "billions" are the program's own wording, kept on purpose.
#include "words/composers.h"
#include "words/pieces.h"

namespace {

// Spells a number in English, group by group from the billions down. The composer picks a word per
// digit, replaces 11 to 19, then joins; the scale table adds the comma only when a lower group
// follows. The public translators and the test entry points share this one composer.
constexpr digit_words hundreds = {
    "",
    "one hundred",
    "two hundred",
    "three hundred",
    "four hundred",
    "five hundred",
    "six hundred",
    "seven hundred",
    "eight hundred",
    "nine hundred",
};
constexpr digit_words tens = {
    "", "ten", "twenty", "thirty", "fourty", "fifty", "sixty", "seventy", "eighty", "ninty",
};
constexpr digit_words units = {
    "", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
};
constexpr digit_words teens = {
    "",        "eleven",  "twelve",    "thirteen", "fourteen",
    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
};

constexpr text_view hundreds_joiner = " and ";
constexpr text_view tens_joiner = "-";

constexpr scale_table scales = {
    {},
    {"one thousand, ", "one thousand", " thousand, ", " thousand"},
    {"one million, ", "one million", " millions, ", " millions"},
    {"one billion, ", "one billion", " billions, ", " billions"},
};

constexpr void compose(int16_t group, group_buffer& out) {
    group_words words = pick_group_words(group, hundreds, tens, units);
    // Must come before joining: 119 becomes "one hundred and nineteen" with no hyphen, while 110
    // keeps "ten" because an empty units word matches no entry.
    apply_irregular_rule(words, tens[1], units, 9, teens);
    compose_joined(out, words, hundreds_joiner, tens_joiner);
}

} // namespace

words_text english_words(int32_t value) {
    return spell_words<compose, scales>(value);
}

#if __STDC_HOSTED__
// `out` needs more room than the text, since pieces are copied at full width.
int16_t english_words_utf8(int32_t value, char* out) {
    return spell_words_utf8<compose, scales>(value, out);
}

const bool english_words_ascii = translator_pieces<compose, scales>::ascii;

void english_group(int16_t group, group_buffer& out) {
    // Unchecked, group 1000 would read entry 10 of a ten-entry table.
    compose_checked<compose>(group, out);
}

words_text english_words_composed(int32_t value) {
    // Needs no clearing here: the composer empties it for each group.
    group_buffer scratch;
    return spell_groups<compose>(value, scales, scratch);
}
#endif
