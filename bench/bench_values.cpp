// Prints the benchmark's values, one a line, for measuring numspell as a whole process: the
// program wording's (0 to 2147483647), or with --standard the standard wording's, of every
// length from 1 to 18 digits alike and half of them negative.
//   bench_values [--standard] [COUNT]   (10,000,000 unless told)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "values.h"

int main(int argc, char** argv) {
    bool standard = argc > 1 && strcmp(argv[1], "--standard") == 0;
    int at = standard ? 2 : 1;
    size_t count = argc > at ? size_t(strtoull(argv[at], nullptr, 10)) : 10000000;
    static char buffer[1 << 20];
    setvbuf(stdout, buffer, _IOFBF, sizeof(buffer));
    if (standard) {
        for (int64_t value : bench_values_standard(count))
            printf("%lld\n", (long long)value);
    } else {
        for (int32_t value : bench_values(count))
            printf("%d\n", int(value));
    }
}
