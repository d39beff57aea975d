// numspell's job done with ICU's rule-based spell-out, for the whole-process comparison: reads
// a number a line, writes its words in UTF-8, with the same 1 MiB buffers as the I/O floor.
//   icu_spell LANG   (an ICU locale: sq, en, fr, it)
#include <stdio.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include "line_io.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: icu_spell LANG\n");
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_SPELLOUT, icu::Locale(argv[1]), status);
    if (U_FAILURE(status)) {
        fprintf(stderr, "icu_spell: %s\n", u_errorName(status));
        return 2;
    }
    static line_output out;
    icu::UnicodeString text;
    icu::FieldPosition position;
    std::string utf8;
    for_each_line([&](const char* p, const char* end) {
        int32_t value = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            value = value * 10 + (*p - '0');
        text.remove();
        format.format(value, text, position);
        utf8.clear();
        text.toUTF8String(utf8);
        utf8 += '\n';
        out.put(utf8.data(), utf8.size());
    });
    return out.flush() ? 0 : 1;
}
