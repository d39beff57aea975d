// The npm package in headless Chromium: imported as a browser takes an ES module, it spells
// synchronously once the import has resolved.
import assert from 'node:assert/strict';
import path from 'node:path';

import {env, start_browser, start_server} from '../../../testing/browser/harness.mjs';

const server = await start_server(path.join(env.site, 'npm'));
const chromium = await start_browser();
try {
  const page = await chromium.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${server.origin}/package.json`);
  const said = await page.evaluate(async () => {
    const numwords = await import('/index.js');
    let range_error = null;
    try {
      numwords.spell(0, 'en');
    } catch (error) {
      range_error = error.constructor.name;
    }
    return [numwords.spell(1001, 'en'), numwords.spell(1001, 'sq'), range_error,
      numwords.spell(21, 'ru', {rules: 'spellout-cardinal-feminine'}), numwords.locales().length];
  });
  assert.deepEqual(said, ['one thousand, one', 'një mijë e një', 'RangeError', 'двадцать одна', 86]);
  assert.deepEqual(errors, []);
} finally {
  await chromium.stop();
  server.stop();
}
