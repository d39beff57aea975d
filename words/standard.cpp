// The standard wording (see words/standard.h): each language is a table of its words, scale
// words and the composers of its group forms, read from ICU's rules; the tables of pieces are
// worked out from them while compiling, and one writer serves every language.
#include "words/standard.h"

#if __STDC_HOSTED__

#include "words/pieces.h"

namespace {

// The number of scales above the units: thousands, millions, billions, trillions and
// quadrillions (ICU's short-scale names in English).
constexpr int scale_count = 5;

// The words of a language, and which form of its groups stands where.
struct standard_rules {
    text_view zero;
    text_view minus;    // before the words of a negative number, blank included
    composer forms[3];  // the forms of a group's words, 1 to 999
    uint8_t units_form; // the last group's form
    uint8_t multiplier_form[scale_count + 1]; // [q]: the form of a group before scale q
    // [q]: a group of 1 with its scale word, the scale word after any other group, and the
    // joiner after either when lower groups follow.
    text_view one[scale_count + 1];
    text_view scale[scale_count + 1];
    text_view joiner[scale_count + 1];
};

constexpr void append_words(group_buffer& out, text_view text) {
    append_text(out, text);
}

// ---- English: %spellout-cardinal.

namespace english {

constexpr text_view small[20] = {
    "",         "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
};
constexpr text_view tens[10] = {
    "", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety",
};

constexpr void cardinal(int16_t group, group_buffer& out) {
    clear_text(out);
    int h = group / 100, r = group % 100;
    if (h != 0) {
        append_words(out, small[h]);
        append_words(out, " hundred");
        if (r != 0)
            append_words(out, " ");
    }
    if (r < 20) {
        append_words(out, small[r]);
    } else {
        append_words(out, tens[r / 10]);
        if (r % 10 != 0) {
            append_words(out, "-");
            append_words(out, small[r % 10]);
        }
    }
}

constexpr standard_rules rules = {
    "zero",
    "minus ",
    {cardinal},
    0,
    {0, 0, 0, 0, 0, 0},
    {"", "one thousand", "one million", "one billion", "one trillion", "one quadrillion"},
    {"", " thousand", " million", " billion", " trillion", " quadrillion"},
    {"", " ", " ", " ", " ", " "},
};

} // namespace english

// ---- Albanian: %spellout-cardinal-masculine, and the feminine before millions and above.

namespace albanian {

constexpr text_view units[10] = {
    "", "një", "dy", "tre", "katër", "pesë", "gjashtë", "shtatë", "tetë", "nëntë",
};
constexpr text_view tens[10] = {
    "",           "dhjetë",        "njëzet",       "tridhjetë",  "dyzet",
    "pesëdhjetë", "gjashtëdhjetë", "shtatëdhjetë", "tetëdhjetë", "nëntëdhjetë",
};

// The units word of the feminine differs only for 3; the teens are masculine in both.
constexpr text_view unit(int u, bool feminine) {
    return feminine && u == 3 ? text_view("tri") : units[u];
}

constexpr void group_words(int16_t group, bool feminine, group_buffer& out) {
    clear_text(out);
    int h = group / 100, r = group % 100;
    if (h != 0) {
        append_words(out, units[h]); // the hundreds are counted in the masculine
        append_words(out, "qind");
        if (r != 0)
            append_words(out, " e ");
    }
    if (r < 10) {
        append_words(out, unit(r, feminine));
    } else if (r == 10 || r >= 20) {
        append_words(out, tens[r / 10]);
        if (r % 10 != 0) {
            append_words(out, " e ");
            append_words(out, unit(r % 10, feminine));
        }
    } else {
        append_words(out, units[r - 10]);
        append_words(out, "mbëdhjetë");
    }
}

constexpr void masculine(int16_t group, group_buffer& out) {
    group_words(group, false, out);
}
constexpr void feminine(int16_t group, group_buffer& out) {
    group_words(group, true, out);
}

constexpr standard_rules rules = {
    "zero",
    "minus ",
    {masculine, feminine},
    0,
    {0, 0, 1, 1, 1, 1},
    {"", "një mijë", "një milion", "një miliar", "një bilion", "një biliar"},
    {"", " mijë", " milionë", " miliarë", " bilionë", " biliarë"},
    {"", " e ", " e ", " e ", " e ", " e "},
};

} // namespace albanian

// ---- French: %spellout-cardinal-masculine, and %%spellout-leading before the scale words
// (no plural "s" on "cent" and "quatre-vingt" there).

namespace french {

constexpr text_view small[20] = {
    "",         "un",     "deux",  "trois",    "quatre",   "cinq",     "six",
    "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",    "treize",
    "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf",
};
constexpr text_view tens[6] = {"", "", "vingt", "trente", "quarante", "cinquante"};

constexpr void below_hundred(int r, bool leading, group_buffer& out) {
    if (r < 20) {
        append_words(out, small[r]);
        return;
    }
    int rest = r % 10;
    if (r < 60) {
        append_words(out, tens[r / 10]);
    } else if (r < 80) {
        append_words(out, "soixante");
        rest = r - 60;
    } else {
        append_words(out, "quatre-vingt");
        rest = r - 80;
        if (rest == 0 && !leading)
            append_words(out, "s");
        if (rest != 0) {
            append_words(out, "-");
            append_words(out, small[rest]);
        }
        return;
    }
    if (rest == 1 || rest == 11) {
        append_words(out, "-et-");
        append_words(out, small[rest]);
    } else if (rest != 0) {
        append_words(out, "-");
        append_words(out, small[rest]);
    }
}

constexpr void group_words(int16_t group, bool leading, group_buffer& out) {
    clear_text(out);
    int h = group / 100, r = group % 100;
    if (h != 0) {
        if (h > 1) {
            append_words(out, small[h]);
            append_words(out, " ");
        }
        append_words(out, "cent");
        if (h > 1 && r == 0 && !leading)
            append_words(out, "s");
        if (r != 0)
            append_words(out, " ");
    }
    below_hundred(r, leading, out);
}

constexpr void masculine(int16_t group, group_buffer& out) {
    group_words(group, false, out);
}
constexpr void leading(int16_t group, group_buffer& out) {
    group_words(group, true, out);
}

constexpr standard_rules rules = {
    "zéro",
    "moins ",
    {masculine, leading},
    0,
    {0, 1, 1, 1, 1, 1},
    {"", "mille", "un million", "un milliard", "un billion", "un billiard"},
    {"", " mille", " millions", " milliards", " billions", " billiards"},
    {"", " ", " ", " ", " ", " "},
};

} // namespace french

// ---- Italian: %spellout-numbering for the last group, %%msc-no-final before "mila",
// %spellout-cardinal-masculine before the larger scale words. ICU's soft hyphens between the
// parts are left out.

namespace italian {

constexpr text_view small[20] = {
    "",         "uno",    "due",         "tre",      "quattro",
    "cinque",   "sei",    "sette",       "otto",     "nove",
    "dieci",    "undici", "dodici",      "tredici",  "quattordici",
    "quindici", "sedici", "diciassette", "diciotto", "diciannove",
};
constexpr text_view stems[10] = {
    "", "", "vent", "trent", "quarant", "cinquant", "sessant", "settant", "ottant", "novant",
};

enum form : uint8_t { numbering, masculine_form, no_final };

// A ten's stem and its units (%%msco-with-i, %%msc-with-a, %%msc-with-i-nofinal...): the
// vowel drops before "uno" and "otto", "tré" takes its accent but before "mila".
constexpr void tens_ending(int u, text_view vowel, form f, group_buffer& out) {
    if (u == 1) {
        append_words(out, f == numbering ? text_view("uno") : text_view("un"));
        return;
    }
    if (u != 8)
        append_words(out, vowel);
    if (u == 3)
        append_words(out, f == no_final ? text_view("tre") : text_view("tré"));
    else
        append_words(out, small[u]);
}

constexpr void below_hundred(int r, form f, group_buffer& out) {
    if (r < 20) {
        append_words(out, r == 1 && f != numbering ? text_view("un") : small[r]);
        return;
    }
    append_words(out, stems[r / 10]);
    tens_ending(r % 10, r < 30 ? text_view("i") : text_view("a"), f, out);
}

constexpr void group_words(int16_t group, form f, group_buffer& out) {
    clear_text(out);
    int h = group / 100, r = group % 100;
    if (h == 0) {
        below_hundred(r, f, out);
        return;
    }
    if (h > 1)
        append_words(out, small[h]);
    append_words(out, "cent");
    // %%msco-with-o: what follows "cent" takes the numbering's words, whatever the form.
    if (r == 3) {
        append_words(out, f == no_final ? text_view("otre") : text_view("otré"));
        return;
    }
    if (r != 8 && (r < 80 || r >= 90))
        append_words(out, "o");
    if (r != 0)
        below_hundred(r, numbering, out);
}

constexpr void numbering_words(int16_t group, group_buffer& out) {
    group_words(group, numbering, out);
}
constexpr void masculine(int16_t group, group_buffer& out) {
    group_words(group, masculine_form, out);
}
constexpr void before_mila(int16_t group, group_buffer& out) {
    group_words(group, no_final, out);
}

constexpr standard_rules rules = {
    "zero",
    "meno ",
    {numbering_words, masculine, before_mila},
    0,
    {0, 2, 1, 1, 1, 1},
    {"", "mille", "un milione", "un miliardo", "un bilione", "un biliardo"},
    {"", "mila", " milioni", " miliardi", " bilioni", " biliardi"},
    {"", "", " ", " ", " ", " "},
};

} // namespace italian

// ---- The pieces, worked out while compiling.

// How many forms `rules` has: the first ones of its table.
constexpr int form_count(const standard_rules& rules) {
    int n = 0;
    while (n < 3 && rules.forms[n] != nullptr)
        ++n;
    return n;
}

// Every form of a group is copied from one table, the words of the last group's form: its
// first GroupWidth bytes, of which a form keeps as many as it shares with them; what it has
// after those goes on in the piece after them (the scale word's, or for the last group a tail
// of its own). So the forms' differences ("deux cents" before nothing, "deux cent" before
// "mille") and the few groups longer than GroupWidth make neither a table of their own nor
// every copy wider. The tails are the distinct texts that go on; [0] is the empty one.
constexpr int tails_most = 64;
struct tail_list {
    group_buffer text[tails_most];
    int count;
    uint8_t of[3][1000];   // [f][g]: the tail of form f's words of group g
    uint8_t kept[3][1000]; // [f][g]: the bytes of the table's words that form f keeps
};

// The tails of `rules` with tables `width` bytes wide; count 0 when they do not fit the list
// or one is wider than a 16-byte move.
constexpr tail_list tails_past(const standard_rules& rules, int width) {
    tail_list tails{};
    tails.count = 1;
    group_buffer table{}, words{};
    for (int16_t g = 1; g <= 999; ++g) {
        rules.forms[rules.units_form](g, table);
        int shown = table.length < width ? table.length : width;
        for (int f = 0; f < form_count(rules); ++f) {
            rules.forms[f](g, words);
            int kept = 0;
            while (kept < shown && kept < words.length && words.chars[kept] == table.chars[kept])
                ++kept;
            text_view tail(words.chars + kept, int16_t(words.length - kept));
            int t = 0;
            while (t < tails.count && !text_equal(view_of(tails.text[t]), tail))
                ++t;
            if (tail.length > 16 || t == tails_most)
                return tail_list{};
            if (t == tails.count)
                append_text(tails.text[tails.count++], tail);
            tails.of[f][g] = uint8_t(t);
            tails.kept[f][g] = uint8_t(kept);
        }
    }
    return tails;
}

// The copy width of `rules`' groups: 32 bytes (one move where the processor has 32-byte
// moves), wider only when what goes past does not fit the list of tails.
template <const standard_rules& rules>
constexpr int standard_group_width() {
    int width = 32;
    while (tails_past(rules, width).count == 0) {
        width += 16;
        if (width > 128)
            piece_wider_than_its_table(); // the forms differ too much for one table
    }
    return width;
}

// `a`, `b` and `c`, as one piece.
constexpr group_buffer joined(text_view a, text_view b, text_view c) {
    group_buffer text{};
    append_text(text, a);
    append_text(text, b);
    append_text(text, c);
    return text;
}

// The width of the pieces after a group at a scale: a tail, the scale word and the joiner, or
// the one-phrase and the joiner.
constexpr int standard_scale_width(const standard_rules& rules, const tail_list& tails) {
    int widest = 0;
    for (int q = 1; q <= scale_count; ++q) {
        for (int t = 0; t < tails.count; ++t) {
            int n = tails.text[t].length + rules.scale[q].length + rules.joiner[q].length;
            widest = n > widest ? n : widest;
        }
        int one = rules.one[q].length + rules.joiner[q].length;
        widest = one > widest ? one : widest;
    }
    return (widest + 15) / 16 * 16;
}

template <int GroupWidth, int FormCount, int TailCount, int ScaleWidth>
struct standard_pieces {
    static constexpr int tail_count = TailCount;
    piece_table<1000, GroupWidth> words; // the last group's words of each group; 0 none
    piece_table<TailCount, 16> tails;    // what the forms have past them
    // [q][2 kind + continuing]: what follows a group's words at scale q, `continuing` 1 when
    // lower groups follow: nothing for a group of 0 (kind 0), the one-phrase for a group of 1
    // (kind 1, the group's words left out), tail t and the scale word after any other
    // (kind 2 + t).
    piece_table<2 * (2 + TailCount), ScaleWidth> scales[scale_count + 1];
    piece_table<3, 16> signs; // [0] zero, [1] minus, [2] nothing
    // [f][g]: the bytes of the table's words form f keeps before a scale word: none for a
    // group of 1, whose one-phrase stands for both (its words are copied and written over).
    uint8_t before_scale[FormCount][1000];
    // [f][g]: the row of scales[q] for form f's group g before a scale word, 2 kind; the call
    // adds `continuing`.
    uint8_t scale_piece[FormCount][1000];
    uint8_t units_tail[1000]; // [g]: the tail of the last group's words of group g
    uint8_t units_form;
    uint8_t multiplier_form[scale_count + 1];
};

template <int GroupWidth, int FormCount, int TailCount, int ScaleWidth>
constexpr standard_pieces<GroupWidth, FormCount, TailCount, ScaleWidth>
build_standard(const standard_rules& rules, const tail_list& tails) {
    standard_pieces<GroupWidth, FormCount, TailCount, ScaleWidth> p{};
    for (int t = 0; t < TailCount; ++t)
        set_piece(p.tails, t, view_of(tails.text[t]), false);
    group_buffer words{};
    for (int16_t g = 1; g <= 999; ++g) {
        rules.forms[rules.units_form](g, words);
        int shown = words.length < GroupWidth ? words.length : GroupWidth;
        set_piece(p.words, g, text_view(words.chars, int16_t(shown)), false);
        p.units_tail[g] = tails.of[rules.units_form][g];
        for (int f = 0; f < FormCount; ++f) {
            p.before_scale[f][g] = g == 1 ? 0 : tails.kept[f][g];
            p.scale_piece[f][g] = g == 1 ? 2 : uint8_t(2 * (2 + tails.of[f][g]));
        }
    }
    for (int q = 1; q <= scale_count; ++q) {
        for (int continuing = 0; continuing <= 1; ++continuing) {
            text_view joiner = continuing ? rules.joiner[q] : text_view();
            set_piece(p.scales[q], continuing, text_view(), false);
            set_piece(p.scales[q], 2 + continuing,
                      view_of(joined(rules.one[q], joiner, text_view())), false);
            for (int t = 0; t < TailCount; ++t)
                set_piece(p.scales[q], 2 * (2 + t) + continuing,
                          view_of(joined(view_of(tails.text[t]), rules.scale[q], joiner)), false);
        }
        p.multiplier_form[q] = rules.multiplier_form[q];
    }
    set_piece(p.signs, 0, rules.zero, false);
    set_piece(p.signs, 1, rules.minus, false);
    set_piece(p.signs, 2, text_view(), false);
    p.units_form = rules.units_form;
    return p;
}

// The most a number's words take, and the most the writer moves (its fixed-size copies).
template <int GroupWidth, int FormCount, int TailCount, int ScaleWidth>
constexpr int
standard_longest(const standard_pieces<GroupWidth, FormCount, TailCount, ScaleWidth>& p) {
    int longest = p.signs.length[1];
    for (int q = scale_count; q >= 1; --q) {
        int f = p.multiplier_form[q];
        int upper = p.scales[q].length[3];
        for (int g = 2; g <= 999; ++g) {
            int n = p.before_scale[f][g] + p.scales[q].length[p.scale_piece[f][g] + 1];
            upper = n > upper ? n : upper;
        }
        longest += upper;
    }
    int units = 0;
    for (int g = 1; g <= 999; ++g) {
        int n = p.words.length[g] + p.tails.length[p.units_tail[g]];
        units = n > units ? n : units;
    }
    return longest + units;
}
template <int GroupWidth, int FormCount, int TailCount, int ScaleWidth>
constexpr int
standard_reach(const standard_pieces<GroupWidth, FormCount, TailCount, ScaleWidth>& p) {
    return p.signs.width + scale_count * (GroupWidth + ScaleWidth) + GroupWidth + p.tails.width;
}

template <const standard_rules& rules>
struct standard_table {
    // Each worked out on its own: a compiler limits the steps of one constant's evaluation.
    static constexpr int group_width = standard_group_width<rules>();
    static constexpr tail_list tails = tails_past(rules, group_width);
    static constexpr auto pieces = build_standard<group_width, form_count(rules), tails.count,
                                                  standard_scale_width(rules, tails)>(rules, tails);
    static_assert(standard_longest(pieces) <= int(standard_words_longest));
    static_assert(standard_reach(pieces) <= int(standard_words_room));
};

// Copies entry `i` of `table` to `at` as whole 16- or 32-byte moves (32 where the processor
// has them).
template <int Count, int Width>
[[gnu::always_inline]] inline void copy_moves(char* at, const piece_table<Count, Width>& table,
                                              uint32_t i) {
    static_assert(Width % 16 == 0);
    using move = char __attribute__((vector_size(32), aligned(1), may_alias));
    const char* from = table.text[i];
    int k = 0;
    for (; k + 32 <= Width; k += 32)
        *reinterpret_cast<move*>(at + k) = *reinterpret_cast<const move*>(from + k);
    if (k < Width)
        __builtin_memcpy(at + k, from + k, 16);
}

// The same, returning the end of its text.
template <int Count, int Width>
[[gnu::always_inline]] inline char* put_moves(char* at, const piece_table<Count, Width>& table,
                                              uint32_t i) {
    copy_moves(at, table, i);
    return at + table.length[i];
}

// Group q (1 to 5) of a value: nothing, a one-phrase, or the group's words and scale word.
// Always the same two copies, some of them empty: groups of 0 and 1 among the others leave no
// branch to guess. `continuing` is 1 when lower groups follow, else 0.
template <int q, typename Pieces>
[[gnu::always_inline]] inline char* put_standard_group(char* at, const Pieces& p, uint32_t group,
                                                       uint32_t continuing) {
    int form = p.multiplier_form[q];
    copy_moves(at, p.words, group);
    at += p.before_scale[form][group];
    return put_moves(at, p.scales[q], p.scale_piece[form][group] + continuing);
}

// The last group, in the units form: its words and their tail.
template <typename Pieces>
[[gnu::always_inline]] inline char* put_units(char* at, const Pieces& p, uint32_t group) {
    at = put_moves(at, p.words, group); // the table's words are the units form's
    if constexpr (Pieces::tail_count > 1)
        at = put_moves(at, p.tails, p.units_tail[group]);
    return at;
}

// The three groups of a value below 10^9: the millions and thousands as above, then the units.
template <typename Pieces>
[[gnu::always_inline]] inline char* put_low_half(char* at, const Pieces& p, uint32_t low) {
    uint32_t g2 = low / 1000000, below = low - g2 * 1000000;
    uint32_t g1 = below / 1000, g0 = below - g1 * 1000;
    at = put_standard_group<2>(at, p, g2, uint32_t(below != 0));
    at = put_standard_group<1>(at, p, g1, uint32_t(g0 != 0));
    return put_units(at, p, g0);
}

template <const standard_rules& rules>
[[gnu::always_inline]] inline size_t write_standard(int64_t value, char* out) {
    const auto& p = standard_table<rules>::pieces;
    if (value == 0)
        return size_t(put_moves(out, p.signs, 0) - out);
    uint64_t sign = uint64_t(value >> 63); // all ones for a negative value
    // The minus words are always copied, and kept only for a negative value.
    copy_moves(out, p.signs, 1);
    char* at = out + (p.signs.length[1] & sign);
    uint64_t v = (uint64_t(value) ^ sign) - sign;
    // Two halves of nine digits, each cut in three groups with 32-bit divisions. The two top
    // groups are skipped below 10^12, as for most numbers in use.
    uint32_t high = uint32_t(v / 1000000000), low = uint32_t(v - uint64_t(high) * 1000000000);
    uint32_t g3 = high % 1000;
    uint32_t low_follows = uint32_t(low != 0);
    if (high >= 1000) {
        uint32_t g5 = high / 1000000, g4 = high / 1000 % 1000;
        at = put_standard_group<5>(at, p, g5, uint32_t(((high % 1000000) | low) != 0));
        at = put_standard_group<4>(at, p, g4, uint32_t((g3 | low) != 0));
    }
    at = put_standard_group<3>(at, p, g3, low_follows);
    return size_t(put_low_half(at, p, low) - out);
}

// One language's writer, built for any processor of the target and, on x86-64, once more for
// the ones with AVX2, whose moves are the 32-byte ones. GCC's clones are picked by the loader,
// once, before the first call (an ifunc): nothing is chosen or stored at run time here.
#if defined(__x86_64__)
#define STANDARD_WRITER [[gnu::target_clones("avx2", "default")]]
#else
#define STANDARD_WRITER
#endif

STANDARD_WRITER size_t write_albanian(int64_t value, char* out) {
    return write_standard<albanian::rules>(value, out);
}
STANDARD_WRITER size_t write_english(int64_t value, char* out) {
    return write_standard<english::rules>(value, out);
}
STANDARD_WRITER size_t write_french(int64_t value, char* out) {
    return write_standard<french::rules>(value, out);
}
STANDARD_WRITER size_t write_italian(int64_t value, char* out) {
    return write_standard<italian::rules>(value, out);
}

// In the order of standard_language.
constexpr standard_writer writers[4] = {write_albanian, write_english, write_french, write_italian};

} // namespace

size_t standard_words_unchecked(int64_t value, standard_language lang, char* out) {
    return writers[uint8_t(lang) & 3](value, out);
}

standard_writer standard_words_writer(standard_language lang) {
    return writers[uint8_t(lang) & 3];
}

size_t standard_words(int64_t value, standard_language lang, char* out, size_t room) {
    if (value < -standard_largest || value > standard_largest || uint8_t(lang) > 3) {
        if (room > 0)
            out[0] = 0;
        return 0;
    }
    if (room >= standard_words_room) {
        size_t n = standard_words_unchecked(value, lang, out);
        out[n] = 0;
        return n;
    }
    char words[standard_words_room];
    size_t n = standard_words_unchecked(value, lang, words);
    if (room > 0) {
        size_t kept = n < room - 1 ? n : room - 1;
        __builtin_memcpy(out, words, kept);
        out[kept] = 0;
    }
    return n;
}

#endif
