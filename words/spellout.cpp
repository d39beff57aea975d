// The evaluator of the spell-out tables (see words/spellout.h): ICU's way of formatting a whole
// number by rules, step for step where its result depends on it.
//
// A rule set picks the rule of the largest base value within the number (or the one before,
// when the rule would write a needless zero: ICU's rollback); the rule writes its pieces in
// order: texts, the number's parts through other rule sets or number patterns, and plural
// forms chosen by the locale's plural rules.
#include "words/spellout.h"

#if __STDC_HOSTED__

#include "words/spellout_tables.h"

namespace {

using namespace spellout_tables;

// ICU stops a chain of rule sets deeper than this, and so does the evaluator.
constexpr int depth_limit = 64;

// The largest number a double holds exactly. ICU writes the digits of a number pattern from a
// double for numbers up to it, and from the whole number beyond it.
constexpr int64_t exact_in_double = (int64_t(1) << 53) - 1;

// Where the words go: the first `room` bytes land in `out`, the rest are only counted.
struct output {
    char* out;
    size_t room;
    size_t length;

    void append(const char* text, size_t n) {
        if (length < room && room - length >= 16 && n <= 16) {
            // Most pieces are short: one fixed copy (the bytes past n are overwritten next).
            __builtin_memcpy(out + length, text, 16);
        } else if (length < room) {
            __builtin_memcpy(out + length, text, room - length < n ? room - length : n);
        }
        length += n;
    }
    void append(text_ref text) { append(pool + text.offset, text.length); }
};

struct evaluator {
    const speller& who;
    output& out;

    void format(int64_t number, const rule_set& set, int depth);
    void apply(int64_t number, const rule& r, int depth);
    void write_from_double(int64_t number, piece_kind kind, int64_t divisor, const pattern& p);
    void write_pattern(uint64_t magnitude, bool negative, const pattern& p);
    plural_category category_of(int64_t number, const plural_rules& rules) const;
};

// n / d and n % d; fast for the numbers of every rule, which are not negative.
struct division {
    int64_t quotient, remainder;
};
division divide(int64_t n, const divisor& d) {
    int64_t q;
    if (d.magic == 0)
        q = n; // by 1
    else if (n >= 0)
        q = int64_t(uint64_t((unsigned __int128)uint64_t(n) * d.magic >> 64) >> d.shift);
    else
        q = n / d.value;
    return {q, n - q * d.value};
}

// The powers of ten that fit in 64 bits.
struct powers {
    uint64_t of_ten[20];
};
constexpr powers make_powers() {
    powers p{};
    p.of_ten[0] = 1;
    for (int i = 1; i < 20; ++i)
        p.of_ten[i] = p.of_ten[i - 1] * 10;
    return p;
}
constexpr powers ten = make_powers();

// The number of decimal digits of n > 0.
int digit_count(uint64_t n) {
    int guess = (64 - __builtin_clzll(n)) * 1233 >> 12; // log10 of 2 to the bits, near enough
    return guess + (n >= ten.of_ten[guess]);
}

// The rule of `set` for `number`, or nothing when none applies: ICU's search, the last rule of
// a base within the number, or the one before when that one would write a needless zero.
const rule* rule_for(int64_t number, const rule_set& set) {
    if (number < 0) {
        if (set.negative >= 0)
            return &rules[set.negative];
        number = -number;
    }
    const rule* first = &rules[set.first_rule];
    if (number < small_numbers) {
        uint8_t place = small_rules[set.small + size_t(number)];
        return place == no_rule ? nullptr : &first[place];
    }
    // The bases of as many digits as the number's, and the rules of fewer before them.
    int digits = digit_count(uint64_t(number));
    const uint8_t* ends = &digit_ends[set.ends];
    size_t lo = ends[digits - 1], hi = ends[digits];
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (first[mid].base <= number)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return nullptr;
    const rule* found = &first[lo - 1];
    if (found->rolls_back && divide(number, divisors[found->divisor]).remainder == 0) {
        if (lo == 1)
            return nullptr;
        found = &first[lo - 2];
    }
    return found;
}

void evaluator::format(int64_t number, const rule_set& set, int depth) {
    if (depth >= depth_limit)
        return;
    const rule* r = rule_for(number, set);
    if (r == nullptr)
        return;
    // Most rules a number ends in are a word alone ("nine"): written here at once.
    const piece& first = pieces[r->first_piece];
    if (r->pieces == 1 && first.kind == piece_kind::text)
        out.append(pool + first.value, first.length);
    else
        apply(number, *r, depth + 1);
}

void evaluator::apply(int64_t number, const rule& r, int depth) {
    // The quotient and remainder the pieces take: worked out once, when the first needs them.
    const divisor& by = divisors[r.divisor];
    division parts{0, 0};
    bool divided = false;
    auto split = [&] {
        if (!divided)
            parts = divide(number, by);
        divided = true;
        return parts;
    };
    const piece* p = &pieces[r.first_piece];
    for (const piece* end = p + r.pieces; p != end; ++p) {
        if (p->kind == piece_kind::text) {
            out.append(pool + p->value, p->length);
            continue;
        }
        if (p->kind == piece_kind::plural) {
            const plural_forms& f = forms[p->value];
            // ICU chooses the form for the quotient cut to 32 bits.
            auto quotient = int32_t(uint32_t(uint64_t(split().quotient)));
            plural_category c =
                category_of(quotient, plurals[f.ordinal ? who.ordinal : who.cardinal]);
            out.append(f.forms[c].offset != no_text ? f.forms[c] : f.forms[other]);
            continue;
        }
        int64_t value = number;
        if (p->kind == piece_kind::multiplier)
            value = split().quotient;
        else if (p->kind == piece_kind::modulus)
            value = split().remainder;
        else if (p->kind == piece_kind::absolute && number < 0)
            value = -number;
        switch (p->target) {
        case target_kind::rule_set:
            format(value, rule_sets[p->value], depth);
            break;
        case target_kind::rule: // >>>: the rule before, whatever the remainder
            apply(value, rules[p->value], depth);
            break;
        case target_kind::pattern:
            if (number <= exact_in_double)
                write_from_double(number, p->kind, by.value, patterns[p->value]);
            else
                write_pattern(uint64_t(value), false, patterns[p->value]);
            break;
        }
    }
}

// The digits ICU keeps of a whole number held in a double: all of them up to 2^53; beyond,
// the fewest that read back as the same double (the nearer if two do), then zeros.
uint64_t shortest_digits(uint64_t magnitude) {
    if (magnitude <= uint64_t(exact_in_double))
        return magnitude;
    double target = double(magnitude);
    uint64_t step = 1;
    int count = 0;
    for (uint64_t m = magnitude; m >= 10; m /= 10) {
        step *= 10;
        ++count;
    }
    for (; count > 0; --count, step /= 10) {
        uint64_t low = magnitude / step * step, high = low + step;
        bool low_reads = double(low) == target, high_reads = double(high) == target;
        if (low_reads && (!high_reads || magnitude - low <= high - magnitude))
            return low;
        if (high_reads)
            return high;
    }
    return magnitude;
}

// ICU's way with a number pattern up to the largest exact double: the part is worked out in
// doubles (a negative quotient taken down, not toward zero; a negative remainder of 0 is -0),
// and a large negative number is first rounded to a double.
void evaluator::write_from_double(int64_t number, piece_kind kind, int64_t divisor,
                                  const pattern& p) {
    double x = double(number);
    double v = x;
    bool negative_zero = false;
    if (kind == piece_kind::multiplier) {
        v = x / double(divisor);
        if (p.max_fraction == 0) { // taken down to a whole number
            auto whole = int64_t(v);
            if (double(whole) > v)
                --whole;
            v = double(whole);
        }
    } else if (kind == piece_kind::modulus) {
        auto whole = int64_t(x); // x is whole: fmod is the integer remainder
        v = double(whole % divisor);
        negative_zero = x < 0 && v == 0;
    } else if (kind == piece_kind::absolute && x < 0) {
        v = -x;
    }
    bool negative = v < 0 || negative_zero;
    uint64_t magnitude = v < 0 ? uint64_t(-v) : uint64_t(v);
    write_pattern(shortest_digits(magnitude), negative, p);
}

void evaluator::write_pattern(uint64_t magnitude, bool negative, const pattern& p) {
    const symbols& sym = symbol_sets[who.symbols];
    if (negative)
        out.append(sym.minus);
    uint8_t digits[20];
    int count = 0;
    do {
        digits[count++] = uint8_t(magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count < p.min_integer)
        digits[count++] = 0;
    // Digit d (counted from the units, from 0) has a separator after it when it ends a group.
    for (int d = count - 1; d >= 0; --d) {
        out.append(sym.digits[digits[d]]);
        if (p.grouping != 0 && d >= p.grouping && (d - p.grouping) % p.grouping2 == 0)
            out.append(sym.grouping);
    }
    if (p.min_fraction != 0) {
        out.append(sym.decimal);
        for (int i = 0; i < p.min_fraction; ++i)
            out.append(sym.digits[0]);
    }
}

plural_category evaluator::category_of(int64_t number, const plural_rules& rules) const {
    uint64_t n = number < 0 ? uint64_t(-number) : uint64_t(number);
    const plural_condition* c = &conditions[rules.first_condition];
    for (const plural_condition* end = c + rules.conditions; c != end; ++c) {
        bool any = false, all = true;
        const plural_relation* r = &relations[c->first_relation];
        for (const plural_relation* last = r + c->relations; r != last; ++r) {
            if (r->flags & relation_or) {
                any |= all;
                all = true;
            }
            bool holds;
            if (r->flags & relation_true) {
                holds = true;
            } else if (r->flags & relation_false) {
                holds = false;
            } else {
                uint64_t v = r->modulus ? n % r->modulus : n;
                holds = false;
                for (const plural_range *g = &ranges[r->first_range], *g_end = g + r->ranges;
                     g != g_end; ++g)
                    holds |= v >= g->low && v <= g->high;
                holds = holds != ((r->flags & relation_negated) != 0);
            }
            all = all && holds;
        }
        if (any || all)
            return c->category;
    }
    return other;
}

// The length of a name's part that starts at `at`: up to the next _ or -.
size_t part_length(const char* name, size_t length, size_t at) {
    size_t end = at;
    while (end < length && name[end] != '_' && name[end] != '-')
        ++end;
    return end - at;
}

constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
constexpr char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// -1, 0 or 1 as the name `a` sorts before, with or after the pool's text `b`, bytewise.
int compare(const char* a, size_t a_length, text_ref b) {
    const char* chars = pool + b.offset;
    size_t n = a_length < b.length ? a_length : b.length;
    for (size_t i = 0; i < n; ++i)
        if (a[i] != chars[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(chars[i]) ? -1 : 1;
    return a_length < b.length ? -1 : a_length > b.length ? 1 : 0;
}

int find_name(const char* name, size_t length) {
    size_t lo = 0, hi = locale_name_count;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int order = compare(name, length, locale_names[mid].name);
        if (order == 0)
            return locale_names[mid].speller;
        if (order < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return -1;
}

bool is_public(const rule_set& set) {
    return !(set.name.length >= 2 && pool[set.name.offset + 1] == '%');
}

} // namespace

int spellout_speller(const char* name, size_t length) {
    // ICU's form: the language in lower case, a script of four letters in title case, the
    // region and any variant in upper case, joined by _. Names of more are no locale.
    constexpr size_t longest = 64;
    if (length == 0 || length > longest)
        return -1;
    char canonical[longest];
    size_t at = 0;
    for (size_t part = 0; at < length; ++part) {
        size_t n = part_length(name, length, at);
        if (n == 0)
            return -1;
        for (size_t i = 0; i < n; ++i) {
            char c = name[at + i];
            bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && !(c >= '0' && c <= '9'))
                return -1;
            canonical[at + i] = part == 0 ? lower(c) : n == 4 && i > 0 ? lower(c) : upper(c);
        }
        if (part > 0 && n == 1)
            return -1; // an extension (-u-nu-latn) would change what ICU writes
        at += n;
        if (at < length) {
            canonical[at] = '_';
            if (++at == length)
                return -1;
        }
    }
    // ICU's fallback: the last part taken off until a name it holds is left.
    for (size_t n = length;;) {
        int found = find_name(canonical, n);
        if (found >= 0)
            return found;
        while (n > 0 && canonical[n - 1] != '_')
            --n;
        if (n == 0)
            return -1;
        --n;
    }
}

int spellout_rule_set(int speller, const char* name, size_t length) {
    const spellout_tables::speller& s = spellers[speller];
    if (length > 0 && name[0] == '%') {
        ++name;
        --length;
    }
    for (int i = s.first_set; i < s.first_set + s.sets; ++i) {
        text_ref set_name = rule_sets[i].name;
        if (is_public(rule_sets[i]) &&
            compare(name, length, {set_name.offset + 1, uint16_t(set_name.length - 1)}) == 0)
            return i;
    }
    return -1;
}

int spellout_default_rule_set(int speller) {
    return spellers[speller].default_set;
}

size_t spellout_format(int64_t value, int speller, int rule_set, char* out, size_t room) {
    output words{out, room, 0};
    const spellout_tables::speller& who = spellers[speller];
    if (value == INT64_MIN)
        words.append(who.int64_min); // ICU writes it as a plain number
    else
        evaluator{who, words}.format(value, rule_sets[rule_set], 0);
    if (room == 0)
        return words.length;
    size_t end = words.length < room ? words.length : room - 1;
    // Cut at the end of a whole character.
    if (words.length >= room)
        while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80)
            --end;
    out[end] = 0;
    return words.length;
}

size_t spellout_locale_count() {
    size_t count = 0;
    for (size_t i = 0; i < locale_name_count; ++i)
        count += locale_names[i].listed;
    return count;
}

spellout_name spellout_locale(size_t index) {
    for (size_t i = 0; i < locale_name_count; ++i)
        if (locale_names[i].listed && index-- == 0)
            return {pool + locale_names[i].name.offset, locale_names[i].name.length};
    return {"", 0};
}

size_t spellout_rule_set_count(int speller) {
    const spellout_tables::speller& s = spellers[speller];
    size_t count = 0;
    for (int i = s.first_set; i < s.first_set + s.sets; ++i)
        count += is_public(rule_sets[i]);
    return count;
}

spellout_name spellout_rule_set_name(int speller, size_t index) {
    const spellout_tables::speller& s = spellers[speller];
    for (int i = s.first_set; i < s.first_set + s.sets; ++i)
        if (is_public(rule_sets[i]) && index-- == 0)
            return {pool + rule_sets[i].name.offset + 1, size_t(rule_sets[i].name.length - 1)};
    return {"", 0};
}

#endif
