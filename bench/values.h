// The fixed list of pseudo-random values every benchmark measures on.
#pragma once

#include <stdint.h>

#include <vector>

inline std::vector<int32_t> bench_values(size_t count = 1000000) {
    std::vector<int32_t> values;
    values.reserve(count);
    uint64_t state = 0x243F6A8885A308D3u;
    for (size_t i = 0; i < count; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        values.push_back(int32_t((state >> 33) & 0x7FFFFFFF)); // 0 to 2147483647
    }
    return values;
}
