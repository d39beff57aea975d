// The web page measured in headless Chromium on this machine, against its budgets: the size of
// all its files (under 400 KB), the time from navigation to the first picture (under 100 ms,
// median), the time from a key press to the program's next wait, its frame drawn on the
// canvas (under one animation frame, 16.7 ms), and how long long scripts of keys take.
// node bench/web_page.mjs SITE_DIR [LOADS]
import fs from 'node:fs';
import path from 'node:path';

import {keys_fragment, open_page, press, settled, start_browser, start_page_server} from '../tests/web/browser/harness.mjs';

const site = process.argv[2];
const loads = Number(process.argv[3] || 20);

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, 90% ${at(0.9).toFixed(1)} ms, most ${sorted.at(-1).toFixed(1)} ms (${values.length} runs)`;
}

const size = (file) => fs.statSync(path.join(site, file)).size;
const files = fs.readFileSync(path.join(site, 'site.list'), 'utf8').trim().split('\n');
const total = files.reduce((sum, file) => sum + size(file), 0);
console.log(`the page's ${files.length} files: ${(total / 1000).toFixed(1)} KB (budget 400 KB); ` +
            files.map((file) => `${file} ${size(file)}`).join(', '));

const server = await start_page_server(site);
const chromium = await start_browser();
try {
  // One tab, loaded again and again (the first load from the server, the rest as a return
  // visit finds it: from the service worker's copy).
  const first = [];
  const {page: tab} = await open_page(chromium.browser, server.origin, '');
  await settled(tab);
  first.push(await tab.evaluate(() => numwords_page.state.first_picture_ms));
  for (let i = 1; i < loads; ++i) {
    await tab.reload();
    await settled(tab);
    first.push(await tab.evaluate(() => numwords_page.state.first_picture_ms));
  }
  console.log(`first screen after navigation, the first load: ${first[0].toFixed(1)} ms`);
  console.log(`first screen after navigation: ${summary(first)} (budget: median 100 ms)`);
  await tab.close();

  const frames = {menu: [], typing: [], result: []};
  const {page} = await open_page(chromium.browser, server.origin, '');
  await settled(page);
  const frame = async (key, into) => {
    await press(page, key);
    into.push(await page.evaluate(() => numwords_page.state.frame_ms));
  };
  for (let round = 0; round < loads; ++round) {
    await frame('ArrowDown', frames.menu);
    await frame('ArrowUp', frames.menu);
    await frame('e', frames.menu); // the menu to the translation screen
    for (const digit of '2147483647')
      await frame(digit, frames.typing);
    await frame('Enter', frames.result);
    await frame('Enter', frames.menu); // back to the menu
  }
  console.log('a key press to its frame (budget 16.7 ms):');
  console.log(`a key press to its frame, menu and screen changes: ${summary(frames.menu)}`);
  console.log(`a key press to its frame, a digit typed: ${summary(frames.typing)}`);
  console.log(`a key press to its frame, a translation: ${summary(frames.result)}`);

  // Long scripts of keys in the address: from navigation to the program waiting at its end.
  const scripts = {
    '111,111 Down keys': '\x1b[B'.repeat(111111),
    '20,000 numbers': 'e' + '1234\r'.repeat(20000),
    '1,200,000 digits': 'e' + '1'.repeat(1200000),
  };
  for (const [what, keys] of Object.entries(scripts)) {
    const page = await chromium.browser.newPage();
    const start = Date.now();
    await page.goto(`${server.origin}/#keys=${keys_fragment(keys)}`);
    await page.waitForFunction(() => ['waiting', 'ended'].includes(document.getElementById('screen').dataset.state),
                               {timeout: 600000});
    console.log(`a script of ${what}: ${Date.now() - start} ms to play`);
    await page.close();
  }
} finally {
  await chromium.stop();
  server.stop();
}
