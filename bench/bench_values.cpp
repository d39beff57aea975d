// Prints the benchmark's values, one a line, for measuring numspell as a whole process.
#include <stdio.h>

#include "values.h"

int main() {
    for (int32_t value : bench_values())
        printf("%d\n", int(value));
}
