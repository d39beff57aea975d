// The translators against ICU's rule-based spell-out, and against copying the output bytes.
//
// Every benchmark walks the same 1,000,000 pseudo-random values from 0 to 2147483647 and
// reports nanoseconds per number; a summary at the end gives ICU / ours and ours / memcpy.
#include <benchmark/benchmark.h>
#include <string.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>

#include "values.h"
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

void icu_spellout(benchmark::State& state, const words_language* lang) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(lang->code), status);
    if (U_FAILURE(status)) {
        state.SkipWithError(u_errorName(status));
        return;
    }
    icu::UnicodeString text;
    icu::FieldPosition position;
    for (auto _ : state) {
        for (int32_t value : values()) {
            text.remove();
            format.format(value, text, position);
            benchmark::DoNotOptimize(text.getBuffer());
        }
    }
    per_number(state);
}

// The floor: copying the very bytes our translator writes, number by number.
void copy_floor(benchmark::State& state, const words_language* lang) {
    std::string bytes;
    std::vector<uint32_t> ends;
    for (int32_t value : values()) {
        words_text words = lang->spell(value);
        bytes.append(words.chars, size_t(words.length));
        ends.push_back(uint32_t(bytes.size()));
    }
    char out[256];
    for (auto _ : state) {
        uint32_t begin = 0;
        for (uint32_t end : ends) {
            memcpy(out, bytes.data() + begin, end - begin);
            out[end - begin] = 0;
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
            begin = end;
        }
    }
    per_number(state);
}

// Prints as usual and keeps each run's ns/number for the summary. A reporter of our own does
// not follow --benchmark_color, so colours are chosen here: only on a terminal.
class summary_reporter : public benchmark::ConsoleReporter {
public:
    summary_reporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) == 1 ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto counter = run.counters.find("ns/number");
            if (counter != run.counters.end() && !run.error_occurred)
                ns_[run.benchmark_name()] = counter->second.value * 1e9;
        }
    }
    void print_summary() const {
        printf("\n%-9s %10s %10s %10s %10s %12s\n", "language", "ours ns", "ICU ns", "memcpy ns",
               "ICU/ours", "ours/memcpy");
        for (const words_language& lang : languages) {
            double o = find("ours/" + std::string(lang.name));
            double i = find("icu/" + std::string(lang.name));
            double m = find("memcpy/" + std::string(lang.name));
            printf("%-9s %10.1f %10.1f %10.1f %10.1f %12.2f\n", lang.name, o, i, m, i / o, o / m);
        }
    }

private:
    double find(const std::string& prefix) const {
        for (const auto& [name, ns] : ns_)
            if (name.rfind(prefix, 0) == 0)
                return ns;
        return 0.0 / 0.0;
    }
    std::map<std::string, double> ns_;
};

} // namespace

int main(int argc, char** argv) {
    for (const words_language& lang : languages) {
        std::string name = lang.name;
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), ours, &lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("icu/" + name).c_str(), icu_spellout, &lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("memcpy/" + name).c_str(), copy_floor, &lang)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    summary_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_summary();
    benchmark::Shutdown();
}
