// Albanian: everything is joined by "e" between blanks (një mijë e një).
#include "core/cp437.h"
#include "words/composers.h"
#include "words/pieces.h"

namespace {

// Spells a number in Albanian. The word tables and joiners feed the composer, which writes one
// group of three digits, and the scale table supplies the text after each upper group. Hosted
// builds run the composer while compiling and copy the finished pieces at run time; the DOS build
// runs it for each nonzero group.
constexpr digit_words hundreds = {
    "",
    "njëqind"_cp437,
    "dyqind"_cp437,
    "treqind"_cp437,
    "katërqind"_cp437,
    "pesëqind"_cp437,
    "gjashtëqind"_cp437,
    "shtatëqind"_cp437,
    "tetëqind"_cp437,
    "nëntëqind"_cp437,
};
constexpr digit_words tens = {
    "",
    "dhjetë"_cp437,
    "njëzet"_cp437,
    "tridhjetë"_cp437,
    "dyzet"_cp437,
    "pesëdhjetë"_cp437,
    "gjashtëdhjetë"_cp437,
    "shtatëdhjetë"_cp437,
    "tetëdhjetë"_cp437,
    "nëntëdhjetë"_cp437,
};
constexpr digit_words units = {
    "",           "një"_cp437,     "dy",           "tre",        "katër"_cp437,
    "pesë"_cp437, "gjashtë"_cp437, "shtatë"_cp437, "tetë"_cp437, "nëntë"_cp437,
};
constexpr digit_words teens = {
    "",
    "njëmbëdhjetë"_cp437,
    "dymbëdhjetë"_cp437,
    "trembëdhjetë"_cp437,
    "katërmbëdhjetë"_cp437,
    "pesëmbëdhjetë"_cp437,
    "gjashtëmbëdhjetë"_cp437,
    "shtatëmbëdhjetë"_cp437,
    "tetëmbëdhjetë"_cp437,
    "nëntëmbëdhjetë"_cp437,
};

constexpr text_view hundreds_joiner = " e ";
constexpr text_view tens_joiner = " e ";

// The one-forms replace the group's words, so they have no leading blank; the others are appended
// to them: 2001 gives "dy", " mijë e ", "një". In hosted builds each must fit 16 bytes in UTF-8,
// or the compile stops.
constexpr scale_table scales = {
    {},
    {"një mijë e "_cp437, "një mijë"_cp437, " mijë e "_cp437, " mijë"_cp437},
    {"një milion e "_cp437, "një milion"_cp437, " milionë e "_cp437, " milionë"_cp437},
    {"një miliard e "_cp437, "një miliard"_cp437, " miliardë e "_cp437, " miliardë"_cp437},
};

constexpr void compose(int16_t group, group_buffer& out) {
    group_words words = pick_group_words(group, hundreds, tens, units);
    // 15 is picked as "dhjetë" and "pesë"; this leaves "pesëmbëdhjetë" and an empty units word, so
    // no joiner follows.
    apply_irregular_rule(words, tens[1], units, 9, teens);
    compose_joined(out, words, hundreds_joiner, tens_joiner);
}

} // namespace

words_text albanian_words(int32_t value) {
    return spell_words<compose, scales>(value);
}

#if __STDC_HOSTED__
int16_t albanian_words_utf8(int32_t value, char* out) {
    return spell_words_utf8<compose, scales>(value, out);
}

// False, since "ë" lies above 0x7F in code page 437.
const bool albanian_words_ascii = translator_pieces<compose, scales>::ascii;

void albanian_group(int16_t group, group_buffer& out) {
    compose_checked<compose>(group, out);
}

words_text albanian_words_composed(int32_t value) {
    group_buffer scratch;
    return spell_groups<compose>(value, scales, scratch);
}
#endif
