// The composer's shared pieces and the buffer every composer writes into.
#include "words/groups.h"

fixed_text<128> group_text;

group_words pick_group_words(int16_t group, const digit_words& hundreds, const digit_words& tens,
                             const digit_words& units) {
    const digit_words* tables[3] = {&units, &tens, &hundreds};
    text_view picked[3] = {"", "", ""};
    for (int k = 2; k >= 0; --k) {
        int16_t divisor = int16_t(power_of_ten(k));
        int16_t digit = int16_t(group / divisor);
        group = int16_t(group % divisor);
        picked[k] = (*tables[k])[digit];
    }
    return group_words{picked[2], picked[1], picked[0]};
}

void apply_irregular_rule(group_words& words, text_view tens_word, const digit_words& units,
                          int last, const digit_words& irregular) {
    if (!text_equal(words.tens, tens_word)) return;
    for (int i = 1; i <= last; ++i) {
        if (text_equal(words.units, units[i])) {
            words.tens = irregular[i];
            words.units = units[0];
            return;
        }
    }
}

void apply_tens_rule(group_words& words, const digit_words& tens, int first, int last,
                     const digit_words& replacement) {
    for (int j = first; j <= last; ++j) {
        if (text_equal(words.tens, tens[j])) {
            words.tens = replacement[j];
            return;
        }
    }
}

void append_hundreds(const group_words& words, text_view joiner) {
    append_text(group_text, words.hundreds);
    if (!text_empty(words.hundreds) && (!text_empty(words.tens) || !text_empty(words.units)))
        append_text(group_text, joiner);
}

void compose_joined(const group_words& words, text_view hundreds_joiner, text_view tens_joiner) {
    clear_text(group_text);
    append_hundreds(words, hundreds_joiner);
    append_text(group_text, words.tens);
    if (!text_empty(words.tens) && !text_empty(words.units)) append_text(group_text, tens_joiner);
    append_text(group_text, words.units);
}
