// The package's types as a TypeScript project takes them: what it may call compiles, what it
// may not is an error.
import { languages, locales, ruleSets, spell, spellMany, type Locale, type RuleSet, type SpellOptions } from 'numwords';

const words: string = spell(1001, 'en');
const large: string = spell(999999999999999999n, 'fr', { wording: 'standard' });
const options: SpellOptions = { wording: 'program' };
const code: 'sq' | 'en' | 'fr' | 'it' = languages[0];
const german: Locale = 'de';
const ordinal: RuleSet = 'spellout-ordinal';
const rules: string = spell(21n, german, { rules: ordinal });
const all: Locale[] = locales();
const sets: RuleSet[] = ruleSets('ru');
const many: string[] = spellMany([1, 2n], 'en', { wording: 'standard' });
const typed: string[] = spellMany(new BigInt64Array([1n]), 'fr').concat(
  spellMany(new Int32Array([1]), german, { rules: ordinal }));
console.log(words, large, options, code, spell(7, 'Italian'), rules, all, sets,
  spell(21, 'ru', { rules: 'spellout-cardinal-feminine' }), spell(1, 'de_AT'), many, typed);

// @ts-expect-error: no such wording
spell(1, 'en', { wording: 'formal' });
// @ts-expect-error: a value is a number or a bigint
spell('1', 'en');
// @ts-expect-error: the language is not optional
spell(1);
// @ts-expect-error: a rule set is a name
spell(1, 'de', { rules: 5 });
// @ts-expect-error: the values are an array or an integer typed array
spellMany(new Float64Array([1]), 'en');
// @ts-expect-error: a value of the array is a number or a bigint
spellMany(['1'], 'en');
