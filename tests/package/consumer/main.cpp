// A program of another project, built against numwords' library: one number in English and
// in Albanian, the error of a value out of range, and the spell-out rules of another locale.
#include <cstdio>
#include <stdexcept>

#include <numwords/numwords.hpp>

int main() {
    std::printf("%s\n", numwords::spell(1001, numwords::language::english).c_str());
    std::printf("%s\n", numwords::spell(1001, *numwords::language_of("sq")).c_str());
    if (numwords::spell(21, "de", "spellout-ordinal") != "einundzwanzigste" ||
        numwords::locales().size() != 86) {
        std::printf("not the spell-out rules of German\n");
        return 1;
    }
    try {
        numwords::spell(-1, numwords::language::french);
    } catch (const std::out_of_range&) {
        return 0;
    }
    std::printf("no std::out_of_range for -1\n");
    return 1;
}
