// numwords: whole numbers written out in words, in Albanian, English, French and Italian and in
// every locale and rule set of ICU's spell-out.
//
//     import { spell, locales, ruleSets } from 'numwords';
//     spell(1001, 'en');                                       // 'one thousand, one'
//     spell(5, 'fr', { wording: 'standard' });
//     spell(21, 'ru', { rules: 'spellout-cardinal-feminine' }); // 'двадцать одна'
//
// The WebAssembly is ready once the import has resolved; spell is synchronous from then on.
import create_numwords from './numwords_wasm.js';
import { program_range, standard_range } from './ranges.js';

const wasm = await create_numwords();

// Room for the words of any value in the program's and the standard wording, as the library
// sizes it; the words of the spell-out rules that do not fit are written again in room of
// their own.
const words_room = 1024;
const words = wasm._malloc(words_room);
// A locale's name as ICU takes it is at most 64 characters; rule-set names are shorter still.
const name_room = 72;
const language_text = wasm._malloc(name_room);
const rule_set_text = wasm._malloc(name_room);
let language_in_memory = null;
let rule_set_in_memory = null;
// The memory never grows, so one view of it stays valid; one decoder serves every call. Under
// Node, its Buffer over the same memory decodes short words in half TextDecoder's time, the
// more so through its own methods of each encoding (utf8Slice, latin1Slice), which its
// toString calls, where this Node has them.
const heap = wasm.HEAPU8;
const decoder = new TextDecoder();
const node_buffer = typeof globalThis.Buffer === 'function' ?
  globalThis.Buffer.from(heap.buffer, heap.byteOffset, heap.byteLength) : null;
const decode_utf8 = node_buffer === null ?
  (at, length) => decoder.decode(heap.subarray(at, at + length)) :
  typeof node_buffer.utf8Slice === 'function' ?
    (at, length) => node_buffer.utf8Slice(at, at + length) :
    (at, length) => node_buffer.toString('utf8', at, at + length);

// The `length` bytes of UTF-8 at `at` as a string.
function text_at(at, length) {
  return decode_utf8(at, length);
}

// The `length` characters of Latin-1 at `at`, a byte each, as a string: in a fraction of UTF-8's
// time (Node's latin1Slice makes the string straight from the bytes, where utf8Slice looks at
// each; a browser's TextDecoder for latin1 reads windows-1252, the same where the words are).
const latin1_decoder = new TextDecoder('latin1');
const latin1_at = node_buffer === null ?
  (at, length) => latin1_decoder.decode(heap.subarray(at, at + length)) :
  typeof node_buffer.latin1Slice === 'function' ?
    (at, length) => node_buffer.latin1Slice(at, at + length) :
    (at, length) => node_buffer.toString('latin1', at, at + length);

// What _numwords_npm_spell adds to the length of words it leaves in UTF-8; those of Latin-1
// alone it leaves a byte a character.
const in_utf8 = 1 << 30;

const wordings = { program: 0, standard: 1 };
const ranges = {
  program: `${program_range.smallest} to ${program_range.largest}`,
  standard: `${standard_range.smallest} to ${standard_range.largest}`,
};
const two_to_32 = 4294967296;

export const languages = Object.freeze(['sq', 'en', 'fr', 'it']);

// Puts a name where the library reads it (at `text`, last holding `in_memory`); false for a
// text that can be no such name.
function put_name(name, text, in_memory) {
  if (name === in_memory)
    return true;
  if (typeof name !== 'string' || !/^%?[A-Za-z0-9_-]{1,64}$/.test(name))
    return false;
  wasm.stringToUTF8(name, text, name_room);
  return true;
}

// Which of the four languages the name in memory is (their order in languages), or -1.
let program_language = -1;

function put_language(language) {
  if (language === language_in_memory)
    return true;
  if (!put_name(language, language_text, language_in_memory))
    return false;
  language_in_memory = language;
  program_language = wasm._numwords_npm_language(language_text);
  return true;
}

// How many characters of a rejected text a message shows, as numspell does.
const quoted_characters = 40;

// Escapes of the characters that could act on a terminal, and of the backslash, as numspell
// writes them.
const escapes = { '\t': '\\t', '\n': '\\n', '\r': '\\r', '\\': '\\\\' };

// `text` for a message: a string's first 40 characters in single quotes, control characters
// and backslashes escaped as numspell escapes them; anything else as String gives it, cut too.
function quoted(text) {
  if (typeof text !== 'string') {
    try {
      return [...String(text)].slice(0, quoted_characters).join('');
    } catch {
      return typeof text;
    }
  }
  const cut = [...text].slice(0, quoted_characters).join('');
  return `'${cut.replace(/[\x00-\x1f\x7f\\]/g, (c) => escapes[c] ??
    `\\x${c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0')}`)}'`;
}

function unknown_locale(language) {
  return new TypeError(`numwords: unknown language or locale ${quoted(language)} (locales() lists them)`);
}

// The words that the library wrote at `words`, `length` bytes of them; when they did not fit,
// `write(out, room)` writes them again into room of their size.
function words_written(length, write) {
  if (length < words_room)
    return text_at(words, length);
  const room = wasm._malloc(length + 1);
  try {
    write(room, length + 1);
    return text_at(room, length);
  } finally {
    wasm._free(room);
  }
}

// The two 32-bit halves of the value split last, in variables of their own rather than an
// array made on every call.
let high_half = 0;
let low_half = 0;

// Splits the value into high_half and low_half; false for a bigint beyond 64 bits, an
// exception for what is no whole number or beyond the numbers held exactly.
function split(value) {
  if (typeof value === 'number') {
    if ((value | 0) === value) {
      high_half = value >> 31;
      low_half = value >>> 0;
      return true;
    }
    if (!Number.isInteger(value))
      throw new TypeError(`numwords: ${value} is not a whole number`);
    if (!Number.isSafeInteger(value))
      throw new RangeError(`numwords: ${value} is beyond the numbers held exactly; pass a bigint`);
    high_half = Math.floor(value / two_to_32);
    low_half = (value - high_half * two_to_32) >>> 0;
    return true;
  }
  if (typeof value === 'bigint') {
    if (BigInt.asIntN(64, value) !== value)
      return false;
    high_half = Number(BigInt.asIntN(32, value >> 32n));
    low_half = Number(BigInt.asUintN(32, value));
    return true;
  }
  throw new TypeError(`numwords: ${quoted(value)} is not a number or a bigint`);
}

function beyond_64_bits(value) {
  return new RangeError(`numwords: ${value} is outside the 64-bit range`);
}

// The words of ICU's spell-out rules for the language's locale (rules undefined: its default).
function spell_rules(high, low, language, rules) {
  if (!put_language(language))
    throw unknown_locale(language);
  let rule_set = 0; // the default
  if (rules !== undefined && rules !== '') {
    if (!put_name(rules, rule_set_text, rule_set_in_memory)) {
      if (wasm._numwords_npm_rule_sets(words, 0, language_text) < 0)
        throw unknown_locale(language);
      throw no_rule_set(rules, language);
    }
    rule_set_in_memory = rules;
    rule_set = rule_set_text;
  }
  const write = (out, room) =>
    wasm._numwords_npm_spell_rules(out, room, high, low, language_text, rule_set);
  const length = write(words, words_room);
  if (length >= 0)
    return words_written(length, write);
  if (length === -3)
    throw no_rule_set(rules, language);
  throw unknown_locale(language);
}

function no_rule_set(rules, language) {
  return new TypeError(
    `numwords: no rule set ${quoted(rules)} in locale ${quoted(language)} (ruleSets(${quoted(language)}) lists them)`);
}

// The options of a call that gives none.
const no_options = Object.freeze({});

export function spell(value, language, options = no_options) {
  if (typeof options !== 'object' || options === null)
    throw new TypeError(
      `numwords: the options are an object such as { wording: 'standard' }, not ${quoted(options)}`);
  const wording_name = options.wording;
  if (wording_name !== undefined && !Object.hasOwn(wordings, wording_name))
    throw new TypeError(`numwords: unknown wording ${quoted(wording_name)} (program or standard)`);
  const rules = options.rules;
  if (rules !== undefined) {
    if (wording_name === 'program')
      throw new TypeError('numwords: rules are for the standard wording, not the program\'s');
    if (!split(value))
      throw beyond_64_bits(value);
    return spell_rules(high_half, low_half, language, rules);
  }
  const name = wording_name ?? 'program';
  if (!split(value))
    throw put_language(language) && program_language < 0
      ? beyond_64_bits(value)
      : new RangeError(`numwords: ${value} is outside the ${name} wording's range, ${ranges[name]}`);
  const high = high_half;
  const low = low_half;
  if (!put_language(language))
    throw unknown_locale(language);
  const length = wasm._numwords_npm_spell(words, words_room, high, low, program_language,
    wordings[name]);
  if (length >= in_utf8)
    return text_at(words, length - in_utf8);
  if (length >= 0)
    return latin1_at(words, length);
  if (length === -2)
    throw new RangeError(
      `numwords: ${value} is outside the ${name} wording's range, ${ranges[name]}`);
  if (length === -3)
    throw new TypeError(`numwords: the ${name} wording is not in this build`);
  // Not one of the four languages: a locale of the spell-out rules, in the standard wording.
  if (wording_name === 'program')
    throw new TypeError(
      `numwords: the program wording has only sq, en, fr and it, not ${quoted(language)}`);
  return spell_rules(high, low, language, undefined);
}

// spellMany spells the four languages' values a chunk at a time in one call of the library:
// the values in as 64-bit integers, the words out one after another with their lengths, read
// as one string and cut. The words of a chunk take some hundred kilobytes: a string that long
// lies where the garbage collector's young generation does not copy it again and again.
const chunk = 2048;
const chunk_room = 256 * 1024;
const chunk_values = wasm._malloc(chunk * 8);
const chunk_lengths = wasm._malloc(chunk * 4);
const chunk_ends = wasm._malloc(8);
const chunk_words = wasm._malloc(chunk_room);
const values_in = new Int32Array(heap.buffer, chunk_values, chunk * 2);
const bigints_in = new BigInt64Array(heap.buffer, chunk_values, chunk);
const lengths_out = new Uint32Array(heap.buffer, chunk_lengths, chunk);
const ends_out = new Uint32Array(heap.buffer, chunk_ends, 2);

// Puts values[from] onward, as many as fit in a chunk, where the library reads them; returns
// how many it put: fewer where a value is no 64-bit whole number (that one is the next).
function put_values(values, from) {
  const count = Math.min(chunk, values.length - from);
  if (values instanceof BigInt64Array) {
    bigints_in.set(values.subarray(from, from + count));
    return count;
  }
  if (values instanceof Int32Array) {
    for (let i = 0; i < count; ++i) {
      const v = values[from + i];
      values_in[2 * i] = v;
      values_in[2 * i + 1] = v >> 31;
    }
    return count;
  }
  for (let i = 0; i < count; ++i) {
    const v = values[from + i];
    if (typeof v === 'number' && Number.isSafeInteger(v)) {
      const high = Math.floor(v / two_to_32);
      values_in[2 * i] = v - high * two_to_32;
      values_in[2 * i + 1] = high;
    } else if (typeof v === 'bigint' && BigInt.asIntN(64, v) === v) {
      bigints_in[i] = v;
    } else {
      return i;
    }
  }
  return count;
}

// The words of values[index] as spell gives them, or what it throws, its message then naming
// the index.
function spell_at(values, index, language, options) {
  try {
    return spell(values[index], language, options);
  } catch (error) {
    error.message = error.message.replace(/^numwords: /, `numwords: values[${index}]: `);
    throw error;
  }
}

// The words of every value of an array, a BigInt64Array or an Int32Array, as spell gives each;
// the error of the first value it cannot spell names its index.
export function spellMany(values, language, options = no_options) {
  if (!Array.isArray(values) && !(values instanceof BigInt64Array) &&
      !(values instanceof Int32Array))
    throw new TypeError(
      `numwords: the values are an array, a BigInt64Array or an Int32Array, not ${quoted(values)}`);
  // The language and options said wrong as spell says them, whatever the values.
  spell(1, language, options);
  const all = new Array(values.length);
  const wording = wordings[options.wording ?? 'program'];
  if (options.rules !== undefined || !put_language(language) || program_language < 0) {
    // The spell-out rules of a locale: a value at a time.
    for (let i = 0; i < values.length; ++i)
      all[i] = spell_at(values, i, language, options);
    return all;
  }
  for (let from = 0; from < values.length;) {
    const count = put_values(values, from);
    let spelled = 0;
    while (spelled < count) {
      const more = wasm._numwords_npm_spell_many(chunk_words, chunk_room,
        chunk_values + 8 * spelled, count - spelled, program_language, wording,
        chunk_lengths, chunk_ends);
      // Characters of Latin-1, a byte each.
      const text = latin1_at(chunk_words, ends_out[0]);
      for (let i = 0, at = 0; i < more; ++i) {
        const length = lengths_out[i];
        all[from + spelled + i] = text.slice(at, at + length);
        at += length;
      }
      spelled += more;
      if (ends_out[1] !== 0 || more === 0)
        break;
    }
    from += spelled;
    // A value the library left, or one put_values did not put: spell says what is wrong with
    // it (or spells it).
    if (spelled < chunk && from < values.length) {
      all[from] = spell_at(values, from, language, options);
      ++from;
    }
  }
  return all;
}

// The names a writer of names parted by spaces wrote, as an array.
function names(write) {
  const length = write(words, words_room);
  if (length < 0)
    return null;
  const all = words_written(length, write);
  return all === '' ? [] : all.split(' ');
}

const locale_list = Object.freeze(names((out, room) => wasm._numwords_npm_locales(out, room)));

// The locales whose spell-out rules differ, each under one name ('af', ..., 'zh_Hant').
export function locales() {
  return [...locale_list];
}

// The public spell-out rule sets of a locale, names without their %.
export function ruleSets(locale) {
  if (!put_language(locale))
    throw unknown_locale(locale);
  const list = names((out, room) => wasm._numwords_npm_rule_sets(out, room, language_text));
  if (list === null)
    throw unknown_locale(locale);
  return list;
}
