// The standard wording against ICU's own spell-out, value by value, on every core.
//
//   standard_compare [--sample | --full] [--jobs=N] [LANG]...
//
// --sample (the test's): the first 100,000 values, every power of ten and its neighbours, and
// 200,000 random values per language, positive and negative. --full: every value from 0 to
// 2147483647 and 10^9 others across the range: every power of ten and its neighbours, every
// group boundary (each group value at each scale, and its neighbours), and random values of
// every length, with zero groups and negatives among them. LANG: sq, en, fr or it (all four
// when none is named). Prints the values compared and the differences (the first few shown);
// the status is 0 when there are none.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/splitmix.h"
#include "words/standard.h"

namespace {

struct language {
    const char* code;
    standard_language lang;
};
constexpr language languages[] = {
    {"sq", standard_language::albanian},
    {"en", standard_language::english},
    {"fr", standard_language::french},
    {"it", standard_language::italian},
};

constexpr int64_t largest = standard_largest;

// Random values of the comparison, each piece of work seeded on its own so that runs repeat.
struct random_values : splitmix {
    // A value of 1 to 18 digits, each group zero a quarter of the time, either sign.
    int64_t value() {
        uint64_t bits = next();
        int digits = int(bits % 18) + 1;
        bool negative = (bits >> 8) & 1;
        uint64_t v = 0, scale = 1;
        for (int d = 0; d < digits; d += 3) {
            uint64_t group = next() % 1000;
            if (next() % 4 == 0)
                group = 0;
            v += group * scale;
            scale *= 1000;
        }
        uint64_t limit = 1;
        for (int d = 0; d < digits; ++d)
            limit *= 10;
        v %= limit;
        return negative ? -int64_t(v) : int64_t(v);
    }
};

// The values that are not a plain run from 0: powers of ten and their neighbours, the group
// boundaries (with `boundaries`: each group value at each scale and its neighbours), both signs.
std::vector<int64_t> edge_values(bool boundaries) {
    std::vector<int64_t> list;
    auto add = [&](int64_t v) {
        for (int64_t d = -1; d <= 1; ++d) {
            int64_t w = v + d;
            if (w >= -largest && w <= largest) {
                list.push_back(w);
                list.push_back(-w);
            }
        }
    };
    int64_t power = 1;
    for (int e = 0; e <= 18; ++e, power = e <= 18 ? power * 10 : power)
        add(power);
    if (boundaries) {
        int64_t scale = 1000;
        for (int q = 1; q <= 5; ++q, scale *= 1000)
            for (int64_t g = 1; g <= 999; ++g)
                add(g * scale);
        add(largest);
    }
    return list;
}

// One ICU formatter per thread: a formatter is not to be used by two threads at once.
struct checker {
    icu::RuleBasedNumberFormat icu;
    standard_language lang;
    icu::UnicodeString text;
    icu::FieldPosition position;
    std::string expected;
    char ours[standard_words_room];

    checker(const char* code, standard_language l, UErrorCode& status)
        : icu(icu::URBNF_SPELLOUT, icu::Locale(code), status), lang(l) {}

    // True when both give the same bytes (ICU's soft hyphens left out).
    bool same(int64_t value) {
        text.remove();
        icu.format(value, text, position);
        expected.clear();
        const char16_t* u = text.getBuffer();
        for (int32_t i = 0, n = text.length(); i < n; ++i) {
            char16_t c = u[i];
            if (c < 0x80) {
                expected += char(c);
            } else if (c < 0x800) {
                if (c == 0xAD)
                    continue;
                expected += char(0xC0 | (c >> 6));
                expected += char(0x80 | (c & 0x3F));
            } else {
                expected += char(0xE0 | (c >> 12));
                expected += char(0x80 | ((c >> 6) & 0x3F));
                expected += char(0x80 | (c & 0x3F));
            }
        }
        size_t n = standard_words(value, lang, ours, sizeof(ours));
        return n == expected.size() && memcmp(ours, expected.data(), n) == 0;
    }
};

struct tally {
    std::atomic<uint64_t> compared{0}, differences{0};
    std::mutex shown_lock;
    int shown = 0;
};

void report(tally& t, const char* code, int64_t value, const checker& c) {
    t.differences++;
    std::lock_guard<std::mutex> hold(t.shown_lock);
    if (t.shown++ < 20)
        fprintf(stderr, "%s %lld: ICU '%s', ours '%s'\n", code, (long long)value,
                c.expected.c_str(), c.ours);
}

// The work of one language, cut in blocks that the threads take in turn: block b < runs is
// the values b * block_size onwards up to `run_end`; the rest are random blocks, and the edges.
struct plan {
    int64_t run_end;        // every value from 0 below it
    uint64_t random_blocks; // of block_size random values each
    std::vector<int64_t> edges;
    static constexpr uint64_t block_size = 1 << 20;
    uint64_t run_blocks() const { return (uint64_t(run_end) + block_size - 1) / block_size; }
    uint64_t blocks() const { return run_blocks() + random_blocks + 1; }
};

bool compare_language(const language& l, const plan& p, unsigned jobs, tally& t) {
    std::atomic<uint64_t> next{0};
    std::atomic<bool> failed{false};
    uint64_t blocks = p.blocks();
    auto work = [&] {
        UErrorCode status = U_ZERO_ERROR;
        checker c(l.code, l.lang, status);
        if (U_FAILURE(status)) {
            fprintf(stderr, "standard_compare: ICU: %s\n", u_errorName(status));
            failed = true;
            return;
        }
        for (uint64_t b; (b = next++) < blocks;) {
            uint64_t count = 0;
            auto check = [&](int64_t v) {
                ++count;
                if (!c.same(v))
                    report(t, l.code, v, c);
            };
            if (b < p.run_blocks()) {
                int64_t begin = int64_t(b * plan::block_size);
                int64_t end = begin + int64_t(plan::block_size);
                end = end < p.run_end ? end : p.run_end;
                for (int64_t v = begin; v < end; ++v)
                    check(v);
            } else if (b < p.run_blocks() + p.random_blocks) {
                random_values r{b * 0x5851F42D4C957F2Du + uint64_t(l.lang)};
                for (uint64_t i = 0; i < plan::block_size; ++i)
                    check(r.value());
            } else {
                for (int64_t v : p.edges)
                    check(v);
            }
            uint64_t compared = t.compared += count;
            if (b % 256 == 255)
                fprintf(stderr, "%s: %llu values compared so far, %llu differences\n", l.code,
                        (unsigned long long)compared, (unsigned long long)t.differences.load());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < jobs; ++i)
        threads.emplace_back(work);
    for (std::thread& th : threads)
        th.join();
    return !failed;
}

} // namespace

int main(int argc, char** argv) {
    bool full = false;
    unsigned jobs = std::thread::hardware_concurrency();
    std::vector<const language*> chosen;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--full") {
            full = true;
        } else if (arg == "--sample") {
            full = false;
        } else if (arg.rfind("--jobs=", 0) == 0) {
            jobs = unsigned(atoi(arg.c_str() + 7));
        } else {
            const language* found = nullptr;
            for (const language& l : languages)
                if (arg == l.code)
                    found = &l;
            if (found == nullptr) {
                fprintf(stderr, "usage: standard_compare [--sample | --full] [--jobs=N] "
                                "[sq|en|fr|it]...\n");
                return 2;
            }
            chosen.push_back(found);
        }
    }
    if (chosen.empty())
        for (const language& l : languages)
            chosen.push_back(&l);
    jobs = jobs == 0 ? 1 : jobs;

    plan p;
    if (full) {
        p.run_end = int64_t(1) << 31;
        p.edges = edge_values(true);
        // 10^9 values beside the run: the edges and random blocks.
        p.random_blocks = (1000000000 - p.edges.size() + plan::block_size - 1) / plan::block_size;
    } else {
        p.run_end = 100000;
        p.edges = edge_values(false);
        p.random_blocks = 0;
    }
    bool all_same = true;
    for (const language* l : chosen) {
        tally t;
        auto start = std::chrono::steady_clock::now();
        plan lp = p;
        if (!full) {
            // 200,000 random values: a short last block of its own.
            random_values r{0x2545F4914F6CDD1Du + uint64_t(l->lang)};
            for (int i = 0; i < 200000; ++i)
                lp.edges.push_back(r.value());
        }
        if (!compare_language(*l, lp, jobs, t))
            return 2;
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        printf("%s: %llu values compared, %llu differences (%.0f s)\n", l->code,
               (unsigned long long)t.compared.load(), (unsigned long long)t.differences.load(),
               seconds);
        fflush(stdout);
        all_same = all_same && t.differences == 0;
    }
    return all_same ? 0 : 1;
}
