// The web page measured in headless Chromium and Firefox ESR on this machine, against its
// budgets: the size of all its files, the bytes on the wire of a first visit (the service
// worker's copies included: under 400 KB) and of a second, the time from navigation to the
// first picture (under 100 ms, median), the time from a key's keydown event
// (KeyboardEvent.timeStamp) to the first animation frame after the picture it changed (under
// one frame, 16.7 ms, in each browser), and how long long scripts of keys take.
// node bench/web_page.mjs SITE_DIR [LOADS]
import fs from 'node:fs';
import path from 'node:path';

import {keys_fragment, open_page, press, settled, start_browser, start_counting_relay,
        start_page_server} from '../testing/browser/harness.mjs';

const site = process.argv[2];
const loads = Number(process.argv[3] || 20);

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, 90% ${at(0.9).toFixed(1)} ms, 95% ${at(0.95).toFixed(1)} ms, ` +
         `most ${sorted.at(-1).toFixed(1)} ms (${values.length} runs)`;
}

// Bytes on the wire, both ways, of a first visit with a fresh profile (until the service worker
// has its copies and runs the page) and of a second (a reload).
// The keys every measurement types, `loads` rounds of them: through the menu, a number, its
// translation and back; `frame(key, into)` presses one and keeps its figure in `into`.
async function type_the_rounds(loads, frames, frame) {
  for (let round = 0; round < loads; ++round) {
    await frame('ArrowDown', frames.menu);
    await frame('ArrowUp', frames.menu);
    await frame('e', frames.menu); // the menu to the translation screen
    for (const digit of '2147483647')
      await frame(digit, frames.typing);
    await frame('Enter', frames.result);
    await frame('Enter', frames.menu); // back to the menu
  }
}

async function wire_bytes(server, kind) {
  const relay = await start_counting_relay(server.origin);
  const browser = await start_browser(kind);
  try {
    const {page} = await open_page(browser.browser, relay.origin, '');
    await settled(page);
    await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                                           (await caches.keys()).some((n) => n.startsWith('numwords-')));
    const first = relay.bytes();
    await page.reload();
    await settled(page);
    const both = relay.bytes();
    const kb = (n) => (n / 1000).toFixed(1);
    console.log(`${kind}: a first visit ${kb(first.received)} KB received, ${kb(first.sent)} KB sent (budget ` +
                `400 KB); a second ${kb(both.received - first.received)} KB received, ` +
                `${kb(both.sent - first.sent)} KB sent`);
  } finally {
    await browser.stop();
    relay.stop();
  }
}

// From a key's keydown to the first animation frame after its picture, in `kind`.
async function key_to_frame(server, kind) {
  const browser = await start_browser(kind);
  try {
    const {page} = await open_page(browser.browser, server.origin, '');
    await settled(page);
    const frames = {menu: [], typing: [], result: []};
    const frame = async (key, into) => {
      await page.evaluate(() => { numwords_page.state.key_frame_ms = -1; });
      await press(page, key);
      await page.waitForFunction(() => numwords_page.state.key_frame_ms >= 0);
      into.push(await page.evaluate(() => numwords_page.state.key_frame_ms));
    };
    await type_the_rounds(loads, frames, frame);
    const all = [...frames.menu, ...frames.typing, ...frames.result];
    console.log(`${kind}: a keydown to the frame of its picture (budget 16.7 ms): ${summary(all)}`);
    console.log(`${kind}:   menu and screen changes: ${summary(frames.menu)}`);
    console.log(`${kind}:   a digit typed: ${summary(frames.typing)}`);
    console.log(`${kind}:   a translation: ${summary(frames.result)}`);
  } finally {
    await browser.stop();
  }
}

const size = (file) => fs.statSync(path.join(site, file)).size;
// What the server sends of a file to a browser that takes gzip: its .gz copy where there is one.
const sent = (file) => (fs.existsSync(path.join(site, file + '.gz')) ? size(file + '.gz') : size(file));
const files = fs.readFileSync(path.join(site, 'site.list'), 'utf8').trim().split('\n');
const total = files.reduce((sum, file) => sum + size(file), 0);
const total_sent = files.reduce((sum, file) => sum + sent(file), 0);
console.log(`the page's ${files.length} files: ${(total / 1000).toFixed(1)} KB, ${(total_sent / 1000).toFixed(1)} KB ` +
            `as sent compressed; ` + files.map((file) => `${file} ${size(file)} (${sent(file)})`).join(', '));

const server = await start_page_server(site);
for (const kind of ['chromium', 'firefox'])
  await wire_bytes(server, kind);
for (const kind of ['chromium', 'firefox'])
  await key_to_frame(server, kind);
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
  await type_the_rounds(loads, frames, frame);
  console.log(`a key press to the program's next wait, menu and screen changes: ${summary(frames.menu)}`);
  console.log(`a key press to the program's next wait, a digit typed: ${summary(frames.typing)}`);
  console.log(`a key press to the program's next wait, a translation: ${summary(frames.result)}`);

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
