// numwords: whole numbers written out in words in Albanian, English, French and Italian.

/** An ISO 639-1 code or an English name, in any case. */
export type Language =
  | 'sq' | 'en' | 'fr' | 'it'
  | 'albanian' | 'english' | 'french' | 'italian'
  | (string & {});

/**
 * `program`: the words the numwords program shows, 1 to 2147483647, as it writes them
 * ("fourty", "two billions"). `standard`: the words of common usage, as ICU's spell-out rules
 * give them, -999999999999999999 to 999999999999999999 (pass a bigint beyond 2^53 - 1).
 */
export type Wording = 'program' | 'standard';

export interface SpellOptions {
  /** `program` unless given. */
  wording?: Wording;
}

/** The codes of the four languages. */
export const languages: readonly ['sq', 'en', 'fr', 'it'];

/**
 * The words of `value` in `language`. Throws a RangeError for a value outside the wording's
 * range (or a number beyond 2^53 - 1), a TypeError for a value that is not a whole number or
 * a bigint, an unknown language or wording, a wording this build does not hold, or options
 * that are not an object. A message quotes at most 40 characters of what it rejects.
 */
export function spell(value: number | bigint, language: Language, options?: SpellOptions): string;
