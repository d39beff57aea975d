/* numwords' C API: whole numbers written out in words, in UTF-8: in the program's four
 * languages (Albanian, English, French, Italian) and in every locale and rule set of ICU's
 * spell-out. For C99 and later and for C++; safe to call from any number of threads at
 * once (nothing is shared between calls). */
#ifndef NUMWORDS_NUMWORDS_H
#define NUMWORDS_NUMWORDS_H

#include <stddef.h>
#include <stdint.h>

#include "numwords/version.h"

#if defined(NUMWORDS_BUILDING_LIBRARY)
#define NUMWORDS_API __attribute__((visibility("default")))
#else
#define NUMWORDS_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The wordings. PROGRAM: the words numwords itself shows, from 1 to 2147483647, kept as the
 * program writes them ("fourty", "two billions"). STANDARD: the words of common usage, as
 * ICU's spell-out rules give them, from -999999999999999999 to 999999999999999999. */
#define NUMWORDS_WORDING_PROGRAM 0
#define NUMWORDS_WORDING_STANDARD 1

/* Writes the words of `value` in `language` ("sq", "en", "fr", "it" or the English names
 * "albanian", "english", "french", "italian", in any case) and `wording` to `out`, as snprintf
 * does: at most room - 1 bytes and a terminating zero (nothing when room is 0, and `out` may
 * then be NULL), cut short at the end of a whole character if the words do not fit. Returns the
 * length of the whole words in bytes, without the terminator; room must exceed it for all of
 * them to be written. Unlike snprintf, it may also change the bytes after the terminator, up to
 * room: where there is room enough, the words are made in `out` itself.
 * On error returns -1, sets errno and, when room > 0, leaves an empty string in `out`:
 *   EINVAL  an unknown language (or NULL);
 *   ENOENT  an unknown wording, or a wording this build does not hold;
 *   ERANGE  a value outside the wording's range.
 * A call with more than one fault says the first of those three. */
NUMWORDS_API ptrdiff_t numwords_spell(char* out, size_t room, int64_t value, const char* language,
                                      int wording);

/* The library's version, "MAJOR.MINOR.PATCH": that of the library loaded at run time, where
 * NUMWORDS_VERSION_STRING (numwords/version.h) is that of the headers built against. */
NUMWORDS_API const char* numwords_version(void);
/* Writes the words of `value` (any int64_t) by the spell-out rule set `rule_set` of `locale`, as
 * ICU 72 formats it (without the soft hyphens it puts inside some words), to `out` as
 * numwords_spell does. `locale` is a name as ICU takes it ("de", "de_AT", "pt-BR", "sr_Latn", in
 * any case, with ICU's fallback) or the English name of one of the four languages; `rule_set`
 * one that numwords_rule_sets lists, with or without its leading %, NULL or "" for the locale's
 * default. On error returns -1, sets errno and, when room > 0, leaves an empty string in `out`:
 *   EINVAL  an unknown or NULL locale;
 *   ENOENT  a rule set the locale lacks. */
NUMWORDS_API ptrdiff_t numwords_spell_rules(char* out, size_t room, int64_t value,
                                            const char* locale, const char* rule_set);

/* The locales whose spell-out rules differ ("af agq ... zh_Hant"), and the public rule sets of
 * `locale` ("spellout-numbering-year spellout-numbering ...", without their %), as names parted by
 * single spaces in ICU's order, written to `out` as numwords_spell writes words. numwords_rule_sets
 * returns -1 with errno EINVAL for an unknown or NULL locale. */
NUMWORDS_API ptrdiff_t numwords_locales(char* out, size_t room);
NUMWORDS_API ptrdiff_t numwords_rule_sets(char* out, size_t room, const char* locale);

#ifdef __cplusplus
}
#endif

#endif
