// Test helpers: translator results as UTF-8 strings, so expected words read as written.
#pragma once

#include <stdint.h>

#include <string>

#include "core/cp437.h"
#include "words/words.h"

template <int16_t Size>
std::string utf8(const fixed_text<Size>& text) {
    std::string out;
    for (int16_t i = 0; i < text.length; ++i) {
        char bytes[3];
        out.append(bytes, size_t(utf8_of_cp437(uint8_t(text.chars[i]), bytes)));
    }
    return out;
}

struct words_case {
    int32_t value;
    const char* expected; // UTF-8
};
