// The fixed list of pseudo-random values every benchmark measures on.
#pragma once

#include <stdint.h>

#include <vector>

#include "testing/splitmix.h"

inline std::vector<int32_t> bench_values(size_t count = 1000000) {
    std::vector<int32_t> values;
    values.reserve(count);
    splitmix random{0x243F6A8885A308D3u};
    for (size_t i = 0; i < count; ++i)
        values.push_back(int32_t(random.next() >> 33)); // 0 to 2147483647
    return values;
}

// The standard wording's values: 1,000,000 of them across its whole range, of every length
// from 1 to 18 digits alike, half of them negative. With `longest` 19, across the whole 64-bit
// range (the 19-digit ones up to INT64_MAX), as the spell-out rules take them.
inline std::vector<int64_t> bench_values_standard(size_t count = 1000000, int longest = 18) {
    std::vector<int64_t> values;
    values.reserve(count);
    splitmix random{0x13198A2E03707344u};
    for (size_t i = 0; i < count; ++i) {
        uint64_t bits = random.next() >> 8;
        int digits = int(bits % uint64_t(longest)) + 1;
        uint64_t limit = 1;
        for (int d = 0; d < digits; ++d)
            limit = d == 18 ? uint64_t(INT64_MAX) : limit * 10;
        int64_t v = int64_t((random.next() >> 1) % limit);
        values.push_back(bits & 0x100 ? -v : v);
    }
    return values;
}
