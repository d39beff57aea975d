// Writes ranges.js, the npm package's ranges of the wordings, from words/ranges.h: the one
// place they are written, so that the package's messages say what the library takes. Built
// and run while building the package (under the web build's emulator, Node).
#include <stdio.h>

#include "words/ranges.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: write_ranges OUTPUT.js\n");
        return 2;
    }
    FILE* out = fopen(argv[1], "w");
    if (out == nullptr) {
        perror(argv[1]);
        return 1;
    }
    // Bigints, which hold the standard wording's edges exactly.
    fprintf(out,
            "// The wordings' ranges, written from words/ranges.h while building.\n"
            "export const program_range = Object.freeze({ smallest: %lldn, largest: %lldn });\n"
            "export const standard_range = Object.freeze({ smallest: %lldn, largest: %lldn });\n",
            static_cast<long long>(program_smallest), static_cast<long long>(program_largest),
            static_cast<long long>(standard_smallest), static_cast<long long>(standard_largest));
    if (fclose(out) != 0) {
        perror(argv[1]);
        return 1;
    }
    return 0;
}
