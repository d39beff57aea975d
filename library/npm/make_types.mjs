// Writes the package's TypeScript types from their template, with the names of the locales and
// of the rule sets as the built package lists them, so that the types hold the same list.
//
// Usage: node make_types.mjs NPM_DIR TEMPLATE OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [npm_dir, template, output] = process.argv.slice(2);
const { locales, ruleSets } = await import(pathToFileURL(path.resolve(npm_dir, 'index.js')).href);

// "  | 'a' | 'b'\n  | 'c'", a few names a line.
function union(names) {
  const lines = [];
  for (let i = 0; i < names.length; i += 6)
    lines.push('  | ' + names.slice(i, i + 6).map((name) => `'${name}'`).join(' | '));
  return lines.join('\n');
}

const all = locales();
const rule_sets = [...new Set(all.flatMap((locale) => ruleSets(locale)))].sort();
const text = readFileSync(template, 'utf8')
  .replace('@LOCALES@', union(all))
  .replace('@RULE_SETS@', union(rule_sets));
writeFileSync(output, text);
