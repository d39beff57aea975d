// Prints the benchmark's values, one a line, for measuring numspell as a whole process.
//   bench_values [COUNT]   (10,000,000 unless told)
#include <stdio.h>
#include <stdlib.h>

#include "values.h"

int main(int argc, char** argv) {
    size_t count = argc > 1 ? size_t(strtoull(argv[1], nullptr, 10)) : 10000000;
    static char buffer[1 << 20];
    setvbuf(stdout, buffer, _IOFBF, sizeof(buffer));
    for (int32_t value : bench_values(count))
        printf("%d\n", int(value));
}
