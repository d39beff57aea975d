// Compiles ICU's spell-out rules (rule-based number format rules, Unicode's data) into the
// constant tables that words/spellout.cpp evaluates, and writes them as C++:
//
//   compile_rules OUTPUT
//
// For every locale ICU lists for RuleBasedNumberFormat, the rule text (getRules(), which gives
// each rule with its base value, and each substitution with the rule set or pattern it uses),
// the locale's digits and separators, its plural rules, the default rule set and what ICU
// writes for INT64_MIN. Locales that spell alike share a speller; rule texts that are alike
// share their rule sets. Soft hyphens (U+00AD) are left out of every text.
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/rbnf.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "words/spellout_tables.h"

namespace {

using namespace spellout_tables;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string without_soft_hyphens(std::string text) {
    for (size_t at; (at = text.find("\xC2\xAD")) != std::string::npos;)
        text.erase(at, 2);
    return text;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ---- The tables as they are built: one pool of texts, the arrays of spellout_tables.h.

struct tables {
    std::string pool;
    std::map<std::string, uint32_t> pooled;
    std::vector<piece> pieces;
    std::vector<rule> rules;
    std::vector<divisor> divisors;
    std::vector<uint8_t> small_rules;
    std::vector<uint8_t> digit_ends;
    std::vector<rule_set> sets;
    std::vector<pattern> patterns;
    std::vector<plural_forms> forms;
    std::vector<plural_relation> relations;
    std::vector<plural_range> ranges;
    std::vector<plural_condition> conditions;
    std::vector<plural_rules> plurals;
    std::map<std::string, uint16_t> plural_index;
    std::vector<symbols> symbol_sets;
    std::map<std::vector<std::string>, uint16_t> symbol_index;
    std::vector<speller> spellers;
    std::vector<std::pair<std::string, locale_name>> names;

    text_ref text(const std::string& s) {
        if (s.size() > 0xFFFF)
            fail("a text too long for the tables");
        if (s.empty())
            return {0, 0};
        auto found = pooled.find(s);
        if (found != pooled.end())
            return {found->second, uint16_t(s.size())};
        // A text already in the pool as part of another is taken from there.
        size_t at = pool.find(s);
        if (at == std::string::npos) {
            at = pool.size();
            pool += s;
        }
        pooled[s] = uint32_t(at);
        return {uint32_t(at), uint16_t(s.size())};
    }

    uint8_t divisor_of(int64_t d) {
        for (size_t i = 0; i < divisors.size(); ++i)
            if (divisors[i].value == d)
                return uint8_t(i);
        if (divisors.size() == 255)
            fail("too many divisors");
        // Granlund and Montgomery: with l = ceil(log2 d), m = ceil(2^(63 + l) / d) fits in 64
        // bits and floor(n * m / 2^(63 + l)) = floor(n / d) for every n below 2^63.
        int l = 0;
        while ((unsigned __int128)1 << l < (unsigned __int128)d)
            ++l;
        unsigned __int128 two = (unsigned __int128)1 << (63 + l);
        auto m = uint64_t((two + uint64_t(d) - 1) / uint64_t(d));
        divisor v{d, m, uint8_t(l - 1)};
        if (d == 1)
            v = {1, 0, 0}; // magic 0: no division
        uint64_t top = uint64_t(INT64_MAX) / uint64_t(d) * uint64_t(d);
        for (uint64_t n : {uint64_t(0), uint64_t(1), uint64_t(d - 1), uint64_t(d), uint64_t(d + 1),
                           uint64_t(INT64_MAX), top, top - 1})
            if (d > 1 && uint64_t((unsigned __int128)n * m >> 64 >> v.shift) != n / uint64_t(d))
                fail("no fast division by " + std::to_string(d));
        divisors.push_back(v);
        return uint8_t(divisors.size() - 1);
    }

    // A run of `table` equal to `run`, added when there is none yet.
    template <typename T>
    static uint32_t shared_run(std::vector<T>& table, const std::vector<T>& run) {
        for (size_t at = 0; at + run.size() <= table.size(); at += run.size())
            if (std::equal(run.begin(), run.end(), table.begin() + at))
                return uint32_t(at);
        table.insert(table.end(), run.begin(), run.end());
        return uint32_t(table.size() - run.size());
    }

    uint32_t pattern_of(const std::string& text) {
        // #,##0 / #,##,##0 / 0 / #,##0.# / 0.0: grouping from the commas, zeros before and
        // after the point.
        pattern p{};
        size_t point = text.find('.');
        std::string whole = text.substr(0, point);
        std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
        for (char c : whole) {
            if (c == '0')
                ++p.min_integer;
            else if (c != '#' && c != ',')
                fail("an unknown number pattern: " + text);
        }
        size_t last = whole.rfind(',');
        if (last != std::string::npos) {
            p.grouping = uint8_t(whole.size() - last - 1);
            size_t before = whole.rfind(',', last - 1);
            p.grouping2 =
                before == std::string::npos || last == 0 ? p.grouping : uint8_t(last - before - 1);
        }
        for (char c : fraction) {
            if (c == '0')
                ++p.min_fraction;
            else if (c != '#')
                fail("an unknown number pattern: " + text);
            ++p.max_fraction;
        }
        for (size_t i = 0; i < patterns.size(); ++i)
            if (std::memcmp(&patterns[i], &p, sizeof p) == 0)
                return uint32_t(i);
        patterns.push_back(p);
        return uint32_t(patterns.size() - 1);
    }
};

// ---- Plural rules, as PluralRules::getRules() writes them:
//   "few: v  in 0..0 and i mod 10 in 2..4 and i mod 100 not in 12..14; one: ...; other: "

// CLDR's names of the plural categories, in the order of plural_category.
const char* const category_names[category_count] = {"zero", "one", "two", "few", "many", "other"};

plural_category category_of(const std::string& name) {
    for (int c = 0; c < category_count; ++c)
        if (name == category_names[c])
            return plural_category(c);
    fail("an unknown plural category: " + name);
}

// The parts of `text` between the separators (an empty last part left out).
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (is_space(c)) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

uint16_t compile_plural_rules(tables& t, const std::string& text) {
    auto known = t.plural_index.find(text);
    if (known != t.plural_index.end())
        return known->second;
    plural_rules result{uint16_t(t.conditions.size()), 0};
    for (const std::string& part : split(text, ';')) {
        size_t colon = part.find(':');
        if (colon == std::string::npos)
            continue;
        auto name = words_of(part.substr(0, colon));
        if (name.size() != 1)
            fail("a plural rule without a category: " + part);
        plural_category category = category_of(name[0]);
        auto words = words_of(part.substr(colon + 1));
        if (category == other)
            continue; // what no other condition takes
        plural_condition condition{category, uint16_t(t.relations.size()), 0};
        bool alternative = false;
        for (size_t w = 0; w < words.size();) {
            // operand [mod M] [not] (in|within|=|!=|is [not]) ranges
            std::string operand = words[w++];
            uint32_t modulus = 0;
            if (w < words.size() && (words[w] == "mod" || words[w] == "%")) {
                modulus = uint32_t(std::stoul(words[w + 1]));
                w += 2;
            }
            bool negated = false;
            if (words[w] == "not") {
                negated = true;
                ++w;
            }
            std::string op = words[w++];
            if (op == "is" && words[w] == "not") {
                negated = !negated;
                ++w;
            } else if (op == "!=") {
                negated = !negated;
            } else if (op != "in" && op != "within" && op != "=" && op != "is") {
                fail("an unknown plural relation: " + part);
            }
            // The ranges run to the next "and", "or" or the end.
            std::string list;
            while (w < words.size() && words[w] != "and" && words[w] != "or")
                list += words[w++];
            plural_relation relation{modulus, uint16_t(t.ranges.size()), 0, 0};
            if (negated)
                relation.flags |= relation_negated;
            if (alternative)
                relation.flags |= relation_or;
            bool holds_for_zero = false;
            for (const std::string& range : split(list, ',')) {
                size_t dots = range.find("..");
                uint32_t low = uint32_t(std::stoul(range.substr(0, dots)));
                uint32_t high =
                    dots == std::string::npos ? low : uint32_t(std::stoul(range.substr(dots + 2)));
                t.ranges.push_back({low, high});
                ++relation.ranges;
                holds_for_zero |= low == 0;
            }
            if (operand != "n" && operand != "i") {
                // v, w, f, t, e and c are 0 for a whole number written without exponent.
                if (operand.size() != 1 || std::strchr("vwftec", operand[0]) == nullptr)
                    fail("an unknown plural operand: " + operand);
                relation.flags |= (holds_for_zero != negated) ? relation_true : relation_false;
            }
            t.relations.push_back(relation);
            ++condition.relations;
            alternative = false;
            if (w < words.size()) {
                alternative = words[w] == "or";
                ++w;
            }
        }
        t.conditions.push_back(condition);
        ++result.conditions;
    }
    t.plurals.push_back(result);
    return t.plural_index[text] = uint16_t(t.plurals.size() - 1);
}

// ---- Rule texts.

struct parsed_sub {
    size_t pos;
    char token;
    std::string description; // between the token characters
};

// A rule text's sets, parsed first by name so that substitutions can name sets further on.
struct text_block {
    uint16_t first_set;
    std::map<std::string, uint16_t> set_of; // name with its % signs -> index into t.sets
    std::vector<std::string> public_names;
};

// Splits the rule text into its rule sets: (name, [rule descriptions]).
std::vector<std::pair<std::string, std::vector<std::string>>> split_sets(const std::string& text) {
    std::vector<std::pair<std::string, std::vector<std::string>>> sets;
    for (std::string description : split(text, ';')) {
        // ICU strips the white space before each rule.
        size_t first = 0;
        while (first < description.size() && is_space(description[first]))
            ++first;
        description.erase(0, first);
        if (description.empty())
            continue;
        if (description[0] == '%') {
            size_t colon = description.find(':');
            if (colon == std::string::npos)
                fail("a rule set name without a colon");
            sets.push_back({description.substr(0, colon), {}});
            size_t body = colon + 1;
            while (body < description.size() && is_space(description[body]))
                ++body;
            description = description.substr(body);
        }
        if (sets.empty())
            fail("a rule before the first rule set name");
        sets.back().second.push_back(description);
    }
    return sets;
}

const char* const token_prefixes[] = {"<<", "<%", "<#", "<0", ">>", ">%",
                                      ">#", ">0", "=%", "=#", "=0"};

// Takes the first substitution token out of `body` (ICU's own search), if there is one.
bool extract_substitution(std::string& body, parsed_sub& sub) {
    size_t start = std::string::npos;
    for (const char* prefix : token_prefixes) {
        size_t at = body.find(prefix);
        if (at != std::string::npos && at < start)
            start = at;
    }
    if (start == std::string::npos)
        return false;
    size_t end;
    if (body.compare(start, 3, ">>>") == 0) {
        end = start + 2;
    } else {
        char c = body[start];
        end = body.find(c, start + 1);
        if (c == '<' && end != std::string::npos && end + 1 < body.size() && body[end + 1] == c)
            ++end; // <%set<<
    }
    if (end == std::string::npos)
        return false;
    sub.pos = start;
    sub.token = body[start];
    std::string token = body.substr(start, end + 1 - start);
    sub.description = token.size() >= 2 ? token.substr(1, token.size() - 2) : "";
    body.erase(start, end + 1 - start);
    return true;
}

// The largest power of the radix within the base value (ICU's expected exponent).
int expected_exponent(int64_t base, int64_t radix) {
    if (base < 1)
        return 0;
    int e = 0;
    __int128 p = radix;
    while (p <= base) {
        ++e;
        p *= radix;
    }
    return e;
}

int64_t power(int64_t radix, int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= radix;
    return p;
}

// The rule ICU's search finds in `set` for 0 <= n: the last of a base within n, or the one
// before when that one rolls back; no_rule for none.
uint8_t rule_place(const tables& t, const rule_set& set, int64_t n) {
    int found = -1;
    for (int i = 0; i < set.rules; ++i)
        if (t.rules[set.first_rule + i].base <= n)
            found = i;
    if (found < 0)
        return no_rule;
    const rule& r = t.rules[set.first_rule + found];
    if (r.rolls_back && n % t.divisors[r.divisor].value == 0)
        --found;
    return found < 0 ? no_rule : uint8_t(found);
}

// The set's indexes: its rule for each small number, and where the bases of each length end.
void index_set(tables& t, rule_set& set) {
    if (set.rules >= no_rule)
        fail("a rule set of too many rules");
    for (int i = 1; i < set.rules; ++i)
        if (t.rules[set.first_rule + i].base == t.rules[set.first_rule + i - 1].base)
            fail("two rules of one base value");
    std::vector<uint8_t> small;
    for (int n = 0; n < small_numbers; ++n)
        small.push_back(rule_place(t, set, n));
    set.small = t.shared_run(t.small_rules, small);
    std::vector<uint8_t> ends;
    int64_t limit = 1; // 10^d: the first number of d + 1 digits
    for (int d = 0; d < 20; ++d) {
        uint8_t end = 0;
        while (end < set.rules && (d >= 19 || t.rules[set.first_rule + end].base < limit))
            ++end;
        ends.push_back(end);
        if (d < 18)
            limit *= 10;
    }
    set.ends = t.shared_run(t.digit_ends, ends);
}

void compile_text(tables& t, const std::string& text, text_block& block) {
    auto sets = split_sets(text);
    block.first_set = uint16_t(t.sets.size());
    for (size_t s = 0; s < sets.size(); ++s) {
        block.set_of[sets[s].first] = uint16_t(t.sets.size() + s);
        if (sets[s].first.compare(0, 2, "%%") != 0)
            block.public_names.push_back(sets[s].first);
    }
    t.sets.resize(t.sets.size() + sets.size());

    // A fraction rule (x.x, 0.x, x.0) whose >> names another set makes that set a fraction rule
    // set, whose rules whole numbers never reach: they are left out, and a whole number sent
    // to one is a compile error.
    std::set<std::string> fraction_sets;
    for (auto& [name, rules] : sets)
        for (auto& description : rules) {
            size_t colon = description.find(':');
            std::string descriptor = description.substr(0, colon);
            bool fraction =
                descriptor.size() == 3 &&
                ((descriptor[0] == 'x' && (descriptor[2] == 'x' || descriptor[2] == '0')) ||
                 (descriptor[0] == '0' && descriptor[2] == 'x'));
            if (!fraction)
                continue;
            std::string body = description.substr(colon + 1);
            parsed_sub sub;
            while (extract_substitution(body, sub))
                if (sub.token == '>' && !sub.description.empty() && sub.description[0] == '%' &&
                    sub.description != name)
                    fraction_sets.insert(sub.description);
        }

    for (size_t s = 0; s < sets.size(); ++s) {
        auto& [name, descriptions] = sets[s];
        rule_set& set = t.sets[block.first_set + s];
        set.name = t.text(name);
        set.first_rule = uint32_t(t.rules.size());
        set.rules = 0;
        set.negative = -1;
        bool fraction_set = fraction_sets.count(name) != 0;
        int64_t last_base = -1;
        int32_t predecessor = -1; // the last whole-number rule so far, for >>>
        for (auto& description : descriptions) {
            size_t colon = description.find(':');
            if (colon == std::string::npos)
                fail(name + ": a rule without a descriptor: " + description);
            std::string descriptor = description.substr(0, colon);
            size_t body_start = colon + 1;
            while (body_start < description.size() && is_space(description[body_start]))
                ++body_start;
            std::string body = description.substr(body_start);
            if (!body.empty() && body[0] == '\'')
                body.erase(0, 1);

            bool negative = descriptor == "-x";
            if (!negative &&
                !(descriptor[0] >= '0' && descriptor[0] <= '9' && descriptor.back() != 'x'))
                continue; // x.x, 0.x, x.0, Inf, NaN: not reached by whole numbers
            if (fraction_set)
                continue;
            int64_t base = 0, radix = 10;
            int carets = 0;
            if (!negative) {
                size_t at = 0;
                for (; at < descriptor.size() && descriptor[at] != '/' && descriptor[at] != '>';
                     ++at)
                    if (descriptor[at] >= '0' && descriptor[at] <= '9')
                        base = base * 10 + (descriptor[at] - '0');
                if (at < descriptor.size() && descriptor[at] == '/') {
                    radix = 0;
                    for (++at; at < descriptor.size() && descriptor[at] != '>'; ++at)
                        if (descriptor[at] >= '0' && descriptor[at] <= '9')
                            radix = radix * 10 + (descriptor[at] - '0');
                }
                for (; at < descriptor.size(); ++at)
                    if (descriptor[at] == '>')
                        ++carets;
                if (base < last_base)
                    fail(name + ": rules out of order");
                last_base = base;
            }
            int exponent = std::max(0, expected_exponent(base, radix) - carets);
            int64_t divisor = negative ? 1 : power(radix, exponent);

            // getRules() writes a rule of optional parts ([...]) as the two rules it stands for.
            if (body.find('[') != std::string::npos && body.find(']') != std::string::npos)
                fail(name + ": a rule with optional parts, which getRules() does not write: " +
                     description);
            parsed_sub subs[2];
            int sub_count = 0;
            while (sub_count < 2 && extract_substitution(body, subs[sub_count]))
                ++sub_count;
            // The plural part, if any, in what is left.
            size_t plural_start = body.find("$(");
            size_t plural_end = plural_start == std::string::npos ? std::string::npos
                                                                  : body.find(")$", plural_start);
            rule r{};
            r.base = base;
            r.divisor = t.divisor_of(divisor);
            r.first_piece = uint32_t(t.pieces.size());
            bool has_modulus = false;
            auto add_text = [&](const std::string& s) {
                std::string clean = without_soft_hyphens(s);
                if (clean.empty())
                    return;
                text_ref ref = t.text(clean);
                t.pieces.push_back(
                    {piece_kind::text, target_kind::rule_set, ref.length, ref.offset});
            };
            auto add_sub = [&](const parsed_sub& sub) {
                piece p{};
                if (sub.token == '<') {
                    if (negative)
                        fail(name + ": << in a negative-number rule");
                    p.kind = piece_kind::multiplier;
                } else if (sub.token == '>') {
                    p.kind = negative ? piece_kind::absolute : piece_kind::modulus;
                    has_modulus |= !negative;
                } else {
                    p.kind = piece_kind::same;
                }
                const std::string& d = sub.description;
                if (d.empty()) {
                    p.target = target_kind::rule_set;
                    p.value = block.set_of.at(name);
                } else if (d[0] == '%') {
                    auto found = block.set_of.find(d);
                    if (found == block.set_of.end())
                        fail(name + ": no rule set " + d);
                    if (fraction_sets.count(d))
                        fail(name + ": a whole number sent to the fraction rule set " + d);
                    p.target = target_kind::rule_set;
                    p.value = found->second;
                } else if (d[0] == '#' || d[0] == '0') {
                    p.target = target_kind::pattern;
                    p.value = t.pattern_of(d);
                } else if (d == ">") {
                    if (predecessor < 0)
                        fail(name + ": >>> in the first rule");
                    p.target = target_kind::rule;
                    p.value = uint32_t(predecessor);
                } else {
                    fail(name + ": an unknown substitution: " + d);
                }
                t.pieces.push_back(p);
            };
            auto add_plural = [&](const std::string& part) {
                // cardinal,one{...}few{...}other{...}
                size_t comma = part.find(',');
                if (comma == std::string::npos)
                    fail(name + ": a plural part without a type");
                std::string type = part.substr(0, comma);
                plural_forms f{};
                if (type.compare(0, 7, "ordinal") == 0)
                    f.ordinal = true;
                else if (type.compare(0, 8, "cardinal") != 0)
                    fail(name + ": an unknown plural type: " + type);
                for (auto& form : f.forms)
                    form = {no_text, 0};
                size_t at = comma + 1;
                while (at < part.size()) {
                    size_t open = part.find('{', at);
                    size_t close = part.find('}', open);
                    if (open == std::string::npos || close == std::string::npos)
                        fail(name + ": a plural form without braces: " + part);
                    std::string key = part.substr(at, open - at);
                    key.erase(std::remove_if(key.begin(), key.end(), is_space), key.end());
                    std::string form =
                        without_soft_hyphens(part.substr(open + 1, close - open - 1));
                    if (form.find('#') != std::string::npos || form.find('\'') != std::string::npos)
                        fail(name + ": a plural form with # or quotes: " + part);
                    f.forms[category_of(key)] = form.empty() ? text_ref{0, 0} : t.text(form);
                    at = close + 1;
                }
                if (f.forms[other].offset == no_text)
                    fail(name + ": a plural part without its other form");
                t.forms.push_back(f);
                t.pieces.push_back(
                    {piece_kind::plural, target_kind::rule_set, 0, uint32_t(t.forms.size() - 1)});
            };

            // The body in order: texts, substitutions at their places, the plural part.
            size_t cut = 0;
            int next_sub = 0;
            auto up_to = [&](size_t pos) {
                while (next_sub < sub_count && subs[next_sub].pos <= pos) {
                    add_text(body.substr(cut, subs[next_sub].pos - cut));
                    cut = subs[next_sub].pos;
                    add_sub(subs[next_sub]);
                    ++next_sub;
                }
                add_text(body.substr(cut, pos - cut));
                cut = pos;
            };
            if (plural_end != std::string::npos) {
                for (int i = 0; i < sub_count; ++i)
                    if (subs[i].pos > plural_start && subs[i].pos < plural_end + 2)
                        fail(name + ": a substitution inside a plural part");
                up_to(plural_start);
                add_plural(body.substr(plural_start + 2, plural_end - plural_start - 2));
                cut = plural_end + 2;
                // Substitutions after the plural part keep their places after it.
            }
            up_to(body.size());
            size_t count = t.pieces.size() - r.first_piece;
            if (count > 255)
                fail(name + ": a rule of too many pieces");
            r.pieces = uint8_t(count);
            r.rolls_back = has_modulus && base % divisor != 0;
            if (negative) {
                set.negative = int32_t(t.rules.size());
                t.rules.push_back(r);
                // The -x rule stands outside the set's list of whole-number rules.
                continue;
            }
            if (set.negative >= 0 && uint32_t(set.negative) >= set.first_rule && set.rules == 0 &&
                t.rules.size() - 1 == uint32_t(set.negative)) {
                // The set began with its -x rule: the whole-number rules start after it.
                set.first_rule = uint32_t(t.rules.size());
            }
            predecessor = int32_t(t.rules.size());
            t.rules.push_back(r);
            ++set.rules;
        }
        index_set(t, set);
    }
}

// A -x rule in the middle of a set would split its whole-number rules; getRules() writes it
// after them, which compile_text relies on.
void check_sets(const tables& t) {
    for (auto& set : t.sets)
        if (set.negative >= 0 && uint32_t(set.negative) < set.first_rule + set.rules &&
            uint32_t(set.negative) >= set.first_rule)
            fail("a -x rule among the whole-number rules");
}

// ---- Writing the tables.

std::string c_string(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += char(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}

std::string ref(text_ref r) {
    return "{" + std::to_string(r.offset) + "u, " + std::to_string(r.length) + "}";
}

void write_tables(const tables& t, FILE* out) {
    std::fprintf(
        out,
        "// Made by tools/rules_compiler from the spell-out rules of ICU %s (Unicode's data,\n"
        "// under the Unicode licence: see LICENSE). Do not edit: run\n"
        "// `cmake --build build/release --target spellout_tables` to make it again.\n"
        "// clang-format off\n"
        "#include \"words/spellout_tables.h\"\n\n"
        "#if __STDC_HOSTED__\n\n"
        "namespace spellout_tables {\n\n",
        U_ICU_VERSION);
    std::fprintf(out, "const char icu_version[] = \"%s\";\n\n", U_ICU_VERSION);
    std::fprintf(out, "const char pool[] =\n");
    for (size_t at = 0; at < t.pool.size(); at += 64) {
        size_t end = std::min(t.pool.size(), at + 64);
        // Never cut a character in two, so that the lines stay readable.
        while (end < t.pool.size() && (static_cast<unsigned char>(t.pool[end]) & 0xC0) == 0x80)
            ++end;
        std::fprintf(out, "    %s\n", c_string(t.pool.substr(at, end - at)).c_str());
        at = end - 64;
    }
    // Sixteen bytes more, so that the evaluator may copy any text sixteen bytes at a time.
    std::fprintf(out, "    \"\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\";\n\n");

    static const char* const piece_names[] = {"text",    "same",     "multiplier",
                                              "modulus", "absolute", "plural"};
    static const char* const target_names[] = {"rule_set", "pattern", "rule"};
    std::fprintf(out, "const piece pieces[] = {\n");
    for (auto& p : t.pieces)
        std::fprintf(out, "    {piece_kind::%s, target_kind::%s, %u, %uu},\n",
                     piece_names[int(p.kind)], target_names[int(p.target)], p.length, p.value);
    std::fprintf(out, "};\n\nconst rule rules[] = {\n");
    for (auto& r : t.rules)
        std::fprintf(out, "    {%lldll, %uu, %u, %u, %s},\n", (long long)r.base, r.first_piece,
                     r.pieces, r.divisor, r.rolls_back ? "true" : "false");
    std::fprintf(out, "};\n\nconst divisor divisors[] = {\n");
    for (auto& d : t.divisors)
        std::fprintf(out, "    {%lldll, %lluull, %u},\n", (long long)d.value,
                     (unsigned long long)d.magic, d.shift);
    std::fprintf(out, "};\n\nconst rule_set rule_sets[] = {\n");
    for (auto& s : t.sets)
        std::fprintf(out, "    {%s, %uu, %u, %d, %uu, %uu},\n", ref(s.name).c_str(), s.first_rule,
                     s.rules, s.negative, s.small, s.ends);
    for (const char* name : {"small_rules", "digit_ends"}) {
        auto& table = name[0] == 's' ? t.small_rules : t.digit_ends;
        std::fprintf(out, "};\n\nconst uint8_t %s[] = {\n", name);
        for (size_t i = 0; i < table.size(); i += 20) {
            std::fprintf(out, "   ");
            for (size_t j = i; j < i + 20 && j < table.size(); ++j)
                std::fprintf(out, " %u,", table[j]);
            std::fprintf(out, "\n");
        }
    }
    std::fprintf(out, "};\n\nconst pattern patterns[] = {\n");
    for (auto& p : t.patterns)
        std::fprintf(out, "    {%u, %u, %u, %u, %u},\n", p.min_integer, p.grouping, p.grouping2,
                     p.min_fraction, p.max_fraction);
    std::fprintf(out, "};\n\nconst plural_forms forms[] = {\n");
    for (auto& f : t.forms) {
        std::fprintf(out, "    {%s, {", f.ordinal ? "true" : "false");
        for (int c = 0; c < category_count; ++c)
            std::fprintf(out, "%s%s", c ? ", " : "",
                         f.forms[c].offset == no_text ? "{no_text, 0}" : ref(f.forms[c]).c_str());
        std::fprintf(out, "}},\n");
    }
    std::fprintf(out, "};\n\nconst plural_relation relations[] = {\n");
    for (auto& r : t.relations)
        std::fprintf(out, "    {%uu, %u, %u, %u},\n", r.modulus, r.first_range, r.ranges, r.flags);
    std::fprintf(out, "};\n\nconst plural_range ranges[] = {\n");
    for (auto& r : t.ranges)
        std::fprintf(out, "    {%uu, %uu},\n", r.low, r.high);
    std::fprintf(out, "};\n\nconst plural_condition conditions[] = {\n");
    for (auto& c : t.conditions)
        std::fprintf(out, "    {%s, %u, %u},\n", category_names[c.category], c.first_relation,
                     c.relations);
    std::fprintf(out, "};\n\nconst plural_rules plurals[] = {\n");
    for (auto& p : t.plurals)
        std::fprintf(out, "    {%u, %u},\n", p.first_condition, p.conditions);
    std::fprintf(out, "};\n\nconst symbols symbol_sets[] = {\n");
    for (auto& s : t.symbol_sets) {
        std::fprintf(out, "    {{");
        for (int d = 0; d < 10; ++d)
            std::fprintf(out, "%s%s", d ? ", " : "", ref(s.digits[d]).c_str());
        std::fprintf(out, "}, %s, %s, %s},\n", ref(s.grouping).c_str(), ref(s.decimal).c_str(),
                     ref(s.minus).c_str());
    }
    std::fprintf(out, "};\n\nconst speller spellers[] = {\n");
    for (auto& s : t.spellers)
        std::fprintf(out, "    {%u, %u, %u, %u, %u, %u, %s},\n", s.first_set, s.sets, s.default_set,
                     s.symbols, s.cardinal, s.ordinal, ref(s.int64_min).c_str());
    std::fprintf(out, "};\n\nconst locale_name locale_names[] = {\n");
    for (auto& [name, n] : t.names)
        std::fprintf(out, "    {%s, %u, %s}, // %s\n", ref(n.name).c_str(), n.speller,
                     n.listed ? "true" : "false", name.c_str());
    std::fprintf(out, "};\n\nconst uint16_t locale_name_count = %zu;\n\n", t.names.size());
    std::fprintf(out, "} // namespace spellout_tables\n\n#endif\n");
}

// ---- Locales.

struct locale_facts {
    std::string rules;
    std::string actual; // the locale whose rules these are
    std::string default_set;
    std::vector<std::string> symbols; // ten digits, grouping, decimal, minus
    std::string cardinal, ordinal;
    std::string int64_min;
    bool operator<(const locale_facts& o) const {
        return std::tie(rules, default_set, symbols, cardinal, ordinal, int64_min) <
               std::tie(o.rules, o.default_set, o.symbols, o.cardinal, o.ordinal, o.int64_min);
    }
};

bool facts_of(const icu::Locale& locale, locale_facts& facts) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, locale, status);
    if (U_FAILURE(status))
        return false;
    facts.rules = utf8(format.getRules());
    facts.actual = format.getLocale(ULOC_ACTUAL_LOCALE, status).getName();
    facts.default_set = utf8(format.getDefaultRuleSetName());
    icu::UnicodeString min;
    format.format(int64_t(INT64_MIN), min);
    facts.int64_min = without_soft_hyphens(utf8(min));
    icu::DecimalFormatSymbols symbols(locale, status);
    using S = icu::DecimalFormatSymbols;
    static const S::ENumberFormatSymbol digits[] = {
        S::kZeroDigitSymbol,  S::kOneDigitSymbol,  S::kTwoDigitSymbol, S::kThreeDigitSymbol,
        S::kFourDigitSymbol,  S::kFiveDigitSymbol, S::kSixDigitSymbol, S::kSevenDigitSymbol,
        S::kEightDigitSymbol, S::kNineDigitSymbol};
    facts.symbols.clear();
    for (auto d : digits)
        facts.symbols.push_back(utf8(symbols.getSymbol(d)));
    facts.symbols.push_back(utf8(symbols.getSymbol(S::kGroupingSeparatorSymbol)));
    facts.symbols.push_back(utf8(symbols.getSymbol(S::kDecimalSeparatorSymbol)));
    facts.symbols.push_back(utf8(symbols.getSymbol(S::kMinusSignSymbol)));
    std::unique_ptr<icu::PluralRules> cardinal(
        icu::PluralRules::forLocale(locale, UPLURAL_TYPE_CARDINAL, status));
    std::unique_ptr<icu::PluralRules> ordinal(
        icu::PluralRules::forLocale(locale, UPLURAL_TYPE_ORDINAL, status));
    if (U_FAILURE(status))
        fail(std::string("no plural rules for ") + locale.getName());
    facts.cardinal = utf8(cardinal->getRules());
    facts.ordinal = utf8(ordinal->getRules());
    return true;
}

// The names ICU takes beside those it lists: a locale without its script ("zh_TW" for
// "zh_Hant_TW"), and the old codes.
std::vector<std::string> other_names(const std::vector<std::string>& listed) {
    std::set<std::string> names;
    for (auto& name : listed) {
        auto first = name.find('_');
        if (first == std::string::npos)
            continue;
        auto second = name.find('_', first + 1);
        if (second != std::string::npos && second - first - 1 == 4)
            names.insert(name.substr(0, first) + name.substr(second));
    }
    for (const char* old : {"iw", "in", "ji", "no", "tl", "sh", "mo", "iw_IL", "in_ID", "no_NO",
                            "tl_PH", "zh_TW", "zh_HK", "zh_MO", "zh_SG", "zh_CN", "sr_RS", "sr_ME"})
        names.insert(old);
    return {names.begin(), names.end()};
}

// How words/spellout.cpp resolves a name it does not hold: ICU's fallback, the last part
// taken off until a held name is left.
std::string resolved(const std::map<std::string, uint16_t>& held, std::string name) {
    while (!held.count(name)) {
        auto cut = name.rfind('_');
        if (cut == std::string::npos)
            return "";
        name.erase(cut);
    }
    return name;
}

void compile(const char* output) {
    tables t;
    int32_t count = 0;
    const icu::Locale* available = icu::RuleBasedNumberFormat::getAvailableLocales(count);
    std::vector<std::pair<std::string, locale_facts>> locales;
    for (int32_t i = 0; i < count; ++i) {
        // Every listed locale spells, some with the default locale's rules.
        locale_facts facts;
        if (!facts_of(available[i], facts))
            fail(std::string("ICU lists but cannot open ") + available[i].getName());
        locales.push_back({available[i].getName(), facts});
    }

    std::map<std::string, text_block> blocks;
    std::map<locale_facts, uint16_t> speller_of;
    auto speller_for = [&](const locale_facts& facts) -> uint16_t {
        auto found = speller_of.find(facts);
        if (found != speller_of.end())
            return found->second;
        auto block = blocks.find(facts.rules);
        if (block == blocks.end()) {
            block = blocks.emplace(facts.rules, text_block{}).first;
            compile_text(t, facts.rules, block->second);
        }
        speller s{};
        s.first_set = block->second.first_set;
        s.sets = uint16_t(block->second.set_of.size());
        s.default_set = block->second.set_of.at(facts.default_set);
        auto symbols_found = t.symbol_index.find(facts.symbols);
        if (symbols_found == t.symbol_index.end()) {
            symbols sym{};
            for (int d = 0; d < 10; ++d)
                sym.digits[d] = t.text(facts.symbols[d]);
            sym.grouping = t.text(facts.symbols[10]);
            sym.decimal = t.text(facts.symbols[11]);
            sym.minus = t.text(facts.symbols[12]);
            t.symbol_sets.push_back(sym);
            symbols_found =
                t.symbol_index.emplace(facts.symbols, uint16_t(t.symbol_sets.size() - 1)).first;
        }
        s.symbols = symbols_found->second;
        s.cardinal = compile_plural_rules(t, facts.cardinal);
        s.ordinal = compile_plural_rules(t, facts.ordinal);
        s.int64_min = t.text(facts.int64_min);
        t.spellers.push_back(s);
        return speller_of[facts] = uint16_t(t.spellers.size() - 1);
    };

    std::map<std::string, uint16_t> held;
    std::vector<std::string> listed;
    for (auto& [name, facts] : locales) {
        uint16_t s = speller_for(facts);
        held[name] = s;
        listed.push_back(name);
        t.names.push_back({name, {t.text(name), s, false}});
    }
    // Each rule text is listed once, under the shortest name of a locale whose own rules they
    // are ("en", not "en_001" or "agq"; "pt_PT" for the rules pt_AO shares).
    // A text that no locale holds as its own (the root's, which az_Cyrl takes) is listed under
    // the shortest name that takes it.
    std::map<std::string, std::string> listed_as;
    for (bool own_only : {true, false}) {
        std::set<std::string> done;
        for (auto& [rules, best] : listed_as)
            done.insert(rules);
        for (auto& [name, facts] : locales) {
            if ((own_only && facts.actual != name) || done.count(facts.rules))
                continue;
            auto& best = listed_as[facts.rules];
            if (best.empty() || name.size() < best.size() ||
                (name.size() == best.size() && name < best))
                best = name;
        }
    }
    for (auto& [name, entry] : t.names)
        for (auto& [rules, best] : listed_as)
            if (best == name)
                entry.listed = true;
    // Other names ICU takes, where the fallback alone would find another speller.
    for (auto& name : other_names(listed)) {
        if (held.count(name))
            continue;
        // A name ICU does not know takes the default locale's rules, English.
        locale_facts facts;
        if (!facts_of(icu::Locale(name.c_str()), facts) ||
            (facts.actual.compare(0, 2, "en") == 0 && name.compare(0, 2, "en") != 0))
            continue;
        std::string fallback = resolved(held, name);
        uint16_t s = speller_for(facts);
        if (!fallback.empty() && held.at(fallback) == s)
            continue;
        held[name] = s;
        t.names.push_back({name, {t.text(name), s, false}});
    }
    std::sort(t.names.begin(), t.names.end(), [](auto& a, auto& b) { return a.first < b.first; });
    check_sets(t);

    FILE* out = std::fopen(output, "w");
    if (!out)
        fail(std::string("cannot write ") + output);
    write_tables(t, out);
    if (std::fclose(out) != 0)
        fail(std::string("cannot write ") + output);
    std::fprintf(stderr,
                 "compile_rules: %zu locale names, %zu spellers, %zu rule texts, %zu rule sets, "
                 "%zu rules, %zu pieces, %zu bytes of text\n",
                 t.names.size(), t.spellers.size(), blocks.size(), t.sets.size(), t.rules.size(),
                 t.pieces.size(), t.pool.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compile_rules OUTPUT\n");
        return 2;
    }
    try {
        compile(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "compile_rules: %s\n", e.what());
        return 1;
    }
    return 0;
}
