// The web page measured in headless Chromium on this machine: the size of numwords.wasm and
// numwords.js, the time from navigation to the first picture, and the time from a key press
// to the program's next wait (its frame drawn on the canvas).
// node bench/web_page.mjs SITE_DIR [LOADS]
import fs from 'node:fs';
import path from 'node:path';

import {open_page, press, settled, start_browser, start_server} from '../tests/web/browser/harness.mjs';

const site = process.argv[2];
const loads = Number(process.argv[3] || 20);

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, 90% ${at(0.9).toFixed(1)} ms, most ${sorted.at(-1).toFixed(1)} ms (${values.length} runs)`;
}

const size = (file) => fs.statSync(path.join(site, file)).size;
const wasm = size('numwords.wasm');
const js = size('numwords.js');
console.log(`numwords.wasm ${wasm} bytes + numwords.js ${js} bytes = ${((wasm + js) / 1024).toFixed(1)} KiB`);

const server = await start_server(site);
const chromium = await start_browser();
try {
  const first = [];
  for (let i = 0; i < loads; ++i) {
    const {page} = await open_page(chromium.browser, server.origin, '');
    await settled(page);
    first.push(await page.evaluate(() => numwords_page.state.first_picture_ms));
    await page.close();
  }
  console.log(`first screen after navigation: ${summary(first)}`);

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
  console.log(`a key press to its frame, menu and screen changes: ${summary(frames.menu)}`);
  console.log(`a key press to its frame, a digit typed: ${summary(frames.typing)}`);
  console.log(`a key press to its frame, a translation: ${summary(frames.result)}`);
} finally {
  await chromium.stop();
  server.stop();
}
