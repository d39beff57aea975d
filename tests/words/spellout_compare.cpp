// The spell-out tables against ICU's own RuleBasedNumberFormat, locale by locale and rule set
// by rule set, on every core.
//
//   spellout_compare [--sample | --full] [--values=N] [--seed=N] [--jobs=N] [LOCALE]...
//
// --sample (the test's): every locale name the tables hold, every public rule set of each, on
// the edges (0 to 120, each power of ten and its neighbours, each digit times each power of
// ten and its neighbours, INT64_MIN and INT64_MAX and theirs, all with both signs) and 200
// random values of every length and sign. --full: each way of spelling (a locale name for
// each), every public rule set, the edges and N random values (1,000,000 unless --values
// says). Also compared: the names of the public rule sets and the default one. LOCALE: only
// those names. Prints the values compared and the differences (the first few shown); the
// status is 0 when there are none.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "testing/splitmix.h"
#include "words/spellout.h"
#include "words/spellout_tables.h"

namespace {

// Random values of the comparison, each piece of work seeded on its own so that runs repeat.
struct random_values : splitmix {
    // A value of 1 to 19 digits, each group of three zero an eighth of the time, either sign.
    int64_t value() {
        uint64_t bits = next();
        int digits = int(bits % 19) + 1;
        bool negative = (bits >> 8) & 1;
        uint64_t v = next(), limit = 1;
        for (int d = 0; d < digits; ++d)
            limit *= 10;
        v %= limit;
        uint64_t scale = 1;
        for (int d = 0; d < digits; d += 3, scale *= 1000)
            if (next() % 8 == 0)
                v -= (v / scale % 1000) * scale;
        if (v > uint64_t(INT64_MAX))
            v = uint64_t(INT64_MAX) - next() % 1000;
        return negative ? -int64_t(v) : int64_t(v);
    }
};

std::vector<int64_t> edge_values() {
    std::set<int64_t> values;
    auto add = [&](int64_t v) {
        for (int64_t d = -1; d <= 1; ++d) {
            if ((v == INT64_MAX && d > 0) || (v == INT64_MIN && d < 0))
                continue;
            int64_t w = v + d;
            values.insert(w);
            if (w != INT64_MIN)
                values.insert(-w);
        }
    };
    for (int64_t v = 0; v <= 120; ++v)
        add(v);
    int64_t power = 1;
    for (int e = 0; e <= 18; ++e) {
        for (int64_t digit = 1; digit <= 9; ++digit)
            if (e < 18 || digit <= 9)
                add(digit * power);
        if (e < 18)
            power *= 10;
    }
    add(INT64_MAX);
    add(INT64_MIN);
    return {values.begin(), values.end()};
}

struct tally {
    std::atomic<uint64_t> compared{0}, differences{0};
    std::mutex shown_lock;
    int shown = 0;

    void differ(const std::string& what) {
        differences++;
        std::lock_guard<std::mutex> hold(shown_lock);
        if (shown++ < 30)
            fprintf(stderr, "%s\n", what.c_str());
    }
};

std::string utf8_without_soft_hyphens(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    for (size_t at; (at = out.find("\xC2\xAD")) != std::string::npos;)
        out.erase(at, 2);
    return out;
}

// Compares one locale name: its rule sets' names, the default, then the values.
void compare_locale(const std::string& name, const std::vector<int64_t>& edges, uint64_t randoms,
                    uint64_t seed, tally& t) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat icu(icu::URBNF_SPELLOUT, icu::Locale(name.c_str()), status);
    if (U_FAILURE(status)) {
        t.differ(name + ": ICU cannot open it: " + u_errorName(status));
        return;
    }
    int speller = spellout_speller(name.data(), name.size());
    if (speller < 0) {
        t.differ(name + ": no speller");
        return;
    }
    std::vector<std::string> icu_sets;
    for (int32_t i = 0; i < icu.getNumberOfRuleSetNames(); ++i)
        icu_sets.push_back(utf8_without_soft_hyphens(icu.getRuleSetName(i)));
    std::vector<std::string> our_sets;
    for (size_t i = 0; i < spellout_rule_set_count(speller); ++i) {
        spellout_name n = spellout_rule_set_name(speller, i);
        std::string set_name = "%";
        set_name.append(n.chars, n.length);
        our_sets.push_back(set_name);
    }
    if (std::set<std::string>(icu_sets.begin(), icu_sets.end()) !=
        std::set<std::string>(our_sets.begin(), our_sets.end()))
        t.differ(name + ": the rule sets differ");
    std::string icu_default = utf8_without_soft_hyphens(icu.getDefaultRuleSetName());
    if (spellout_default_rule_set(speller) !=
        spellout_rule_set(speller, icu_default.data(), icu_default.size()))
        t.differ(name + ": the default rule set differs");

    icu::UnicodeString text;
    icu::FieldPosition position;
    char ours[2048];
    uint64_t count = 0;
    for (auto& set_name : icu_sets) {
        int set = spellout_rule_set(speller, set_name.data(), set_name.size());
        if (set < 0)
            continue;
        icu::UnicodeString icu_name = icu::UnicodeString::fromUTF8(set_name);
        random_values r{seed ^ std::hash<std::string>{}(name + set_name)};
        auto check = [&](int64_t v) {
            ++count;
            text.remove();
            UErrorCode format_status = U_ZERO_ERROR;
            icu.format(v, icu_name, text, position, format_status);
            std::string expected = utf8_without_soft_hyphens(text);
            size_t n = spellout_format(v, speller, set, ours, sizeof ours);
            if (U_FAILURE(format_status) || n != expected.size() ||
                memcmp(ours, expected.data(), n) != 0)
                t.differ(
                    name + " " + set_name + " " + std::to_string(v) + ": ICU '" + expected + "'" +
                    (U_FAILURE(format_status) ? std::string(" (") + u_errorName(format_status) + ")"
                                              : "") +
                    ", ours '" + std::string(ours, n < sizeof ours ? n : sizeof ours - 1) + "'");
        };
        for (int64_t v : edges)
            check(v);
        for (uint64_t i = 0; i < randoms; ++i)
            check(r.value());
    }
    t.compared += count;
}

} // namespace

int main(int argc, char** argv) {
    bool full = false;
    uint64_t values = 1000000, seed = 0x243F6A8885A308D3u;
    unsigned jobs = std::thread::hardware_concurrency();
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--full") == 0)
            full = true;
        else if (strcmp(argv[i], "--sample") == 0)
            full = false;
        else if (strncmp(argv[i], "--values=", 9) == 0)
            values = strtoull(argv[i] + 9, nullptr, 10);
        else if (strncmp(argv[i], "--seed=", 7) == 0)
            seed = strtoull(argv[i] + 7, nullptr, 0);
        else if (strncmp(argv[i], "--jobs=", 7) == 0)
            jobs = unsigned(atoi(argv[i] + 7));
        else if (argv[i][0] == '-') {
            fprintf(stderr, "usage: spellout_compare [--sample | --full] [--values=N] [--seed=N] "
                            "[--jobs=N] [LOCALE]...\n");
            return 2;
        } else
            only.push_back(argv[i]);
    }
    if (jobs == 0)
        jobs = 1;
    // Another ICU has other rules: the tables are compared with the ICU they were made from.
    if (strcmp(U_ICU_VERSION, spellout_tables::icu_version) != 0) {
        printf("spellout_compare: skipped: the tables are ICU %s's rules, this is ICU %s\n",
               spellout_tables::icu_version, U_ICU_VERSION);
        return 77;
    }

    // The sample takes every name; the full comparison one name for each speller.
    using namespace spellout_tables;
    std::vector<std::string> names;
    std::set<int> spellers_seen;
    for (uint16_t i = 0; i < locale_name_count; ++i) {
        std::string name(pool + locale_names[i].name.offset, locale_names[i].name.length);
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end())
            continue;
        if (full && only.empty() && !spellers_seen.insert(locale_names[i].speller).second)
            continue;
        names.push_back(name);
    }
    std::vector<int64_t> edges = edge_values();
    uint64_t randoms = full ? values : 200;

    tally t;
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < names.size();) {
                compare_locale(names[i], edges, randoms, seed, t);
                if (full)
                    fprintf(stderr, "%s done: %llu values compared so far, %llu differences\n",
                            names[i].c_str(), (unsigned long long)t.compared.load(),
                            (unsigned long long)t.differences.load());
            }
        });
    for (auto& th : threads)
        th.join();
    printf("spellout_compare: %zu locale names, %llu values compared, %llu differences\n",
           names.size(), (unsigned long long)t.compared.load(),
           (unsigned long long)t.differences.load());
    return t.differences == 0 ? 0 : 1;
}
