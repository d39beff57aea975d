// The npm package's way into the library: the C API with the value in two 32-bit halves, since
// this JavaScript glue passes no 64-bit integers, and the error as a negative result.
#include <errno.h>
#include <stdint.h>
#include <string.h>

#include "numwords/numwords.h"

namespace {

int64_t value_of(int32_t high, uint32_t low) {
    return int64_t(uint64_t(uint32_t(high)) << 32 | low);
}

} // namespace

// The words' length, or the error: -1 an unknown language, -2 a value outside the wording's
// range, -3 a wording this build does not hold.
extern "C" __attribute__((used)) int32_t numwords_npm_spell(char* out, uint32_t room, int32_t high,
                                                            uint32_t low, const char* language,
                                                            int wording) {
    ptrdiff_t length = numwords_spell(out, room, value_of(high, low), language, wording);
    if (length >= 0)
        return int32_t(length);
    return errno == ERANGE ? -2 : errno == ENOENT ? -3 : -1;
}

// The words of the spell-out rules' length, or -1 for an unknown locale, -3 for a rule set the
// locale lacks.
extern "C" __attribute__((used)) int32_t numwords_npm_spell_rules(char* out, uint32_t room,
                                                                  int32_t high, uint32_t low,
                                                                  const char* locale,
                                                                  const char* rule_set) {
    ptrdiff_t length = numwords_spell_rules(out, room, value_of(high, low), locale, rule_set);
    if (length >= 0)
        return int32_t(length);
    return errno == ENOENT ? -3 : -1;
}

// The names of the locales, or of a locale's rule sets (-1 for an unknown locale), parted by
// spaces.
extern "C" __attribute__((used)) int32_t numwords_npm_locales(char* out, uint32_t room) {
    return int32_t(numwords_locales(out, room));
}
extern "C" __attribute__((used)) int32_t numwords_npm_rule_sets(char* out, uint32_t room,
                                                                const char* locale) {
    return int32_t(numwords_rule_sets(out, room, locale));
}

// The words of `count` values (int64_t, as a BigInt64Array holds them) one after another at
// `out`, which has room for 309 bytes a value (the longest words) and 512 from the last one's
// start (the translators' scratch), and the length of each in `lengths`:
// in bytes where all are ASCII (then sizes[1] is 0), in UTF-16 code units (what a JavaScript
// string counts) otherwise (sizes[1] is 1); their bytes in all in sizes[0]. Returns how many it
// spelled: `count`, or fewer when a value has no words (the first of those is the next one),
// which the single call then says.
extern "C" __attribute__((used)) int32_t
numwords_npm_spell_many(char* out, const int64_t* values, uint32_t count, const char* language,
                        int wording, uint32_t* lengths, uint32_t* sizes) {
    constexpr size_t room = 512; // the translators' room, whose words then go straight to `out`
    char* at = out;
    uint32_t i = 0;
    for (; i < count; ++i) {
        ptrdiff_t length = numwords_spell(at, room, values[i], language, wording);
        if (length < 0)
            break;
        lengths[i] = uint32_t(length);
        at += length;
    }
    sizes[0] = uint32_t(at - out);
    // The words' high bits, eight bytes at a time.
    uint64_t high = 0;
    const char* b = out;
    for (; b + 8 <= at; b += 8) {
        uint64_t eight;
        memcpy(&eight, b, 8);
        high |= eight;
    }
    for (; b < at; ++b)
        high |= static_cast<unsigned char>(*b);
    sizes[1] = (high & 0x8080808080808080u) != 0 ? 1 : 0;
    if (sizes[1] != 0) {
        b = out;
        for (uint32_t w = 0; w < i; ++w) {
            uint32_t units = 0;
            for (const char* end = b + lengths[w]; b < end; ++b) {
                auto c = static_cast<unsigned char>(*b);
                units += (c & 0xC0) != 0x80 ? 1 : 0; // a character: one unit,
                units += c >= 0xF0 ? 1 : 0;          // two beyond the basic plane
            }
            lengths[w] = units;
        }
    }
    return int32_t(i);
}
