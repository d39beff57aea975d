// The npm package's way into the library: the C API with the value in two 32-bit halves, since
// this JavaScript glue passes no 64-bit integers, and the error as a negative result.
#include <errno.h>
#include <stdint.h>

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
