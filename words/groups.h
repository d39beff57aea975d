// The scheme every translator shares: digit groups from the top down, one-phrases and scale
// words, and the composer's pieces (one word per digit, rewrite rules, joining).
#pragma once

#include <stdint.h>

#include "core/text.h"
#include "words/words.h"

// The words of one group of three digits, with a scale word after them.
using group_buffer = fixed_text<128>;

#if !__STDC_HOSTED__
// The DOS build's scratch for the group being written: a composer empties it and fills it.
// Hosted builds keep no such buffer, so their translators may run in any number of threads.
extern group_buffer group_text;
#endif

// 10 to the power `exponent`, by repeated multiplication. Exact up to 10^22.
constexpr double power_of_ten(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i)
        power *= 10.0;
    return power;
}

// A word table: one text per digit, entry 0 the empty text.
using digit_words = text_view[10];

// The three words a composer starts from: hundreds, tens and units, each taken from its table.
struct group_words {
    text_view hundreds;
    text_view tens;
    text_view units;
};

// Splits a group (1 to 999) into its digits and takes each digit's word from its table.
constexpr group_words pick_group_words(int16_t group, const digit_words& hundreds,
                                       const digit_words& tens, const digit_words& units) {
    const digit_words* tables[3] = {&units, &tens, &hundreds};
    text_view picked[3];
    for (int k = 2; k >= 0; --k) {
        int16_t divisor = int16_t(power_of_ten(k));
        int16_t digit = int16_t(group / divisor);
        group = int16_t(group % divisor);
        picked[k] = (*tables[k])[digit];
    }
    return group_words{picked[2], picked[1], picked[0]};
}

// An irregular-word rule (the teens and the like): when the tens word is `tens_word` and the
// units word is units[i] for some i from 1 to `last`, the tens word becomes irregular[i] and
// the units word becomes empty.
constexpr void apply_irregular_rule(group_words& words, text_view tens_word,
                                    const digit_words& units, int last,
                                    const digit_words& irregular) {
    if (!text_equal(words.tens, tens_word))
        return;
    for (int i = 1; i <= last; ++i) {
        if (text_equal(words.units, units[i])) {
            words.tens = irregular[i];
            words.units = units[0];
            return;
        }
    }
}

// A tens rewrite (French "et", Italian elision): if the tens word is tens[j] for some j from
// `first` to `last`, it becomes replacement[j]; the units word stays.
constexpr void apply_tens_rule(group_words& words, const digit_words& tens, int first, int last,
                               const digit_words& replacement) {
    for (int j = first; j <= last; ++j) {
        if (text_equal(words.tens, tens[j])) {
            words.tens = replacement[j];
            return;
        }
    }
}

// Appends the hundreds word, followed by `joiner` when both it and a lower word are there.
constexpr void append_hundreds(group_buffer& out, const group_words& words, text_view joiner) {
    append_text(out, words.hundreds);
    if (!text_empty(words.hundreds) && (!text_empty(words.tens) || !text_empty(words.units)))
        append_text(out, joiner);
}

// Empties `out` and writes hundreds, tens and units, with `hundreds_joiner` after a hundreds
// word that something follows and `tens_joiner` between a tens and a units word.
constexpr void compose_joined(group_buffer& out, const group_words& words,
                              text_view hundreds_joiner, text_view tens_joiner) {
    clear_text(out);
    append_hundreds(out, words, hundreds_joiner);
    append_text(out, words.tens);
    if (!text_empty(words.tens) && !text_empty(words.units))
        append_text(out, tens_joiner);
    append_text(out, words.units);
}

// A language's composer: writes the words of `group` (1 to 999) into `out`. Each language
// defines one as constexpr, so that it can also run while compiling (see group_table).
using composer = void (*)(int16_t group, group_buffer& out);

// Runs a composer for a group outside 1 to 999 too: such a group has no words.
template <composer compose>
constexpr void compose_checked(int16_t group, group_buffer& out) {
    if (group < 1 || group > 999) {
        clear_text(out);
        return;
    }
    compose(group, out);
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

// Fixed-size copies of composed words move this many bytes at once; every group's words and
// scale word fit in it.
constexpr int16_t group_copy_width = 64;

// Writes group q (0 units, 1 thousands, 2 millions, 3 billions) of `remaining` and leaves the
// lower groups in it, composing the group's words in `scratch`. The divisor is 10 to the
// power 3q, worked out by the compiler.
template <int q, composer compose>
inline void spell_group(words_text& result, int32_t& remaining, const scale_table& scales,
                        group_buffer& scratch) {
    constexpr int32_t divisor = int32_t(power_of_ten(3 * q));
    int16_t group = int16_t(remaining / divisor);
    remaining = remaining % divisor;
    if (group == 0)
        return;
    if constexpr (q == 0) {
        compose(group, scratch);
    } else {
        const scale_literals& literals = scales[q];
        bool continuing = remaining != 0;
        if (group == 1) {
            append_text(result, continuing ? literals.one_continuing : literals.one_closing);
            return;
        }
        compose(group, scratch);
        append_text(scratch, continuing ? literals.scale_continuing : literals.scale_closing);
    }
    append_whole<group_copy_width>(result, scratch);
}

// Splits `value` into groups of three digits from the top down and writes each with the
// language's literals and composer, composing every group as it comes (see words/pieces.h for
// what hosted builds do instead), each in `scratch`. Negative values give the empty text.
template <composer compose>
words_text spell_groups(int32_t value, const scale_table& scales, group_buffer& scratch) {
    words_text result;
    clear_text(result);
    if (value < 0)
        return result;
    int32_t remaining = value;
    spell_group<3, compose>(result, remaining, scales, scratch);
    spell_group<2, compose>(result, remaining, scales, scratch);
    spell_group<1, compose>(result, remaining, scales, scratch);
    spell_group<0, compose>(result, remaining, scales, scratch);
    return result;
}
