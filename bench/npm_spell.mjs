// The npm package numwords beside n2words (npm) on the same values.
//
// Usage: node bench/npm_spell.mjs build/web/npm [COUNT]
// n2words comes from bench/npm (scripts/bench installs it there at the version of its lock).
// Prints, per language, the time of one call of each and how many times faster numwords is,
// beside String(v) of the same values (spell's reference: the bound is 2.5 times it) and
// spellMany's time a value beside values.map(String) (an array of as many strings made at all); the fastest of five passes over COUNT values (1000000 unless given)
// from 1 to 2147483647.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [npm_dir, count_text] = process.argv.slice(2);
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
// left out.
function fastest(call, sample) {
  let best = Infinity;
  let kept = 0;
  for (let pass = 0; pass < 5; ++pass) {
    const start = process.hrtime.bigint();
    for (const v of sample)
      kept += call(v).length;
    best = Math.min(best, Number(process.hrtime.bigint() - start) / sample.length);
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

const sample = values(count);
const [reference] = fastest((v) => String(v), sample);
// What an array of as many strings costs at all, whatever makes them: spellMany's floor.
const floor = fastest_batch((all) => all.map(String), sample);
console.log(`${count} values from 1 to 2147483647, fastest of 5 passes, per call; ` +
  `String(v) ${reference.toFixed(0)} ns, values.map(String) ${floor.toFixed(0)} ns a value:`);
for (const lang of ['en', 'fr', 'it']) {
  const [ours] = fastest((v) => spell(v, lang), sample);
  const many = spellMany ? fastest_batch((all) => spellMany(all, lang), sample) : NaN;
  const [peer] = fastest(peers[lang], sample);
  console.log(`  ${lang}: numwords ${ours.toFixed(0).padStart(6)} ns ` +
    `(${(ours / reference).toFixed(2)} x String)   spellMany ${many.toFixed(0).padStart(4)} ns a value ` +
    `(${(many / floor).toFixed(2)} x map(String))` +
    `   n2words ${peer.toFixed(0).padStart(6)} ns   numwords ${(peer / ours).toFixed(1)} times faster`);
}
