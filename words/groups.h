// The scheme every translator shares: digit groups from the top down, one-phrases and scale
// words, and the composer's pieces (one word per digit, rewrite rules, joining).
#pragma once

#include <stdint.h>

#include "core/text.h"
#include "words/words.h"

// The words of the group being composed; a composer empties it and fills it.
extern fixed_text<128> group_text;

// 10 to the power `exponent`, by repeated multiplication. Exact up to 10^22.
constexpr double power_of_ten(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i)
        power *= 10.0;
    return power;
}

// The texts a translator writes for one of the upper groups (thousands, millions, billions).
// The continuing forms are taken when lower groups follow, the closing forms when they are all
// zero; a language with one form gives it twice.
struct scale_literals {
    text_view one_continuing;
    text_view one_closing;
    text_view scale_continuing;
    text_view scale_closing;
};

// Indexed by the group number: 1 thousands, 2 millions, 3 billions; entry 0 is not used.
using scale_table = scale_literals[4];

// A word table: one text per digit, entry 0 the empty text.
using digit_words = text_view[10];

// Writes group q (0 units, 1 thousands, 2 millions, 3 billions) of `remaining` and leaves the
// lower groups in it. The divisor is 10 to the power 3q, worked out by the compiler.
template <int q, void (*compose_group)(int16_t)>
inline void spell_group(words_text& result, int32_t& remaining, const scale_table& scales) {
    constexpr int32_t divisor = int32_t(power_of_ten(3 * q));
    int16_t group = int16_t(remaining / divisor);
    remaining = remaining % divisor;
    if (group == 0) return;
    if constexpr (q == 0) {
        compose_group(group);
        append_text(result, view_of(group_text));
    } else {
        const scale_literals& literals = scales[q];
        bool continuing = remaining != 0;
        if (group == 1) {
            append_text(result, continuing ? literals.one_continuing : literals.one_closing);
        } else {
            compose_group(group);
            append_text(group_text,
                        continuing ? literals.scale_continuing : literals.scale_closing);
            append_text(result, view_of(group_text));
        }
    }
}

// Splits `value` into groups of three digits from the top down and writes each with the
// language's literals and composer. Negative values give the empty text.
template <void (*compose_group)(int16_t)>
words_text spell_groups(int32_t value, const scale_table& scales) {
    words_text result;
    clear_text(result);
    if (value < 0) return result;
    int32_t remaining = value;
    spell_group<3, compose_group>(result, remaining, scales);
    spell_group<2, compose_group>(result, remaining, scales);
    spell_group<1, compose_group>(result, remaining, scales);
    spell_group<0, compose_group>(result, remaining, scales);
    return result;
}

// The three words a composer starts from: hundreds, tens and units, each taken from its table.
struct group_words {
    text_view hundreds;
    text_view tens;
    text_view units;
};

// Splits a group (1 to 999) into its digits and takes each digit's word from its table.
group_words pick_group_words(int16_t group, const digit_words& hundreds, const digit_words& tens,
                             const digit_words& units);

// An irregular-word rule (the teens and the like): when the tens word is `tens_word` and the
// units word is units[i] for some i from 1 to `last`, the tens word becomes irregular[i] and
// the units word becomes empty.
void apply_irregular_rule(group_words& words, text_view tens_word, const digit_words& units,
                          int last, const digit_words& irregular);

// A tens rewrite (French "et", Italian elision): if the tens word is tens[j] for some j from
// `first` to `last`, it becomes replacement[j]; the units word stays.
void apply_tens_rule(group_words& words, const digit_words& tens, int first, int last,
                     const digit_words& replacement);

// Appends the hundreds word, followed by `joiner` when both it and a lower word are there.
void append_hundreds(const group_words& words, text_view joiner);

// Empties group_text and writes hundreds, tens and units, with `hundreds_joiner` after a
// hundreds word that something follows and `tens_joiner` between a tens and a units word.
void compose_joined(const group_words& words, text_view hundreds_joiner, text_view tens_joiner);
