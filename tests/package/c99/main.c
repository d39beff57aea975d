/* A C99 program of another project, built against numwords' C API: one number in English and
 * in Albanian, a buffer too small for the words, and each error with its errno; the spell-out
 * rules of another locale and their lists. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <numwords/numwords.h>

/* Failed checks are counted and do not end the program, so one run reports them all; the count
   decides the exit status. */
static int faults = 0;

static void expect(int holds, const char* what) {
    if (!holds) {
        fprintf(stderr, "not so: %s\n", what);
        ++faults;
    }
}

int main(void) {
    char words[256];
    /* The result is the length in bytes without the terminating zero, as the 4 for "sept" below
       shows. */
    ptrdiff_t n = numwords_spell(words, sizeof words, 1001, "en", NUMWORDS_WORDING_PROGRAM);
    expect(n == 17, "1001 in English takes 17 bytes");
    printf("%s\n", words);
    n = numwords_spell(words, sizeof words, 1001, "albanian", NUMWORDS_WORDING_PROGRAM);
    printf("%s\n", words);

    /* Six bytes hold five characters and the terminating zero. The result is still the full 17, so
       a caller can tell a cut text by a result not less than the buffer's size. */
    char small[6];
    n = numwords_spell(small, sizeof small, 1001, "en", NUMWORDS_WORDING_PROGRAM);
    expect(n == 17 && strcmp(small, "one t") == 0, "a small buffer holds the words' start");
    /* A null buffer of size 0 only asks for the length. */
    expect(numwords_spell(NULL, 0, 7, "fr", NUMWORDS_WORDING_PROGRAM) == 4, "sept: 4 bytes");

    /* errno is cleared before each failing call, so that a value left by an earlier one cannot
       satisfy the check. */
    errno = 0;
    /* The buffer still holds the Albanian words at this point; on this error it must come back as
       an empty string. */
    expect(numwords_spell(words, sizeof words, 0, "en", NUMWORDS_WORDING_PROGRAM) == -1 &&
               errno == ERANGE && words[0] == 0,
           "0 is out of the program wording's range");
    errno = 0;
    expect(numwords_spell(words, sizeof words, 5, "de", NUMWORDS_WORDING_PROGRAM) == -1 &&
               errno == EINVAL,
           "de is not a language");
    errno = 0;
    /* An unknown wording gives ENOENT, an unknown language EINVAL; the rule sets and locales below
       divide the two in the same way. */
    expect(numwords_spell(words, sizeof words, 5, "en", 7) == -1 && errno == ENOENT,
           "7 is not a wording");
    expect(strcmp(numwords_version(), NUMWORDS_VERSION_STRING) == 0,
           "the library is of the headers' version");

    n = numwords_spell_rules(words, sizeof words, 21, "de", "spellout-ordinal");
    expect(n == 16 && strcmp(words, "einundzwanzigste") == 0, "21 in German, as an ordinal");
    n = numwords_spell_rules(words, sizeof words, 21, "ru", "spellout-cardinal-feminine");
    expect(strcmp(words, "\xD0\xB4\xD0\xB2\xD0\xB0\xD0\xB4\xD1\x86\xD0\xB0\xD1\x82\xD1\x8C "
                         "\xD0\xBE\xD0\xB4\xD0\xBD\xD0\xB0") == 0,
           "21 in Russian, feminine");
    /* Without a rule set's name, English gives grouped digits. INT64_MIN has no positive
       counterpart in 64 bits, so a plain negation would overflow. */
    n = numwords_spell_rules(words, sizeof words, INT64_MIN, "en", NULL);
    expect(strcmp(words, "-9,223,372,036,854,775,808") == 0, "INT64_MIN in English");
    errno = 0;
    expect(numwords_spell_rules(words, sizeof words, 5, "xx", NULL) == -1 && errno == EINVAL,
           "xx is not a locale");
    errno = 0;
    expect(numwords_spell_rules(words, sizeof words, 5, "de", "spellout-x") == -1 &&
               errno == ENOENT,
           "de has no rule set spellout-x");
    /* Both calls must give the same length, even if the list is longer than the buffer, so only
       its start is compared. */
    n = numwords_locales(NULL, 0);
    expect(n > 0 && numwords_locales(words, sizeof words) == n && strncmp(words, "af ", 3) == 0,
           "the locales, from af");
    /* At most 255 bytes of the list are kept, so the name has to occur within them. */
    expect(numwords_rule_sets(words, sizeof words, "de") > 0 &&
               strstr(words, "spellout-ordinal") != NULL,
           "German has ordinals");
    return faults == 0 ? 0 : 1;
}
