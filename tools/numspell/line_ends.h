// The line ends of a block of input, found 64 bytes at a time.
#pragma once

#include <stdint.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The line ends of a block, found 64 bytes at a time, each LF a bit. Each line's end is then
// known without reading the line before it, so that the lines of a batch are read side by
// side rather than one after the other.
class line_ends {
public:
    // The LFs from `from` to `end`; the 64 bytes after `end` must be readable.
    line_ends(const char* from, const char* end) : base_(from), end_(end) { load(); }

    // The next LF, or nullptr when none is left before `end`.
    const char* next() {
        while (bits_ == 0) {
            base_ += 64;
            if (base_ >= end_)
                return nullptr;
            load();
            if (bits_ == 0 && end_ - base_ > 64) {
                // Sixty-four bytes without an LF: a long line, whose end memchr finds faster.
                const void* lf = memchr(base_ + 64, '\n', size_t(end_ - base_ - 64));
                if (lf == nullptr)
                    return nullptr;
                base_ = static_cast<const char*>(lf);
                load();
            }
        }
        const char* at = base_ + __builtin_ctzll(bits_);
        bits_ &= bits_ - 1;
        return at;
    }

private:
    void load() {
#if defined(__SSE2__)
        uint64_t bits = 0;
        for (int k = 0; k < 4; ++k) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base_ + 16 * k));
            uint32_t lf = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
            bits |= uint64_t(lf) << (16 * k);
        }
#else
        uint64_t bits = 0;
        for (int k = 0; k < 64; ++k)
            bits |= uint64_t(base_[k] == '\n') << k;
#endif
        size_t left = size_t(end_ - base_);
        bits_ = left < 64 ? bits & ((uint64_t(1) << left) - 1) : bits;
    }

    const char* base_;
    const char* end_;
    uint64_t bits_ = 0;
};
