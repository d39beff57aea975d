// The numwords page in headless Chromium, one case a run: `node page_test.mjs CASE` (`--list`
// names them). Each case starts its own server and browser and ends them; a case that hangs
// fails at its deadline. The canvas is held to numshot's picture for the same keys and adapter
// pixel by pixel, the live text to numwords's own text frames.
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import net from 'node:net';
import path from 'node:path';

import {canvas_picture, env, keys_fragment, live_text, numshot_pictures, numwords_frames,
        open_page, picture_difference, press, press_raw, settled, start_browser, start_server} from './harness.mjs';

const require = createRequire(import.meta.url);
const deadline_ms = 90000;

// Opens the page with scripted keys and waits for the program to settle.
async function scripted(t, keys, adapter) {
  const fragment = (adapter ? `adapter=${adapter}&` : '') + (keys ? `keys=${keys_fragment(keys)}` : '');
  const opened = await open_page(t.browser, t.origin, fragment);
  t.opened.push(opened);
  return {...opened, state: await settled(opened.page)};
}

// `from_end` picks numshot's picture: 1 for its last; 2 where the keys end inside a line, which
// the end of numshot's input ends as Enter does, with one more picture of what came of it.
async function same_picture_as_numshot(page, keys, adapter, name, from_end = 1) {
  const shots = numshot_pictures(keys, adapter);
  assert.ok(shots.length >= from_end, 'numshot wrote too few pictures');
  const difference = picture_difference(await canvas_picture(page), shots.at(-from_end), name);
  assert.equal(difference, null, difference);
}

async function same_text_as_numwords(page, keys) {
  assert.equal(await live_text(page), numwords_frames(keys).at(-1));
}

function visible(page, id) {
  return page.evaluate((id) => {
    const e = document.getElementById(id);
    return !e.hidden && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().width > 0;
  }, id);
}

const translations = {
  albanian: ['a2147483647\r', 'dy miliardë e njëqind e dyzet e shtatë milionë'],
  english: ['e1001\r', '1001 -> one thousand, one'],
  french: ['f80\r', '80 -> quatre-vingts'],
  italian: ['i21\r', '21 -> ventuno'],
};

const adapters = ['vga', 'ega', 'cga', 'hercules', 'mcga'];

const cases = {};

for (const [language, [keys, words]] of Object.entries(translations))
  cases[`translation_${language}`] = async (t) => {
    const {page, state} = await scripted(t, keys);
    assert.equal(state.state, 'waiting');
    assert.ok((await live_text(page)).includes(words), await live_text(page));
    await same_text_as_numwords(page, keys);
    await same_picture_as_numshot(page, keys, 'vga', `translation_${language}`);
  };

for (const adapter of adapters)
  cases[`first_screen_${adapter}`] = async (t) => {
    let {page} = await scripted(t, '', adapter);
    await same_picture_as_numshot(page, '', adapter, `first_screen_${adapter}`);
    assert.match(await live_text(page), /Albanian/);
    // and its graphics screen
    ({page} = await scripted(t, 'e7\r', adapter));
    await same_picture_as_numshot(page, 'e7\r', adapter, `translation_${adapter}`);
    // 40 columns wrap the line of the result
    assert.ok((await live_text(page)).replace(/\n/g, '').includes('7 -> seven'));
  };

cases.information = async (t) => {
  const {page, state} = await scripted(t, 'n');
  assert.equal(state.state, 'polling');
  // (numwords in a pipe may find its input ended before the lines are written: no frame to
  // hold this one to)
  const text = await live_text(page);
  for (const line of ['If you find this  program of any utility', 'E-mail: author@example.org'])
    assert.ok(text.includes(line), text);
  await same_picture_as_numshot(page, 'n', 'vga', 'information');
  // Any key goes back to the menu.
  assert.equal((await press(page, 'x')).state, 'waiting');
  await same_picture_as_numshot(page, 'nx', 'vga', 'information_left');
};

cases.keyboard = async (t) => {
  const {page} = await scripted(t, '');
  // The menu by arrows, then a number typed with a slip mended by Backspace and the keypad.
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'Enter', '8', '0', '0', 'Backspace'])
    await press(page, key);
  await press_raw(page, {code: 'Numpad1', key: '1', text: '1', windowsVirtualKeyCode: 97, location: 3});
  const keys = '\x1b[B\x1b[B\x1b[B\x1b[A\r801';
  await same_picture_as_numshot(page, keys, 'vga', 'keyboard_typing', 2);
  await press(page, 'Enter');
  await same_text_as_numwords(page, keys + '\r');
  await same_picture_as_numshot(page, keys + '\r', 'vga', 'keyboard');
  // Keys typed without a pause between them all arrive, in order.
  const before = Number(await page.$eval('#screen', (e) => e.dataset.waits));
  await page.keyboard.type('2147483647\r');
  await settled(page, before + 10);
  await same_picture_as_numshot(page, keys + '\r2147483647\r', 'vga', 'keyboard_fast');
  // An empty line goes back to the menu, where Shift's "N" picks iNfo as "n" does.
  await press(page, 'Enter');
  assert.equal((await press(page, 'N', ['Shift'])).state, 'polling');
};

cases.quit = async (t) => {
  const {page} = await scripted(t, '');
  const state = await press(page, 'q');
  assert.equal(state.state, 'ended');
  assert.ok(await visible(page, 'ended'));
  assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'numwords has ended.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  assert.equal(await visible(page, 'focus-hint'), false);
  // Starting again gives a fresh program on the same PC.
  const waits = Number(state.waits);
  await page.click('#restart');
  assert.equal((await settled(page, waits)).state, 'waiting');
  assert.equal(await visible(page, 'ended'), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await same_picture_as_numshot(page, '', 'vga', 'quit_again');
  assert.equal((await press(page, 'e')).state, 'waiting');
  await same_picture_as_numshot(page, 'e', 'vga', 'quit_again_english');
};

cases.quit_scripted = async (t) => {
  // A script that ends in Quit plays once: the new start waits at the menu.
  const {page, state} = await scripted(t, 'e5\r\rq', 'ega');
  assert.equal(state.state, 'ended');
  await page.click('#restart');
  assert.equal((await settled(page, Number(state.waits))).state, 'waiting');
  await same_picture_as_numshot(page, '', 'ega', 'quit_scripted_again');
};

cases.focus = async (t) => {
  const {page} = await scripted(t, '');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.equal(await visible(page, 'focus-hint'), false);
  await page.evaluate(() => document.getElementById('screen').blur());
  assert.ok(await visible(page, 'focus-hint'));
  // Keys typed while the screen has no focus do not reach the program.
  const waits = await page.$eval('#screen', (e) => e.dataset.waits);
  await page.keyboard.press('e');
  assert.equal(await page.$eval('#screen', (e) => e.dataset.waits), waits);
  await page.click('#focus-hint');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.equal(await visible(page, 'focus-hint'), false);
  // Tab stays the browser's, to leave the screen by (the program has no use for it), and
  // Meta's shortcuts too; a key of the program's is kept from the browser.
  const kept = (init) => page.evaluate((init) => {
    const event = new KeyboardEvent('keydown', {...init, cancelable: true});
    document.getElementById('screen').dispatchEvent(event);
    return event.defaultPrevented;
  }, init);
  assert.equal(await kept({key: 'Tab', code: 'Tab'}), false, 'Tab');
  assert.equal(await kept({key: 'r', code: 'KeyR', metaKey: true}), false, 'Meta R');
  assert.equal(await page.$eval('#screen', (e) => e.dataset.waits), waits);
  assert.equal(await kept({key: 'F5', code: 'F5'}), true);
  await settled(page, Number(waits));
  assert.equal((await press(page, 'e')).state, 'waiting');
  assert.match(await live_text(page), /THE RESULT WILL BE IN ENGLISH/);
};

cases.address = async (t) => {
  const said = async (fragment) => {
    const opened = await open_page(t.browser, t.origin, fragment);
    t.opened.push(opened);
    assert.equal((await settled(opened.page)).state, 'ended');
    return opened.page.$eval('#ended-text', (e) => ({text: e.textContent, elements: e.children.length}));
  };
  assert.deepEqual(await said('adapter=nope'), {
    text: 'numwords cannot start: There is no adapter "nope"; there are vga, ega, ega64, cga, mcga, hercules, mono.',
    elements: 0,
  });
  // What the address says is shown as text, never as markup.
  const markup = await said('adapter=%3Cb%3Ex');
  assert.equal(markup.elements, 0);
  assert.match(markup.text, /"<b>x"/);
  assert.deepEqual(await said('keys=%4'), {
    text: 'numwords cannot start: A \'%\' in "keys" is not followed by two hex digits.',
    elements: 0,
  });
  assert.deepEqual(await said('adapter=mono'),
                   {text: 'numwords has ended.\nNo graphics mode available.', elements: 0});
  // A new address starts the program anew on the PC it names.
  const {page, state} = await scripted(t, 'e3\r');
  await page.evaluate(() => { window.location.hash = 'adapter=cga'; });
  await settled(page, Number(state.waits));
  await same_picture_as_numshot(page, '', 'cga', 'address_changed');
};

cases.unloadable = async (t) => {
  // The program's WebAssembly cannot be had: the page says so rather than showing nothing.
  const page = await t.browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) =>
    request.url().endsWith('/numwords.wasm') ? request.abort() : request.continue());
  await page.goto(`${t.origin}/`);
  assert.equal((await settled(page)).state, 'ended');
  assert.match(await page.$eval('#ended-text', (e) => e.textContent), /^numwords cannot start: /);
  assert.ok(await visible(page, 'ended'));
};

cases.scaling = async (t) => {
  const {page} = await scripted(t, '');
  const fit = (...a) => page.evaluate((a) => numwords_page.fit(...a), a);
  const table = [
    // picture, room: whole multiples across and down
    [[640, 480, 1280, 960], {across: 2, down: 2}],
    [[640, 480, 1300, 1000], {across: 2, down: 2}],
    [[640, 480, 1279, 959], {across: 1, down: 1}],
    [[640, 480, 300, 200], {across: 1, down: 1}],
    [[720, 400, 2160, 1600], {across: 3, down: 4}],
    [[720, 400, 1920, 1080], {across: 2, down: 2}],
    [[640, 350, 1280, 1050], {across: 2, down: 3}],
    [[640, 200, 1280, 1000], {across: 2, down: 5}],
    [[640, 200, 640, 600], {across: 1, down: 2}],
    [[320, 200, 1600, 1200], {across: 5, down: 6}],
  ];
  for (const [args, expected] of table)
    assert.deepEqual(await fit(...args), expected, args.join(' '));
  const size = () => page.$eval('#screen', (e) => {
    const box = e.getBoundingClientRect();
    return {width: box.width, height: box.height, rendering: getComputedStyle(e).imageRendering};
  });
  assert.deepEqual(await size(), {width: 720, height: 400, rendering: 'pixelated'});
  await press(page, 'e');
  assert.deepEqual(await size(), {width: 1280, height: 960, rendering: 'pixelated'});
  await page.setViewport({width: 1000, height: 800, deviceScaleFactor: 1});
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width === 640);
  assert.deepEqual(await size(), {width: 640, height: 480, rendering: 'pixelated'});
};

cases.accessibility = async (t) => {
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const {page} = await scripted(t, 'e1001\r');
  const check = async (where) => {
    await page.evaluate(axe);
    const results = await page.evaluate(() => axe.run(document));
    for (const v of results.violations)
      console.log(`${where}: ${v.impact}: ${v.id}: ${v.help}`);
    const serious = results.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(serious.map((v) => v.id), [], where);
  };
  await check('a translation');
  assert.equal(await page.$eval('#cells', (e) => e.getAttribute('aria-live')), 'polite');
  await page.evaluate(() => document.getElementById('screen').blur());
  await check('the focus hint');
  await page.focus('#screen');
  await press(page, 'Enter');
  await press(page, 'q');
  await check('the end');
};

// `scripts/run web` as users start it: the address it prints serves the page.
cases.served = async (t) => {
  const run = path.join(env.root, 'scripts', 'run');
  const refused = spawnSync(run, ['web'], {env: {...process.env, NUMWORDS_PORT: '8x'}, encoding: 'utf8'});
  assert.equal(refused.status, 2);
  assert.match(refused.stderr, /NUMWORDS_PORT must be a port number from 1 to 65535, not '8x'/);
  const port = await free_port();
  const served = spawn(run, ['web'], {env: {...process.env, NUMWORDS_PORT: String(port)},
                                      stdio: ['ignore', 'pipe', 'inherit']});
  try {
    const address = await new Promise((resolve, reject) => {
      let said = '';
      served.stdout.on('data', (chunk) => {
        said += chunk;
        const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(said);
        if (found)
          resolve(found[0]);
      });
      served.on('exit', (code) => reject(new Error(`scripts/run web ended (${code}): ${said}`)));
    });
    assert.equal(address, `http://127.0.0.1:${port}/`);
    const opened = await open_page(t.browser, address.slice(0, -1), 'keys=e');
    t.opened.push(opened);
    assert.equal((await settled(opened.page)).state, 'waiting');
    assert.match(await live_text(opened.page), /THE RESULT WILL BE IN ENGLISH/);
  } finally {
    served.kill();
  }
};

// A port that was free a moment ago.
function free_port() {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function main() {
  const name = process.argv[2];
  if (name === '--list') {
    console.log(Object.keys(cases).join(';'));
    return;
  }
  if (!(name in cases)) {
    console.error(`page_test: no case '${name}'; there are ${Object.keys(cases).join(', ')}`);
    process.exit(2);
  }
  for (const [what, value] of Object.entries({NUMWORDS_WEB_DIR: env.site, NUMSHOT: env.numshot, NUMWORDS: env.numwords}))
    if (!value) {
      console.error(`page_test: ${what} is not set`);
      process.exit(2);
    }
  let server = null;
  let chromium = null;
  const stop = async () => {
    if (chromium)
      await chromium.stop();
    if (server)
      server.stop();
  };
  const deadline = setTimeout(async () => {
    console.error(`page_test: ${name} did not finish within ${deadline_ms / 1000} s`);
    await stop();
    process.exit(1);
  }, deadline_ms);
  let status = 0;
  try {
    server = await start_server(env.site);
    chromium = await start_browser();
    const t = {browser: chromium.browser, origin: server.origin, opened: []};
    await cases[name](t);
    for (const {record} of t.opened) {
      for (const url of record.requests)
        assert.ok(/^(http:\/\/127\.0\.0\.1:\d+\/|data:)/.test(url), `the page fetched ${url}`);
      assert.deepEqual(record.errors, [], 'the page reported errors');
    }
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`${name}: ${error.stack || error}`);
    status = 1;
  } finally {
    clearTimeout(deadline);
    await stop();
  }
  process.exit(status);
}

main();
