// The npm package numwords as a project takes it: installed from its tarball, imported by name.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { languages, locales, ruleSets, spell, spellMany } from 'numwords';

test('spells in the program wording, synchronously once imported', () => {
  const cases = [
    [1001, 'en', 'one thousand, one'],
    [1001, 'sq', 'një mijë e një'],
    [1001n, 'Albanian', 'një mijë e një'],
    [80, 'fr', 'quatre-vingts'],
    [14, 'it', 'quatordici'],
    [2147483647, 'english', 'two billions, one hundred and fourty-seven millions, four hundred ' +
      'and eighty-three thousand, six hundred and fourty-seven'],
  ];
  for (const [value, language, words] of cases) {
    assert.equal(spell(value, language), words);
    assert.equal(spell(value, language, { wording: 'program' }), words);
  }
  assert.deepEqual(languages, ['sq', 'en', 'fr', 'it']);
});

test('a value outside the range is a RangeError, never words', () => {
  for (const value of [0, -1, 2147483648, 2 ** 53, -(2n ** 63n), 2n ** 64n])
    assert.throws(() => spell(value, 'en'), RangeError, String(value));
});

test('a range error names the range of its wording', () => {
  const cases = [
    [0, 'program', 'numwords: 0 is outside the program wording\'s range, 1 to 2147483647'],
    [2147483648, 'program',
      'numwords: 2147483648 is outside the program wording\'s range, 1 to 2147483647'],
    [10n ** 18n, 'standard', 'numwords: 1000000000000000000 is outside the standard wording\'s ' +
      'range, -999999999999999999 to 999999999999999999'],
    [-(2n ** 63n) - 1n, 'standard', 'numwords: -9223372036854775809 is outside the standard ' +
      'wording\'s range, -999999999999999999 to 999999999999999999'],
  ];
  for (const [value, wording, message] of cases)
    assert.throws(() => spell(value, 'en', { wording }), { name: 'RangeError', message });
});

test('what is not a whole number, a language or a wording is a TypeError', () => {
  assert.throws(() => spell(1.5, 'en'), TypeError);
  assert.throws(() => spell('1', 'en'), TypeError);
  assert.throws(() => spell(1, 'xx'), TypeError);
  assert.throws(() => spell(1, 'de', { wording: 'program' }), TypeError);
  assert.throws(() => spell(1, 'en'.repeat(10)), TypeError);
  assert.throws(() => spell(1, undefined), TypeError);
  assert.throws(() => spell(1, 'en', { wording: 'formal' }), TypeError);
  assert.throws(() => spell(1, 'en', { wording: 'toString' }), TypeError);
  // A failed call leaves the next one right.
  assert.equal(spell(1, 'en'), 'one');
});

test('the standard wording, or a clear error while the build has none', (t) => {
  let words;
  try {
    words = spell(5, 'fr', { wording: 'standard' });
  } catch (error) {
    assert.match(error.message, /not in this build/);
    t.skip('the standard wording is not in this build');
    return;
  }
  assert.equal(words, 'cinq');
});

test('the options are an object: a string or null is a TypeError that names the wording', () => {
  for (const options of ['standard', null, 42])
    assert.throws(() => spell(42, 'en', options), { name: 'TypeError', message: /wording/ });
  assert.equal(spell(42, 'en', undefined), 'fourty-two');
});

test('a message quotes at most 40 characters of what it rejects', () => {
  const long = 'x'.repeat(1 << 20);
  const cases = [
    [() => spell(1, long), /^numwords: unknown language or locale 'x{40}' \(/],
    [() => spell(1, 'en', { wording: long }), /^numwords: unknown wording 'x{40}' \(/],
    [() => spell(long, 'en'), /^numwords: 'x{40}' is not a number or a bigint$/],
    [() => spell('5', 'en'), /^numwords: '5' is not a number or a bigint$/],
    [() => spell(1, 'e\n\x1b\\'), /^numwords: unknown language or locale 'e\\n\\x1B\\\\' \(/],
    [() => spell(1, 'é'.repeat(50)), /^numwords: unknown language or locale 'é{40}' \(/],
  ];
  for (const [call, message] of cases)
    assert.throws(call, { name: 'TypeError', message });
});

test('the spell-out rules of any locale, over the whole 64-bit range', () => {
  const cases = [
    [21, 'ru', 'spellout-cardinal-feminine', 'двадцать одна'],
    [21, 'de', 'spellout-ordinal', 'einundzwanzigste'],
    [21, 'de', '%spellout-ordinal', 'einundzwanzigste'],
    [3, 'es', 'spellout-ordinal-feminine', 'tercera'],
    [1999n, 'en', 'spellout-numbering-year', 'nineteen ninety-nine'],
    [21, 'English', 'spellout-ordinal', 'twenty-first'],
    [21, 'de_AT', undefined, 'einundzwanzig'],
    [21, 'pt-BR', '', 'vinte e um'],
    [2n ** 63n - 1n, 'de', 'spellout-ordinal', '9.223.372.036.854.775.807.'],
    [-(2n ** 63n), 'en', 'spellout-numbering', '-9,223,372,036,854,775,808'],
    [10n ** 18n, 'ar', undefined, '١٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠٬٠٠٠'],
  ];
  for (const [value, locale, rules, words] of cases) {
    assert.equal(spell(value, locale, { rules }), words, `${locale} ${rules} ${value}`);
    assert.equal(spell(value, locale, { wording: 'standard', rules }), words);
  }
  // The four languages keep their wordings without rules.
  assert.equal(spell(1001, 'en'), 'one thousand, one');
  assert.equal(spell(1001, 'en', { rules: 'spellout-numbering' }), 'one thousand one');
});

test('an unknown locale or rule set is a TypeError naming it', () => {
  const cases = [
    [() => spell(1, 'xx', { rules: 'spellout-ordinal' }), /unknown language or locale 'xx'/],
    [() => spell(1, 'de', { rules: 'spellout-x' }), /no rule set 'spellout-x' in locale 'de'/],
    [() => spell(1, 'de', { rules: 'a b' }), /no rule set 'a b' in locale 'de'/],
    [() => spell(1, 'en', { wording: 'program', rules: 'spellout-ordinal' }), /standard wording/],
    [() => spell(1, 'ru', { wording: 'program' }), /only sq, en, fr and it, not 'ru'/],
    [() => ruleSets('x'.repeat(100)), new RegExp(`'${'x'.repeat(40)}'`)],
  ];
  for (const [call, message] of cases)
    assert.throws(call, (error) => error instanceof TypeError && message.test(error.message));
  assert.throws(() => spell(2n ** 63n, 'de'), RangeError);
  assert.throws(() => spell(1.5, 'de'), TypeError);
  assert.equal(spell(1, 'de'), 'eins');
});

test('the locales and their rule sets', () => {
  const all = locales();
  assert.equal(all.length, 86);
  for (const locale of ['de', 'en', 'ru', 'sr_Latn', 'zh_Hant'])
    assert.ok(all.includes(locale), locale);
  assert.ok(ruleSets('ru').includes('spellout-cardinal-feminine'));
  assert.equal(all.reduce((n, locale) => n + ruleSets(locale).length, 0), 580);
  // The lists handed out are the caller's own.
  all.pop();
  assert.equal(locales().length, 86);
});

test('spellMany spells an array, a BigInt64Array or an Int32Array as spell spells each', () => {
  const cases = [
    [[1, 2, 3], 'en', {}, ['one', 'two', 'three']],
    [new Int32Array([1001, 14]), 'it', {}, [spell(1001, 'it'), 'quatordici']],
    [new BigInt64Array([5n, -5n]), 'fr', { wording: 'standard' }, ['cinq', 'moins cinq']],
    [[21, 21n], 'de', { rules: 'spellout-ordinal' }, ['einundzwanzigste', 'einundzwanzigste']],
    [[], 'en', {}, []],
  ];
  for (const [values, language, options, words] of cases)
    assert.deepEqual(spellMany(values, language, options), words);
});

test('spellMany throws as spell does, naming the first bad value by its index', () => {
  const cases = [
    [[1, 0], 'en', {}, RangeError, /^numwords: values\[1\]: 0 is outside the program wording/],
    [new Int32Array([1, -1]), 'en', {}, RangeError, /^numwords: values\[1\]: /],
    [new BigInt64Array([10n ** 18n]), 'en', { wording: 'standard' }, RangeError,
      /^numwords: values\[0\]: /],
    [[1, 1.5], 'en', {}, TypeError, /^numwords: values\[1\]: 1.5 is not a whole number/],
    [['1'], 'en', {}, TypeError, /^numwords: values\[0\]: /],
    [[1], 'xx', {}, TypeError, /^numwords: unknown language or locale 'xx'/],
    [[], 'en', { wording: 'formal' }, TypeError, /^numwords: unknown wording 'formal'/],
    [new Float64Array([1]), 'en', {}, TypeError, /^numwords: the values are an array/],
    ['123', 'en', {}, TypeError, /^numwords: the values are an array/],
  ];
  for (const [values, language, options, type, message] of cases)
    assert.throws(() => spellMany(values, language, options), { name: type.name, message });
});

test('spellMany over many chunks gives what spell gives, and the index of a late bad value', () => {
  // Values across the range, then some of the longest words, more than one call's room holds.
  const values = Array.from({ length: 5000 }, (_, i) => 1 + i * 429496);
  values.push(...Array(2500).fill(1777777777));
  for (const language of ['sq', 'en', 'fr', 'it']) {
    assert.deepEqual(spellMany(values, language), values.map((v) => spell(v, language)));
    assert.deepEqual(spellMany(Int32Array.from(values), language, { wording: 'standard' }),
      values.map((v) => spell(v, language, { wording: 'standard' })));
  }
  const late = [...values];
  late[700] = 0;
  late[900] = 'x';
  assert.throws(() => spellMany(late, 'en'), { name: 'RangeError', message: /values\[700\]/ });
  late[700] = 1;
  assert.throws(() => spellMany(late, 'en'), { name: 'TypeError', message: /values\[900\]/ });
  late[900] = 1;
  late[6000] = -1;
  assert.throws(() => spellMany(late, 'en'), { name: 'RangeError', message: /values\[6000\]/ });
  const bigints = BigInt64Array.from(values, BigInt);
  bigints[513] = -(10n ** 18n);
  assert.throws(() => spellMany(bigints, 'fr', { wording: 'standard' }),
    { name: 'RangeError', message: /values\[513\]/ });
});

test('every group and scale word of the four languages comes out whole, a byte a character', () => {
  // Each group value in each place, in the forms before more words and at the end.
  const values = [1000000000, 1000000001, 2000000000, 2000000001];
  for (let g = 1; g <= 999; ++g)
    values.push(g, g * 1000, g * 1000 + 1, g * 1000000, g * 1000000 + 1);
  // English, French and Italian words have no letter beyond ASCII, Albanian's none beyond ë.
  const letters = { sq: /^[ -~ë]+$/, en: /^[ -~]+$/, fr: /^[ -~]+$/, it: /^[ -~]+$/ };
  for (const language of languages) {
    const words = values.map((v) => spell(v, language));
    for (const [i, text] of words.entries())
      assert.match(text, letters[language], `${language} ${values[i]}`);
    assert.deepEqual(spellMany(values, language), words);
  }
});

test('spellMany writes words beyond ASCII as the spell-out rules decoded from UTF-8 give them', () => {
  // The standard wording's words are the rules' own; accents stand first, last and between.
  const values = Array.from({ length: 300 }, (_, i) => 1 + i * 21474836471);
  values.push(0, 3, 23, 123, 1003, 23023, 1000003, -23, 999999999999999999n);
  for (const language of languages) {
    assert.deepEqual(spellMany(values, language, { wording: 'standard' }),
      values.map((v) => spell(v, language, { rules: 'spellout-numbering' })), language);
  }
});
