// A small, fast generator of 64-bit values (splitmix64) for the random values of the tests and
// the benchmarks: the same seed, the same values, on every machine.
#pragma once

#include <stdint.h>

struct splitmix {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
};
