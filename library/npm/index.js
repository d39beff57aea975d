// numwords: whole numbers written out in words in Albanian, English, French and Italian.
//
//     import { spell } from 'numwords';
//     spell(1001, 'en');                          // 'one thousand, one'
//     spell(5, 'fr', { wording: 'standard' });
//
// The WebAssembly is ready once the import has resolved; spell is synchronous from then on.
import create_numwords from './numwords_wasm.js';

const wasm = await create_numwords();

// Room for the words of any value in any wording, as the library sizes it.
const words_room = 1024;
const words = wasm._malloc(words_room);
const language_room = 16;
const language_text = wasm._malloc(language_room);
let language_in_memory = null;
// The memory never grows, so one view of it stays valid; one decoder serves every call.
const heap = wasm.HEAPU8;
const decoder = new TextDecoder();

const wordings = { program: 0, standard: 1 };
const ranges = {
  program: '1 to 2147483647',
  standard: '-999999999999999999 to 999999999999999999',
};
const two_to_32 = 4294967296;

export const languages = Object.freeze(['sq', 'en', 'fr', 'it']);

// Puts the language's name where the library reads it, once for a run of calls in one language.
function put_language(language) {
  if (language === language_in_memory)
    return true;
  if (typeof language !== 'string' || !/^[A-Za-z]{1,15}$/.test(language))
    return false;
  wasm.stringToUTF8(language, language_text, language_room);
  language_in_memory = language;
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

function unknown_language(language) {
  return new TypeError(
    `numwords: unknown language ${quoted(language)} (sq, en, fr, it or their English names)`);
}

export function spell(value, language, options = {}) {
  if (typeof options !== 'object' || options === null)
    throw new TypeError(
      `numwords: the options are an object such as { wording: 'standard' }, not ${quoted(options)}`);
  const wording_name = options.wording ?? 'program';
  if (!Object.hasOwn(wordings, wording_name))
    throw new TypeError(`numwords: unknown wording ${quoted(wording_name)} (program or standard)`);
  let high, low;
  if (typeof value === 'number') {
    if (!Number.isInteger(value))
      throw new TypeError(`numwords: ${value} is not a whole number`);
    if (!Number.isSafeInteger(value))
      throw new RangeError(`numwords: ${value} is beyond the numbers held exactly; pass a bigint`);
    high = Math.floor(value / two_to_32);
    low = (value - high * two_to_32) >>> 0;
  } else if (typeof value === 'bigint') {
    if (BigInt.asIntN(64, value) !== value)
      throw new RangeError(
      `numwords: ${value} is outside the ${wording_name} wording's range, ${ranges[wording_name]}`);
    high = Number(BigInt.asIntN(32, value >> 32n));
    low = Number(BigInt.asUintN(32, value));
  } else {
    throw new TypeError(`numwords: ${quoted(value)} is not a number or a bigint`);
  }
  const wording = wordings[wording_name];
  if (!put_language(language))
    throw unknown_language(language);
  const length = wasm._numwords_npm_spell(words, words_room, high, low, language_text, wording);
  if (length >= 0)
    return decoder.decode(heap.subarray(words, words + length));
  if (length === -2)
    throw new RangeError(
      `numwords: ${value} is outside the ${wording_name} wording's range, ${ranges[wording_name]}`);
  if (length === -1)
    throw unknown_language(language);
  throw new TypeError(`numwords: the ${wording_name} wording is not in this build`);
}
