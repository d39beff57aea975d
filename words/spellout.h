// The standard wording in every locale and rule set ICU spells: ICU's rule-based number format
// rules for spelling out (Unicode's data), compiled into constant tables
// (words/spellout_tables.h) and evaluated here, byte for byte as ICU formats an int64_t, in
// UTF-8, but for the soft hyphens (U+00AD) ICU puts inside some words, which are left out.
//
// A speller is one way of spelling: a locale's rules with its digits, separators and plural
// rules. Nothing is allocated and nothing is shared between calls. Hosted builds only.
#pragma once

#include <stddef.h>
#include <stdint.h>

#if __STDC_HOSTED__

// The speller of a locale name as ICU takes it ("de", "de_AT", "pt-BR", "sr_Latn", in any
// case), with ICU's fallback (de_AT_x to de_AT to de); -1 when ICU has no rules for it.
int spellout_speller(const char* name, size_t length);

// A rule set of the speller by its name, with or without its leading % ("spellout-ordinal");
// -1 when the speller has no public rule set of that name.
int spellout_rule_set(int speller, const char* name, size_t length);

// The rule set ICU uses for the speller when none is named.
int spellout_default_rule_set(int speller);

// The words of `value` by `rule_set` (of `speller`), written to `out` as snprintf does: at most
// room - 1 bytes and a terminating zero (nothing when room is 0), cut at the end of a whole
// character. Returns the length of the whole words. The rule set must be the speller's.
size_t spellout_format(int64_t value, int speller, int rule_set, char* out, size_t room);

// The locales whose rules differ, each under one name ("de", "de_CH", "sr_Latn", ...), and
// the public rule sets of a speller (names without their %).
struct spellout_name {
    const char* chars;
    size_t length;
};
size_t spellout_locale_count();
spellout_name spellout_locale(size_t index);
size_t spellout_rule_set_count(int speller);
spellout_name spellout_rule_set_name(int speller, size_t index);

#endif
