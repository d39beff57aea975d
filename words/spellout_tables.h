// The shapes of the spell-out tables: ICU's rule-based number format rules, compiled by
// tools/rules_compiler into constant arrays (words/spellout_tables.cpp, kept in the tree) that
// words/spellout.cpp evaluates. Every reference is an index into one of the arrays; texts are
// runs of one pool of UTF-8 bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace spellout_tables {

// A run of the text pool; `offset` is no_text for a text that is not there.
struct text_ref {
    uint32_t offset;
    uint16_t length;
};
constexpr uint32_t no_text = 0xFFFFFFFFu;

// What a piece of a rule's body does with the number the rule formats.
enum class piece_kind : uint8_t {
    text,       // writes its text
    same,       // == : the number itself
    multiplier, // << : the number divided by the rule's divisor
    modulus,    // >> : the remainder of that division
    absolute,   // >> of a negative-number rule: the number without its sign
    plural,     // $(cardinal,...)$: the form for the number divided by the rule's divisor
};

// Where a substitution sends its number.
enum class target_kind : uint8_t {
    rule_set, // formats it by a rule set (index into rule_sets)
    pattern,  // writes its digits by a number pattern (index into patterns)
    rule,     // >>> : formats it by one rule, the one before in its set (index into rules)
};

struct piece {
    piece_kind kind;
    target_kind target;
    uint16_t length; // text: bytes of the pool
    uint32_t value;  // text: offset in the pool; a substitution: its target; plural: its forms
};

struct rule {
    int64_t base;
    uint32_t first_piece;
    uint8_t pieces;
    uint8_t divisor; // index into divisors
    // Formatting a multiple of the divisor takes the rule before instead (ICU's rollback: the
    // rule has a >> substitution and a base that is no multiple of its divisor).
    bool rolls_back;
};

struct rule_set {
    text_ref name; // with its leading % or %%
    uint32_t first_rule;
    uint16_t rules;
    int32_t negative; // the -x rule (index into rules), or -1
    // The rule for each number below small_numbers, rollback done (index into small_rules:
    // small_numbers entries, each the rule's place in the set, or no_rule).
    uint32_t small;
    // For numbers of more digits: [d] is the place of the first rule of a base of more than d
    // digits (index into digit_ends: 20 entries).
    uint32_t ends;
};
constexpr int small_numbers = 128;
constexpr uint8_t no_rule = 0xFF;

// A divisor with what divides by it fast: for 0 <= n < 2^63, n / value is the high half of the
// 128-bit product n * magic, shifted right by `shift`; magic is 0 for 1.
struct divisor {
    int64_t value;
    uint64_t magic;
    uint8_t shift;
};

// The number patterns of =#,##0= substitutions, for whole numbers.
struct pattern {
    uint8_t min_integer;  // zeros before the decimal point
    uint8_t grouping;     // digits in the group nearest the point; 0: no grouping
    uint8_t grouping2;    // digits in each group after it
    uint8_t min_fraction; // zeros written after the decimal point
    uint8_t max_fraction; // 0: a value is taken down to a whole number before it is written
};

// The plural categories, in CLDR's order.
enum plural_category : uint8_t { zero, one, two, few, many, other, category_count };

// The forms of a $(cardinal,...)$ or $(ordinal,...)$ part; a missing form takes `other`.
struct plural_forms {
    bool ordinal;
    text_ref forms[category_count];
};

// A relation of a plural rule over a whole number n (CLDR's operands n and i; the fraction
// operands are all 0 for it): n % modulus (or n, for 0) in one of the ranges, or not in any.
struct plural_relation {
    uint32_t modulus;
    uint16_t first_range;
    uint8_t ranges;
    uint8_t flags;
};
constexpr uint8_t relation_negated = 1; // != or not in
constexpr uint8_t relation_or = 2;      // begins a new alternative: "or" before it
constexpr uint8_t relation_true = 4;    // about the fraction operands: always holds for n
constexpr uint8_t relation_false = 8;   // about the fraction operands: never holds for n

struct plural_range {
    uint32_t low, high;
};

// One category's condition: alternatives of relations that must all hold.
struct plural_condition {
    plural_category category;
    uint16_t first_relation;
    uint8_t relations;
};

// A locale's plural rules: the conditions in order; a number no condition takes is `other`.
struct plural_rules {
    uint16_t first_condition;
    uint8_t conditions;
};

// What a locale's numbers are written with.
struct symbols {
    text_ref digits[10];
    text_ref grouping;
    text_ref decimal;
    text_ref minus;
};

// One way ICU spells: a rule text, the locale's symbols and plural rules, and its defaults.
struct speller {
    uint16_t first_set; // the rule sets of its text
    uint16_t sets;
    uint16_t default_set; // index into rule_sets
    uint16_t symbols;
    uint16_t cardinal; // index into plurals
    uint16_t ordinal;
    text_ref int64_min; // ICU writes INT64_MIN as a plain number
};

// A locale name as ICU takes it, and its speller. Sorted by name.
struct locale_name {
    text_ref name;
    uint16_t speller;
    bool listed; // the name the rules are listed under: one for each rule text
};

} // namespace spellout_tables

// The tables themselves, in words/spellout_tables.cpp.
namespace spellout_tables {
extern const char pool[];
extern const piece pieces[];
extern const rule rules[];
extern const divisor divisors[];
extern const uint8_t small_rules[];
extern const uint8_t digit_ends[];
extern const rule_set rule_sets[];
extern const pattern patterns[];
extern const plural_forms forms[];
extern const plural_relation relations[];
extern const plural_range ranges[];
extern const plural_condition conditions[];
extern const plural_rules plurals[];
extern const symbols symbol_sets[];
extern const speller spellers[];
extern const locale_name locale_names[];
extern const uint16_t locale_name_count;
extern const char icu_version[];
} // namespace spellout_tables
