// The translators against ICU's rule-based spell-out, and against copying the output bytes.
//
// Every benchmark walks the same 1,000,000 pseudo-random values from 0 to 2147483647 and
// reports nanoseconds per number; a summary at the end gives ICU / ours and ours / memcpy.
// The standard wording is measured the same way, against ICU and copying its own bytes, on
// 1,000,000 values across its range (bench_values_standard) and on the values above; its
// ratio to copying also from pairs of passes back to back (the column "paired").
#include <benchmark/benchmark.h>
#include <string.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "values.h"
#include "words/standard.h"
#include "words/words.h"

namespace {

// ICU's locale for each of our languages is its code.
const auto& languages = words_languages;

const std::vector<int32_t>& values() {
    static const std::vector<int32_t> list = bench_values();
    return list;
}

void per_number(benchmark::State& state) {
    state.counters["ns/number"] =
        benchmark::Counter(double(values().size()), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void ours(benchmark::State& state, const words_language* lang) {
    for (auto _ : state) {
        for (int32_t value : values()) {
            words_text words = lang->spell(value);
            benchmark::DoNotOptimize(words);
        }
    }
    per_number(state);
}

// The UTF-8 form, straight into a buffer of the caller's, as numspell writes it.
void ours_utf8(benchmark::State& state, const words_language* lang) {
    char out[words_utf8_room];
    for (auto _ : state) {
        for (int32_t value : values()) {
            int16_t length = lang->spell_utf8(value, out);
            benchmark::DoNotOptimize(length);
            benchmark::ClobberMemory();
        }
    }
    per_number(state);
}

// ICU's spell-out of `list` for the language, over and over; false when ICU has no rules for
// it (the benchmark is then skipped).
template <typename Values>
bool icu_passes(benchmark::State& state, const words_language* lang, const Values& list) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(lang->code), status);
    if (U_FAILURE(status)) {
        state.SkipWithError(u_errorName(status));
        return false;
    }
    icu::UnicodeString text;
    icu::FieldPosition position;
    for (auto _ : state) {
        for (auto value : list) {
            text.remove();
            format.format(value, text, position);
            benchmark::DoNotOptimize(text.getBuffer());
        }
    }
    return true;
}

void icu_spellout(benchmark::State& state, const words_language* lang) {
    if (icu_passes(state, lang, values()))
        per_number(state);
}

// The words of a list of numbers one after the other, and where each number's words end;
// copying them back number by number is the floor the writers are measured against.
struct copied_words {
    std::string bytes;
    std::vector<uint32_t> ends;
    void add(const char* text, size_t length) {
        bytes.append(text, length);
        ends.push_back(uint32_t(bytes.size()));
    }
    // Copies them to `out`, number by number, each with a terminating zero.
    void copy_pass(char* out) const {
        uint32_t begin = 0;
        for (uint32_t end : ends) {
            memcpy(out, bytes.data() + begin, end - begin);
            out[end - begin] = 0;
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
            begin = end;
        }
    }
};

// The floor: copying the very bytes our translator writes, number by number (in code page 437,
// or with `utf8` in UTF-8).
void copy_floor(benchmark::State& state, const words_language* lang, bool utf8) {
    copied_words words;
    for (int32_t value : values()) {
        char text[words_utf8_room];
        if (utf8) {
            words.add(text, size_t(lang->spell_utf8(value, text)));
        } else {
            words_text cp437 = lang->spell(value);
            words.add(cp437.chars, size_t(cp437.length));
        }
    }
    char out[words_utf8_room];
    for (auto _ : state)
        words.copy_pass(out);
    per_number(state);
}

// The standard wording's two sets of values: across its range, and the program's own
// (0 to 2147483647, the values of the benchmarks above).
const std::vector<int64_t>& standard_values(bool whole_range) {
    static const std::vector<int64_t> across = bench_values_standard();
    static const std::vector<int64_t> program = [] {
        std::vector<int32_t> list = bench_values();
        return std::vector<int64_t>(list.begin(), list.end());
    }();
    return whole_range ? across : program;
}

void per_standard_number(benchmark::State& state, bool whole_range) {
    state.counters["ns/number"] = benchmark::Counter(double(standard_values(whole_range).size()),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

standard_language standard_of(const words_language* lang) {
    return standard_language(lang - words_languages);
}

// One pass of the standard wording over a value set, straight into a buffer of
// standard_words_room bytes, as numspell writes it.
void standard_pass(standard_language l, bool whole_range, char* out) {
    for (int64_t value : standard_values(whole_range)) {
        size_t length = standard_words_unchecked(value, l, out);
        benchmark::DoNotOptimize(length);
        benchmark::ClobberMemory();
    }
}

void standard(benchmark::State& state, const words_language* lang, bool whole_range) {
    char out[standard_words_room];
    for (auto _ : state)
        standard_pass(standard_of(lang), whole_range, out);
    per_standard_number(state, whole_range);
}

void icu_standard(benchmark::State& state, const words_language* lang, bool whole_range) {
    if (icu_passes(state, lang, standard_values(whole_range)))
        per_standard_number(state, whole_range);
}

// The standard wording's own bytes of a value set.
copied_words standard_bytes(const words_language* lang, bool whole_range) {
    copied_words words;
    for (int64_t value : standard_values(whole_range)) {
        char text[standard_words_room];
        words.add(text, standard_words_unchecked(value, standard_of(lang), text));
    }
    return words;
}

void copy_standard(benchmark::State& state, const words_language* lang, bool whole_range) {
    copied_words words = standard_bytes(lang, whole_range);
    char out[standard_words_room];
    for (auto _ : state)
        words.copy_pass(out);
    per_standard_number(state, whole_range);
}

// The standard wording against copying its bytes, in pairs of passes back to back: the
// median of the pairs' ratios. Where the machine's speed drifts (a shared host), the fastest
// runs of two benchmarks taken seconds apart may come from different states of it; the two
// passes of a pair share one.
double paired_ratio(const words_language* lang, bool whole_range) {
    copied_words words = standard_bytes(lang, whole_range);
    char out[standard_words_room];
    std::vector<double> ratios;
    for (int pair = 0; pair < 31; ++pair) {
        auto start = std::chrono::steady_clock::now();
        standard_pass(standard_of(lang), whole_range, out);
        auto middle = std::chrono::steady_clock::now();
        words.copy_pass(out);
        auto end = std::chrono::steady_clock::now();
        ratios.push_back(std::chrono::duration<double>(middle - start).count() /
                         std::chrono::duration<double>(end - middle).count());
    }
    std::nth_element(ratios.begin(), ratios.begin() + 15, ratios.end());
    return ratios[15];
}

// Prints as usual and keeps each run's ns/number for the summary. A reporter of our own does
// not follow --benchmark_color, so colours are chosen here: only on a terminal.
class summary_reporter : public benchmark::ConsoleReporter {
public:
    summary_reporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) == 1 ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the fastest of each benchmark's runs: on a shared machine the others
        // are slowed by whatever else runs, the fastest least.
        for (const Run& run : runs) {
            auto counter = run.counters.find("ns/number");
            if (counter == run.counters.end() || run.error_occurred)
                continue;
            bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type == Run::RT_Iteration || fastest)
                ns_[run.run_name.str()] = counter->second.value * 1e9;
        }
    }
    void print_summary() const {
        printf("\nns per number, the fastest run; cp437 is words_text, utf8 the UTF-8 form, each "
               "against copying its own bytes\n");
        printf("%-9s %7s %7s %7s %7s %7s %10s %10s %12s %12s\n", "language", "cp437", "utf8", "ICU",
               "memcpy", "memcpy8", "ICU/cp437", "ICU/utf8", "cp437/memcpy", "utf8/memcpy8");
        for (const words_language& lang : languages) {
            std::string name = lang.name;
            double o = find("ours/" + name), u = find("utf8/" + name), i = find("icu/" + name),
                   m = find("memcpy/" + name), m8 = find("memcpy8/" + name);
            printf("%-9s %7.1f %7.1f %7.1f %7.1f %7.1f %10.1f %10.1f %12.2f %12.2f\n", lang.name, o,
                   u, i, m, m8, i / o, i / u, o / m, u / m8);
        }
        for (std::string set : {"", "-program"}) {
            printf("\nthe standard wording, ns per number on %s (UTF-8)\n",
                   set.empty() ? "values across its range" : "the values above");
            printf("%-9s %9s %7s %7s %13s %16s %8s\n", "language", "standard", "ICU", "memcpy",
                   "ICU/standard", "standard/memcpy", "paired");
            for (const words_language& lang : languages) {
                std::string name = lang.name;
                double o = find("standard" + set + "/" + name),
                       i = find("icu-standard" + set + "/" + name),
                       m = find("memcpy-standard" + set + "/" + name);
                double paired = o == o && m == m ? paired_ratio(&lang, set.empty()) : 0.0 / 0.0;
                printf("%-9s %9.1f %7.1f %7.1f %13.1f %16.2f %8.2f\n", lang.name, o, i, m, i / o,
                       o / m, paired);
            }
        }
    }

private:
    double find(const std::string& name) const {
        auto found = ns_.find(name);
        return found != ns_.end() ? found->second : 0.0 / 0.0;
    }
    std::map<std::string, double> ns_;
};

// The fastest of a benchmark's repetitions.
double fastest(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

} // namespace

int main(int argc, char** argv) {
    for (const words_language& lang : languages) {
        std::string name = lang.name;
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), ours, &lang)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark(("icu/" + name).c_str(), icu_spellout, &lang)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark(("utf8/" + name).c_str(), ours_utf8, &lang)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), copy_floor, &lang, false)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark(("memcpy8/" + name).c_str(), copy_floor, &lang, true)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", fastest);
        for (bool whole_range : {true, false}) {
            std::string set = whole_range ? "" : "-program";
            benchmark::RegisterBenchmark(("standard" + set + "/" + name).c_str(), standard, &lang,
                                         whole_range)
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", fastest);
            benchmark::RegisterBenchmark(("icu-standard" + set + "/" + name).c_str(), icu_standard,
                                         &lang, whole_range)
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", fastest);
            benchmark::RegisterBenchmark(("memcpy-standard" + set + "/" + name).c_str(),
                                         copy_standard, &lang, whole_range)
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", fastest);
        }
    }
    benchmark::Initialize(&argc, argv);
    // The value lists are made before the first benchmark, not in its first run.
    values();
    standard_values(true);
    standard_values(false);
    summary_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_summary();
    benchmark::Shutdown();
}
