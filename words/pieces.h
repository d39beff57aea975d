// Hosted builds write a number as a few fixed-size copies of pieces worked out while compiling,
// by the composers themselves: no loop over the bytes at run time. The DOS build has no room
// for the tables (30 to 50 KB a language and encoding) and composes every group as it comes.
#pragma once

#include <stdint.h>

#include "core/cp437.h"
#include "core/text.h"
#include "words/groups.h"

#if __STDC_HOSTED__

// `Count` pieces of text, each copied as `Width` bytes (its length and garbage after it).
template <int Count, int Width>
struct piece_table {
    static constexpr int width = Width;
    char text[Count][Width];
    uint8_t length[Count];
    uint8_t longest;
};

// The pieces of one language in one encoding (code page 437 or UTF-8). Each group's words are
// copied as GroupWidth bytes, the language's longest rounded up to whole 16-byte moves.
template <int GroupWidth>
struct language_pieces {
    piece_table<1000, GroupWidth> groups; // the composer's words for each group; 0 has none
    piece_table<8, 16> ones;              // [2q + continuing]: one-phrases of groups 1 and 2
    piece_table<8, 16> scales;            // [2q + continuing]: scale words of groups 1 and 2
    piece_table<6, 16> billions;          // [3 continuing + group]: the whole group 3, 0 to 2
};

// The most a translation writes, fixed-size copies included; a caller's buffer for the UTF-8
// form (words_utf8_room) and words_text hold this much.
template <int GroupWidth>
constexpr int pieces_reach(const language_pieces<GroupWidth>& p) {
    int upper = p.groups.longest + p.scales.longest;
    upper = p.ones.longest > upper ? p.ones.longest : upper;
    return p.billions.longest + 2 * upper + GroupWidth;
}

// Writes the byte `c` of code page 437 to `bytes`, in UTF-8 when `utf8`; returns its length.
constexpr int encode_byte(char c, bool utf8, char (&bytes)[3]) {
    if (utf8)
        return utf8_of_cp437(uint8_t(c), bytes);
    bytes[0] = c;
    return 1;
}

// The copy width of a composer's words: its longest group, rounded up to a multiple of 16.
template <composer compose>
constexpr int group_width(bool utf8) {
    int longest = 0;
    group_buffer words{};
    for (int16_t g = 1; g <= 999; ++g) {
        compose(g, words);
        int n = 0;
        for (int16_t k = 0; k < words.length; ++k) {
            char bytes[3];
            n += encode_byte(words.chars[k], utf8, bytes);
        }
        longest = n > longest ? n : longest;
    }
    return (longest + 15) / 16 * 16;
}

// Never defined as constexpr: reaching it while building a table stops the compile.
void piece_wider_than_its_table();

// Puts `text` into entry `i` of `table`, in UTF-8 when `utf8`, else as it is.
template <int Count, int Width>
constexpr void set_piece(piece_table<Count, Width>& table, int i, text_view text, bool utf8) {
    int n = 0;
    for (int16_t k = 0; k < text.length; ++k) {
        char bytes[3];
        int size = encode_byte(text.chars[k], utf8, bytes);
        for (int b = 0; b < size; ++b) {
            if (n >= Width)
                piece_wider_than_its_table();
            table.text[i][n++] = bytes[b];
        }
    }
    table.length[i] = uint8_t(n);
    if (n > table.longest)
        table.longest = uint8_t(n);
}

template <composer compose, int GroupWidth>
constexpr language_pieces<GroupWidth> build_pieces(const scale_table& scales, bool utf8) {
    language_pieces<GroupWidth> p{};
    group_buffer words{};
    for (int16_t g = 1; g <= 999; ++g) {
        compose(g, words);
        set_piece(p.groups, g, view_of(words), utf8);
    }
    for (int q = 1; q <= 2; ++q) {
        set_piece(p.ones, 2 * q, scales[q].one_closing, utf8);
        set_piece(p.ones, 2 * q + 1, scales[q].one_continuing, utf8);
        set_piece(p.scales, 2 * q, scales[q].scale_closing, utf8);
        set_piece(p.scales, 2 * q + 1, scales[q].scale_continuing, utf8);
    }
    for (int continuing = 0; continuing <= 1; ++continuing) {
        const scale_literals& top = scales[3];
        set_piece(p.billions, 3 * continuing + 1, continuing ? top.one_continuing : top.one_closing,
                  utf8);
        compose(2, words);
        append_text(words, continuing ? top.scale_continuing : top.scale_closing);
        set_piece(p.billions, 3 * continuing + 2, view_of(words), utf8);
    }
    return p;
}

// Copies entry `i` of `table` to `at` and returns the end of its text.
template <int Count, int Width>
inline char* put_piece(char* at, const piece_table<Count, Width>& table, uint32_t i) {
    __builtin_memcpy(at, table.text[i], Width);
    return at + table.length[i];
}

// Group q (1 thousands, 2 millions) of a value: nothing, a one-phrase, or words and scale.
template <int q, int GroupWidth>
inline char* put_upper_group(char* at, const language_pieces<GroupWidth>& p, uint32_t group,
                             bool continuing) {
    if (group == 0)
        return at;
    uint32_t form = 2 * q + (continuing ? 1 : 0);
    if (group == 1)
        return put_piece(at, p.ones, form);
    at = put_piece(at, p.groups, group);
    return put_piece(at, p.scales, form);
}

// Writes the words of `value` (0 to 2147483647) to `out`, which has room for pieces_reach(p)
// bytes, and returns their length. Negative values give no words.
template <int GroupWidth>
inline int16_t write_pieces(int32_t value, const language_pieces<GroupWidth>& p, char* out) {
    if (value < 0)
        return 0;
    // The value is cut in two halves of six digits first, and each half in two groups, so
    // that the divisions of the two halves are worked out side by side.
    uint32_t v = uint32_t(value);
    uint32_t high = v / 1000000, low = v % 1000000;
    uint32_t billions = high / 1000, millions = high % 1000;
    uint32_t thousands = low / 1000, units = low % 1000;
    bool below_billions = millions != 0 || low != 0;
    char* at = put_piece(out, p.billions, 3 * (below_billions ? 1 : 0) + billions);
    at = put_upper_group<2>(at, p, millions, low != 0);
    at = put_upper_group<1>(at, p, thousands, units != 0);
    at = put_piece(at, p.groups, units);
    return int16_t(at - out);
}

// Whether every piece is ASCII, so that the words are the same bytes in every encoding.
template <int GroupWidth>
constexpr bool pieces_ascii(const language_pieces<GroupWidth>& p) {
    auto ascii = [](const auto& table) {
        for (size_t i = 0; i < sizeof table.length; ++i)
            for (int k = 0; k < table.length[i]; ++k)
                if (uint8_t(table.text[i][k]) >= 0x80)
                    return false;
        return true;
    };
    return ascii(p.groups) && ascii(p.ones) && ascii(p.scales) && ascii(p.billions);
}

// A language's pieces in both encodings, worked out while compiling.
template <composer compose, const scale_table& scales>
struct translator_pieces {
    static constexpr auto cp437 = build_pieces<compose, group_width<compose>(false)>(scales, false);
    static constexpr auto utf8 = build_pieces<compose, group_width<compose>(true)>(scales, true);
    static constexpr bool ascii = pieces_ascii(cp437);
    static_assert(pieces_reach(cp437) <= words_text::capacity);
    static_assert(pieces_reach(utf8) <= words_utf8_room);
};

// The UTF-8 form of a hosted build, into a caller's buffer of words_utf8_room bytes.
template <composer compose, const scale_table& scales>
int16_t spell_words_utf8(int32_t value, char* out) {
    return write_pieces(value, translator_pieces<compose, scales>::utf8, out);
}

#endif

// A language's translator: from the pieces on a hosted build, composing on the DOS build.
template <composer compose, const scale_table& scales>
words_text spell_words(int32_t value) {
#if __STDC_HOSTED__
    words_text result;
    result.length = write_pieces(value, translator_pieces<compose, scales>::cp437, result.chars);
    result.chars[result.length] = 0;
    return result;
#else
    return spell_groups<compose>(value, scales, group_text);
#endif
}
