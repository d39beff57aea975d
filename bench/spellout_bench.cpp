// The spell-out tables' evaluator against ICU's own format, for every listed locale and every
// public rule set of each: nanoseconds per value on the same 10,000 values of every length
// from 1 to 19 digits and both signs, the fastest of several passes of each, interleaved.
//
//   spellout_bench [--values=N] [--passes=N] [LOCALE]...
//
// Prints a line per locale and rule set (ours, ICU, ICU / ours), then the median and the
// smallest of the ratios, and the same for the four languages of the standard wording through
// their hand-tuned writers.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "values.h"
#include "words/spellout.h"
#include "words/standard.h"

namespace {

// Runs `pass` `passes` times and keeps the least wall time per value, since other work on the
// machine can only lengthen a pass. The 1e30 start is above any real time, so the first pass
// replaces it: 500,000 ns over 10,000 values gives 50.
template <typename F>
double fastest_ns(int passes, size_t count, F&& pass) {
    double best = 1e30;
    for (int p = 0; p < passes; ++p) {
        auto start = std::chrono::steady_clock::now();
        pass();
        double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
        best = std::min(best, ns / double(count));
    }
    return best;
}

// `ours` and `icu` are nanoseconds per value, so a ratio above 1 means ICU took longer: 50 against
// 400 gives 8.
struct result {
    std::string what;
    double ours, icu;
    double ratio() const { return icu / ours; }
};

// Every value is written over the last in one buffer. The sum of the returned values is handed
// back so that the caller can use it and the compiler can't drop the calls as unused.
double ours_pass(const std::vector<int64_t>& values, int speller, int set) {
    char out[1024];
    size_t total = 0;
    for (int64_t v : values)
        total += spellout_format(v, speller, set, out, sizeof out);
    return double(total);
}

// `text` is kept across values to reuse its storage, but must be emptied each time because ICU's
// format appends. `status` starts afresh for each value, since an ICU call handed a failed status
// does nothing.
double icu_pass(const std::vector<int64_t>& values, icu::RuleBasedNumberFormat& format,
                const icu::UnicodeString& set) {
    icu::UnicodeString text;
    icu::FieldPosition position;
    size_t total = 0;
    for (int64_t v : values) {
        UErrorCode status = U_ZERO_ERROR;
        text.remove();
        format.format(v, set, text, position, status);
        total += size_t(text.length());
    }
    return double(total);
}

// Takes its own copy of the results, as sorting by ratio reorders them.
void summarize(const char* title, std::vector<result> results) {
    if (results.empty())
        return;
    std::sort(results.begin(), results.end(),
              [](const result& a, const result& b) { return a.ratio() < b.ratio(); });
    // With an even count this is the upper of the two middle results: of 4, index 2, the third
    // smallest.
    const result& median = results[results.size() / 2];
    printf("%s: %zu rule sets, ICU / ours median %.1f (%s), smallest %.1f (%s), largest %.1f "
           "(%s)\n",
           title, results.size(), median.ratio(), median.what.c_str(), results.front().ratio(),
           results.front().what.c_str(), results.back().ratio(), results.back().what.c_str());
}

} // namespace

int main(int argc, char** argv) {
    size_t count = 10000;
    int passes = 5;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--values=", 9) == 0)
            count = size_t(strtoull(argv[i] + 9, nullptr, 10));
        else if (strncmp(argv[i], "--passes=", 9) == 0)
            passes = atoi(argv[i] + 9);
        else if (argv[i][0] == '-') {
            fprintf(stderr, "usage: spellout_bench [--values=N] [--passes=N] [LOCALE]...\n");
            return 2;
        } else
            only.push_back(argv[i]);
    }
    std::vector<int64_t> values = bench_values_standard(count, 19);
    // Volatile, so each store must happen and the totals behind it must be computed.
    volatile double sink = 0;

    printf("%-12s %-44s %9s %9s %8s\n", "locale", "rule set", "ours ns", "ICU ns", "ICU/ours");
    std::vector<result> results;
    for (size_t l = 0; l < spellout_locale_count(); ++l) {
        spellout_name n = spellout_locale(l);
        std::string locale(n.chars, n.length);
        // Without locale arguments every locale runs; otherwise the name must match one exactly.
        if (!only.empty() && std::find(only.begin(), only.end(), locale) == only.end())
            continue;
        int speller = spellout_speller(n.chars, n.length);
        UErrorCode status = U_ZERO_ERROR;
        icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(locale.c_str()), status);
        for (size_t s = 0; s < spellout_rule_set_count(speller); ++s) {
            spellout_name set_name = spellout_rule_set_name(speller, s);
            std::string name(set_name.chars, set_name.length);
            int set = spellout_rule_set(speller, set_name.chars, set_name.length);
            // ICU's names for public rule sets begin with %, which is put before the table's name
            // here.
            icu::UnicodeString icu_name = icu::UnicodeString::fromUTF8("%" + name);
            double ours = 1e30, theirs = 1e30;
            // Two rounds alternate the two sides, so a slow spell of the machine is less likely to
            // fall on one alone. ICU gets half the passes, rounded up so that one pass still gives
            // it one: with 5, ours runs 10 times in all and ICU 6.
            for (int round = 0; round < 2; ++round) {
                ours = std::min(ours, fastest_ns(passes, values.size(), [&] {
                                    sink = sink + ours_pass(values, speller, set);
                                }));
                theirs = std::min(theirs, fastest_ns((passes + 1) / 2, values.size(), [&] {
                                      sink = sink + icu_pass(values, format, icu_name);
                                  }));
            }
            results.push_back({locale + " " + name, ours, theirs});
            printf("%-12s %-44s %9.1f %9.1f %8.1f\n", locale.c_str(), name.c_str(), ours, theirs,
                   theirs / ours);
            // Shows each line as soon as it is measured, even when the output goes to a file or
            // pipe.
            fflush(stdout);
        }
    }

    // The standard wording's four languages, through their own writers.
    std::vector<result> standard;
    // The index into this list is also cast to standard_language, so the order must match that
    // enum's.
    const char* codes[] = {"sq", "en", "fr", "it"};
    // The writer is called without a range check, so values beyond standard_largest of either sign
    // are left out first. All three timings use this same list and divide by its size.
    std::vector<int64_t> in_range;
    for (int64_t v : values)
        if (v >= -standard_largest && v <= standard_largest)
            in_range.push_back(v);
    // Naming any locale skips this part, which leaves `standard` empty and its summary unprinted.
    for (int l = 0; l < 4 && only.empty(); ++l) {
        UErrorCode status = U_ZERO_ERROR;
        icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(codes[l]), status);
        int speller = spellout_speller(codes[l], 2);
        int set = spellout_default_rule_set(speller);
        char out[standard_words_room];
        double writer = 1e30, tables = 1e30, theirs = 1e30;
        // ICU returns this name with its % already on.
        icu::UnicodeString icu_name = format.getDefaultRuleSetName();
        for (int round = 0; round < 2; ++round) {
            writer = std::min(writer, fastest_ns(passes, in_range.size(), [&] {
                                  size_t total = 0;
                                  for (int64_t v : in_range)
                                      total +=
                                          standard_words_unchecked(v, standard_language(l), out);
                                  sink = sink + double(total);
                              }));
            tables = std::min(tables, fastest_ns(passes, in_range.size(), [&] {
                                  sink = sink + ours_pass(in_range, speller, set);
                              }));
            theirs = std::min(theirs, fastest_ns((passes + 1) / 2, in_range.size(), [&] {
                                  sink = sink + icu_pass(in_range, format, icu_name);
                              }));
        }
        printf("standard %s: hand-tuned writer %.1f ns, tables %.1f ns, ICU %.1f ns: ICU / writer "
               "%.1f, ICU / tables %.1f\n",
               codes[l], writer, tables, theirs, theirs / writer, theirs / tables);
        // The writer's time stands as `ours`, so the summary compares ICU with the writers; the
        // tables' time appears only in the line above.
        standard.push_back({codes[l], writer, theirs});
    }
    printf("\n");
    summarize("every locale and rule set", results);
    summarize("the standard wording's writers", standard);
    return 0;
}
