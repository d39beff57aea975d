// A program of another project, built against numwords' library: one number in English and
// in Albanian (through the code page 437 table), in UTF-8.
#include <stdio.h>

#include "core/cp437.h"
#include "words/words.h"

void print_utf8(const words_text& words) {
    for (int16_t i = 0; i < words.length; ++i) {
        char utf8[3];
        int n = utf8_of_cp437(uint8_t(words.chars[i]), utf8);
        fwrite(utf8, 1, size_t(n), stdout);
    }
    putchar('\n');
}

int main() {
    print_utf8(english_words(1001));
    print_utf8(albanian_words(1001));
    return 0;
}
