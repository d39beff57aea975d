// The library's entry points through the shared library: what spell (a std::string each),
// spell_to and the C API cost over the translator they call (translator/..., the reference),
// on the values of every benchmark (a zero, outside the program wording, taken as 1).
#include <benchmark/benchmark.h>

#include <numwords/numwords.h>
#include <numwords/numwords.hpp>

#include "values.h"
#include "words/words.h"

namespace {

// Built on the first call and shared by all the benchmarks, so they walk the same values in the
// same order.
const std::vector<int32_t>& values() {
    static const std::vector<int32_t> list = [] {
        std::vector<int32_t> v = bench_values();
        // Replacing a zero instead of dropping it keeps the count that per_number divides by.
        for (int32_t& value : v)
            value = value == 0 ? 1 : value;
        return v;
    }();
    return list;
}

// One iteration is a whole pass over the list; the inverted rate is time / (iterations * values),
// so a 50 ms pass over 1,000,000 values gives 50 ns.
void per_number(benchmark::State& state) {
    state.counters["ns/number"] =
        benchmark::Counter(double(values().size()), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void translator(benchmark::State& state, numwords::language lang) {
    char out[words_utf8_room];
    auto spell_utf8 = words_languages[static_cast<int>(lang)].spell_utf8;
    for (auto _ : state) {
        for (int32_t value : values()) {
            benchmark::DoNotOptimize(spell_utf8(value, out));
            benchmark::ClobberMemory();
        }
    }
    per_number(state);
}

// What a std::string of each value's words' length costs to make and free at all, whatever
// its bytes: spell's floor beside the translator (one allocation where the words pass 15 bytes).
void string_floor(benchmark::State& state, numwords::language lang) {
    char words[words_utf8_room] = {};
    auto spell_utf8 = words_languages[static_cast<int>(lang)].spell_utf8;
    std::vector<int16_t> lengths;
    lengths.reserve(values().size());
    for (int32_t value : values())
        lengths.push_back(spell_utf8(value, words));
    for (auto _ : state) {
        for (int16_t length : lengths) {
            std::string text(words, size_t(length));
            benchmark::DoNotOptimize(text);
        }
    }
    per_number(state);
}

void spell_string(benchmark::State& state, numwords::language lang) {
    for (auto _ : state)
        for (int32_t value : values())
            benchmark::DoNotOptimize(numwords::spell(value, lang));
    per_number(state);
}

void spell_to(benchmark::State& state, numwords::language lang) {
    char out[words_utf8_room];
    for (auto _ : state) {
        for (int32_t value : values()) {
            benchmark::DoNotOptimize(numwords::spell_to(out, sizeof out, value, lang));
            benchmark::ClobberMemory();
        }
    }
    per_number(state);
}

void c_api(benchmark::State& state, const char* code) {
    char out[words_utf8_room];
    for (auto _ : state) {
        for (int32_t value : values()) {
            benchmark::DoNotOptimize(
                numwords_spell(out, sizeof out, value, code, NUMWORDS_WORDING_PROGRAM));
            benchmark::ClobberMemory();
        }
    }
    per_number(state);
}

} // namespace

int main(int argc, char** argv) {
    const char* codes[] = {"sq", "en", "fr", "it"};
    for (int l = 0; l < 4; ++l) {
        auto lang = static_cast<numwords::language>(l);
        std::string code = codes[l];
        benchmark::RegisterBenchmark(("translator/" + code).c_str(), translator, lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("string_floor/" + code).c_str(), string_floor, lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("spell/" + code).c_str(), spell_string, lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("spell_to/" + code).c_str(), spell_to, lang)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("numwords_spell/" + code).c_str(), c_api, codes[l])
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
