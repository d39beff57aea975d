// The npm package's way into the library: the C API with the value in two 32-bit halves, since
// this JavaScript glue passes no 64-bit integers, and the error as a negative result.
#include <errno.h>
#include <stdint.h>

#include "numwords/numwords.h"

// The words' length, or the error: -1 an unknown language, -2 a value outside the wording's
// range, -3 a wording this build does not hold.
extern "C" __attribute__((used)) int32_t numwords_npm_spell(char* out, uint32_t room, int32_t high,
                                                            uint32_t low, const char* language,
                                                            int wording) {
    int64_t value = int64_t(uint64_t(uint32_t(high)) << 32 | low);
    ptrdiff_t length = numwords_spell(out, room, value, language, wording);
    if (length >= 0)
        return int32_t(length);
    return errno == ERANGE ? -2 : errno == ENOENT ? -3 : -1;
}
