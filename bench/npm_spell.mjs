// The npm package numwords beside n2words (npm) on the same values.
//
// Usage: node bench/npm_spell.mjs build/web/npm [COUNT [LIBRARY_BENCH_JSON]]
// n2words comes from bench/npm (scripts/bench installs it there at the version of its lock).
// Prints, per language, the time of one call of each and how many times faster numwords is,
// beside String(v) of the same values (spell's reference: the bound is 2.5 times it), and
// spellMany's time a value beside its floors: values.map(String), an array of as many strings
// made at all, and the same words sliced out of one string into a new array, all that
// spellMany does but spell; with library_bench's JSON (--benchmark_out), beside the C++
// translator's time a value too (the bound: 2 times). The fastest of five passes over COUNT
// values (1000000 unless given) from 1 to 2147483647.
import path from 'node:path';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [npm_dir, count_text, library_bench_json] = process.argv.slice(2);
const count = Number(count_text ?? 1000000);
const { spell, spellMany } = await import(pathToFileURL(path.resolve(npm_dir, 'index.js')).href);
const peers = {
  en: (await import('./npm/node_modules/n2words/src/en-US.js')).toCardinal,
  fr: (await import('./npm/node_modules/n2words/src/fr-FR.js')).toCardinal,
  it: (await import('./npm/node_modules/n2words/src/it-IT.js')).toCardinal,
};

function values(n) {
  const out = new Array(n);
  let state = 0x9E3779B97F4A7C15n;
  for (let i = 0; i < n; ++i) {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xFFFFFFFFFFFFFFFFn;
    out[i] = Number((state >> 33n) % 2147483647n) + 1;
  }
  return out;
}

// Nanoseconds of one call, the fastest of five passes; the lengths keep the calls from being
// left out. Each measurement runs in a loop of its own (compiled anew), so that what the engine
// learnt of the calls measured before (a call site that has seen many functions is slower)
// weighs on none.
const pass_source = `
  let kept = 0;
  const start = process.hrtime.bigint();
  for (const v of sample)
    kept += call(v).length;
  return [Number(process.hrtime.bigint() - start) / sample.length, kept];`;

function fastest(call, sample) {
  const pass = new Function('process', 'call', 'sample', pass_source);
  let best = Infinity;
  let kept = 0;
  for (let round = 0; round < 5; ++round) {
    const [ns, length] = pass(process, call, sample);
    best = Math.min(best, ns);
    kept += length;
  }
  return [best, kept];
}

// Nanoseconds a value of one call over the whole sample, the fastest of five passes.
function fastest_batch(call, sample) {
  let best = Infinity;
  for (let pass = 0; pass < 5; ++pass) {
    const start = process.hrtime.bigint();
    call(sample);
    best = Math.min(best, Number(process.hrtime.bigint() - start) / sample.length);
  }
  return best;
}

// The C++ translator's nanoseconds a value for each language, from library_bench's medians.
function translators(file) {
  if (!file)
    return {};
  const out = {};
  for (const b of JSON.parse(readFileSync(file, 'utf8')).benchmarks) {
    const name = /^translator\/(\w+)_median$/.exec(b.name);
    if (name)
      out[name[1]] = b['ns/number'] * 1e9;
  }
  return out;
}

// Nanoseconds a value of slicing `words`, joined, out into a new array: spellMany's string
// work alone.
function slices_floor(words, sample) {
  const text = words.join('');
  const lengths = words.map((w) => w.length);
  return fastest_batch(() => {
    const all = new Array(lengths.length);
    for (let i = 0, at = 0; i < lengths.length; ++i) {
      all[i] = text.slice(at, at + lengths[i]);
      at += lengths[i];
    }
    return all;
  }, sample);
}

const translator = translators(library_bench_json);
const sample = values(count);
const [reference] = fastest((v) => String(v), sample);
// What an array of as many strings costs at all, whatever makes them: spellMany's floor.
const floor = fastest_batch((all) => all.map(String), sample);
console.log(`${count} values from 1 to 2147483647, fastest of 5 passes, per call; ` +
  `String(v) ${reference.toFixed(0)} ns, values.map(String) ${floor.toFixed(0)} ns a value:`);
for (const lang of ['en', 'fr', 'it']) {
  const [ours] = fastest((v) => spell(v, lang), sample);
  const many = fastest_batch((all) => spellMany(all, lang), sample);
  const sliced = slices_floor(spellMany(sample, lang), sample);
  const [peer] = fastest(peers[lang], sample);
  const against = translator[lang] ? ` (${(many / translator[lang]).toFixed(1)} x translator)` : '';
  console.log(`  ${lang}: numwords ${ours.toFixed(0).padStart(6)} ns ` +
    `(${(ours / reference).toFixed(2)} x String)   spellMany ${many.toFixed(0).padStart(4)} ns a value ` +
    `(${(many / floor).toFixed(2)} x map(String), ${(many / sliced).toFixed(2)} x slices ` +
    `${sliced.toFixed(0)} ns)${against}` +
    `   n2words ${peer.toFixed(0).padStart(6)} ns   numwords ${(peer / ours).toFixed(1)} times faster`);
}
