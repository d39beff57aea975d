// The numwords page in headless Chromium and Firefox ESR, one case a run: `node page_test.mjs
// CASE [--browser=firefox]` (`--list` names them, as BROWSER:CASE). Each case starts its own
// server and browser and ends them; a case that hangs fails at its deadline. The canvas is held
// to numshot's picture for the same keys and adapter pixel by pixel, the live text to
// numwords's own text frames.
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {canvas_picture, env, keys_fragment, live_text, numshot_pictures, numwords_frames, open_page,
        picture_difference, press, press_raw, settled, start_browser, start_counting_relay,
        start_page_server, tools} from '../../../testing/browser/harness.mjs';

const deadline_ms = 90000;

// Opens the page with scripted keys and waits for the program to settle.
async function scripted(t, keys, adapter, more = '') {
  const fragment = [adapter ? `adapter=${adapter}` : '', keys ? `keys=${keys_fragment(keys)}` : '', more]
      .filter((part) => part !== '').join('&');
  const opened = await open_page(t.browser, t.origin, fragment);
  t.opened.push(opened);
  return {...opened, state: await settled(opened.page)};
}

// `from_end` picks numshot's picture: 1 for its last; 2 where the keys end inside a line, which
// the end of numshot's input ends as Enter does, with one more picture of what came of it.
async function same_picture_as_numshot(page, keys, adapter, name, from_end = 1) {
  const shots = numshot_pictures(keys, adapter);
  assert.ok(shots.length >= from_end, 'numshot wrote too few pictures');
  const difference = picture_difference(await canvas_picture(page), shots.at(-from_end)(), name);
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

const adapters = ['vga', 'ega', 'ega64', 'cga', 'hercules', 'mcga'];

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
  await page.waitForFunction(() => document.getElementById('cells').textContent.includes('2147483647 ->'));
  await settled(page, before);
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

// axe-core's check of the page as it stands: no finding at all.
async function no_axe_findings(page, where) {
  const axe = fs.readFileSync(tools.resolve('axe-core/axe.min.js'), 'utf8');
  await page.evaluate(axe);
  const results = await page.evaluate(() => axe.run(document));
  const found = results.violations.map((v) => `${v.impact}: ${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`);
  assert.deepEqual(found, [], where);
}

cases.accessibility = async (t) => {
  const {page} = await scripted(t, 'e1001\r');
  await no_axe_findings(page, 'a translation');
  assert.equal(await page.$eval('#cells', (e) => e.getAttribute('aria-live')), 'polite');
  await page.evaluate(() => document.getElementById('screen').blur());
  await no_axe_findings(page, 'the focus hint');
  await page.focus('#screen');
  await press(page, 'Enter');
  await press(page, 'q');
  await no_axe_findings(page, 'the end');
};

// The screen's box on the page, in CSS pixels, and what shows around it.
function screen_box(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
    };
    return {screen: box('screen'), stage: box('stage'), controls: box('controls'), about: box('about'),
            ratio: window.devicePixelRatio, window: {width: window.innerWidth, height: window.innerHeight},
            rendering: getComputedStyle(document.getElementById('screen')).imageRendering};
  });
}

// Two animation frames, for a new layout to be in place.
function next_frames(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// The room kept free on each side of the screen for its focus ring (CSS pixels).
const ring = 4;

// Every screen of every adapter fills one and the same 4:3 rectangle: as large as the room
// beside the page's controls allows (less the focus ring's), or a whole multiple of 640 x 480
// a little smaller.
function check_rectangle(b, where) {
  const {screen} = b;
  const stage = {...b.stage, width: b.stage.width - 2 * ring, height: b.stage.height - 2 * ring};
  const device = (v) => Math.round(v * b.ratio);
  assert.equal(device(screen.width) * 3, device(screen.height) * 4, `${where}: 4:3`);
  assert.ok(screen.left >= b.stage.left + ring - 0.5 && screen.right <= b.stage.right - ring + 0.5 &&
            screen.top >= b.stage.top + ring - 0.5 && screen.bottom <= b.stage.bottom - ring + 0.5,
            `${where}: within its room, the ring's room around it`);
  assert.ok(screen.right <= b.window.width + 0.5 && screen.bottom <= b.window.height + 0.5, `${where}: in the window`);
  // The page's words and controls are in view and not under the screen.
  for (const part of [b.controls, b.about])
    assert.ok(part.bottom <= b.window.height + 0.5 && part.right <= b.window.width + 0.5 &&
              (part.bottom <= screen.top + 0.5 || part.right <= screen.left + 0.5), `${where}: controls in view`);
  const floor = (v) => Math.floor(v * b.ratio + 1e-6);
  const largest = Math.min(floor(stage.width), Math.floor(floor(stage.height) * 4 / 3));
  const width = device(screen.width);
  const whole = width % 640 === 0 && width >= largest * 0.95;
  assert.ok(whole || largest - width < 4, `${where}: ${width} px wide of ${largest}`);
  assert.equal(b.rendering, 'pixelated', where);
}

const screen_adapters = ['vga', 'ega', 'ega64', 'cga', 'mcga', 'hercules'];

cases.rectangle = async (t) => {
  const {page} = await scripted(t, '');
  const rectangle = (...a) => page.evaluate((a) => numwords_page.rectangle(...a), a);
  const table = [
    // room (device pixels): the rectangle
    [[1280, 960], {width: 1280, height: 960}],
    [[1300, 1000], {width: 1280, height: 960}],
    [[1051, 768], {width: 1024, height: 768}],
    [[1240, 1000], {width: 1240, height: 930}],
    [[1950, 1000], {width: 1280, height: 960}],
    [[1400, 1060], {width: 1400, height: 1050}],
    [[1300, 720], {width: 960, height: 720}],
    [[360, 500], {width: 360, height: 270}],
    [[361, 270], {width: 360, height: 270}],
    [[10, 10], {width: 8, height: 6}],
  ];
  for (const [args, expected] of table)
    assert.deepEqual(await rectangle(...args), expected, args.join(' x '));

  for (const [width, height] of [[1366, 768], [1280, 900], [1920, 1080], [360, 640]]) {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    for (const adapter of screen_adapters) {
      const waits = Number(await page.$eval('#screen', (e) => e.dataset.waits));
      await page.evaluate((a) => { window.location.hash = `adapter=${a}`; }, adapter);
      await settled(page, waits);
      await next_frames(page);
      const where = `${adapter} at ${width} x ${height}`;
      const menu = await screen_box(page);
      check_rectangle(menu, `${where}, the menu`);
      await press(page, 'e');
      await next_frames(page);
      const translation = await screen_box(page);
      check_rectangle(translation, `${where}, the translation screen`);
      assert.deepEqual(translation.screen, menu.screen, `${where}: the same rectangle`);
      if (width === 1366)
        assert.ok(menu.screen.width >= 900, `${where}: ${menu.screen.width} px wide`);
      if (width === 360)
        assert.ok(menu.screen.width <= 360, `${where}: shrunk to ${menu.screen.width} px`);
    }
  }
  // A resize of the window takes the rectangle along.
  await page.setViewport({width: 1000, height: 800, deviceScaleFactor: 1});
  await next_frames(page);
  const smaller = await screen_box(page);
  check_rectangle(smaller, 'at 1000 x 800');
  // (a new page: headless Chromium tells a page of no change of its device pixels)
  const sharp = await open_page(t.browser, t.origin, '', {width: 1000, height: 800, deviceScaleFactor: 2});
  t.opened.push(sharp);
  await settled(sharp.page);
  await next_frames(sharp.page);
  check_rectangle(await screen_box(sharp.page), 'at 1000 x 800, two device pixels a CSS pixel');
};

cases.adapter_choice = async (t) => {
  // Every PC the program knows, by its name as the address gives it, but the one that cannot
  // run it (a plain monochrome adapter, which the address can still name).
  const opened = await open_page(t.browser, t.origin, 'adapter=none');
  await settled(opened.page);
  const names = await opened.page.$$eval('#adapter option', (options) => options.map((o) => o.value));
  const told = await opened.page.$eval('#ended-text', (e) => e.textContent);
  assert.deepEqual(names, /there are (.*)\.$/.exec(told)[1].split(', ').filter((name) => name !== 'mono'), told);
  await opened.page.close();
  // The page lists the PC the program runs: the last of a repeated name, in any case.
  for (const [fragment, adapter] of [['adapter=vga&adapter=cga', 'cga'], ['adapter=VGA', 'vga'],
                                     ['adapter=Hercules', 'hercules'], ['adapter=cga&adapter=EGA64', 'ega64']]) {
    const {page} = await scripted(t, '', null, fragment);
    assert.equal(await page.$eval('#adapter', (e) => e.value), adapter, fragment);
    await same_picture_as_numshot(page, '', adapter, `choice_${adapter}_by_address`);
  }
  const {page} = await scripted(t, '');

  assert.equal(await page.$eval('#adapter', (e) => e.value), 'vga');
  const choose = async (name) => {
    const waits = Number(await page.$eval('#screen', (e) => e.dataset.waits));
    await page.focus('#adapter');
    await page.select('#adapter', name);
    return settled(page, waits);
  };
  await choose('ega64');
  assert.equal(await page.evaluate(() => window.location.hash), '#adapter=ega64');
  // The keys go to the program again: "e" is English, not the next adapter of the list.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  const history_length = await page.evaluate(() => history.length);
  assert.equal((await press(page, 'e')).state, 'waiting');
  assert.match(await live_text(page), /THE RESULT WILL BE IN ENGLISH/);
  assert.equal(await page.evaluate(() => window.location.hash), '#adapter=ega64');
  assert.equal(await page.evaluate(() => history.length), history_length);
  await choose('cga');
  await same_picture_as_numshot(page, '', 'cga', 'choice_cga');
  await no_axe_findings(page, 'an adapter chosen');
  await choose('hercules');
  await same_picture_as_numshot(page, '', 'hercules', 'choice_hercules');
  // Back and forward go through the choices.
  let waits = Number(await page.$eval('#screen', (e) => e.dataset.waits));
  await page.goBack();
  await settled(page, waits);
  assert.equal(await page.$eval('#adapter', (e) => e.value), 'cga');
  await same_picture_as_numshot(page, '', 'cga', 'choice_back');
  waits = Number(await page.$eval('#screen', (e) => e.dataset.waits));
  await page.goForward();
  await settled(page, waits);
  assert.equal(await page.$eval('#adapter', (e) => e.value), 'hercules');
  await same_picture_as_numshot(page, '', 'hercules', 'choice_forward');
  // The choice starts the program afresh: its keys work at once.
  await page.focus('#screen');
  assert.equal((await press(page, 'e')).state, 'waiting');
  await same_picture_as_numshot(page, 'e', 'hercules', 'choice_english');
};

// Clicks (or taps) each key of the keypad named, waiting for the program to take it.
async function on_keypad(page, labels, tap = false) {
  for (const label of labels) {
    const before = Number(await page.$eval('#screen', (e) => e.dataset.waits));
    const key = await page.$(`#keypad button[data-key="${label}"]`);
    assert.ok(key, `no key ${label}`);
    if (tap) {
      const box = await key.boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    } else {
      await key.click();
    }
    await settled(page, before);
  }
}

async function keypad_keys(page) {
  return page.$$eval('#keypad button', (keys) => keys.map((k) => {
    const r = k.getBoundingClientRect();
    return {key: k.dataset.key, left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height};
  }));
}

cases.keypad = async (t) => {
  const {page} = await scripted(t, '');
  // A mouse and a keyboard: the keypad waits to be asked for.
  assert.equal(await visible(page, 'keypad'), false);
  await page.click('#keypad-toggle');
  assert.ok(await visible(page, 'keypad'));
  assert.equal(await page.$eval('#keypad-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
  await no_axe_findings(page, 'the keypad');
  const keys = await keypad_keys(page);
  assert.deepEqual(keys.map((k) => k.key).sort(),
                   ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'ArrowDown', 'ArrowUp', 'Backspace',
                    'Enter', 'Escape', 'a', 'e', 'f', 'i', 'n', 'q']);
  for (const k of keys)
    assert.ok(k.width >= 44 && k.height >= 44, `${k.key}: ${k.width} x ${k.height}`);
  check_rectangle(await screen_box(page), 'with the keypad');
  // Its keys are the keyboard's: the menu by arrows, a slip mended with Backspace; the focus
  // stays where it was.
  await page.focus('#screen');
  await on_keypad(page, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'Enter', '8', '0', '0', 'Backspace', '1']);
  const keys_typed = '\x1b[B\x1b[B\x1b[B\x1b[A\r801';
  await same_picture_as_numshot(page, keys_typed, 'vga', 'keypad_typing', 2);
  await on_keypad(page, ['Enter']);
  await same_picture_as_numshot(page, keys_typed + '\r', 'vga', 'keypad');
  assert.match(await live_text(page), /801 -> quatre-cent-un|801 -> /);
  // The physical keyboard still works beside it, the focus on the screen.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await press(page, 'Enter');
  await on_keypad(page, ['Escape']);
  await page.click('#keypad-toggle');
  assert.equal(await visible(page, 'keypad'), false);
};

// A phone held upright: a translation typed on the keypad alone, by touch.
cases.phone = async (t) => {
  const opened = await open_page(t.browser, t.origin, '',
                                 {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  t.opened.push(opened);
  const {page} = opened;
  await settled(page);
  if (!(await visible(page, 'keypad'))) { // a first touch brings it out where the pointer is not coarse
    const box = await (await page.$('#screen')).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
  assert.ok(await visible(page, 'keypad'));
  await next_frames(page);
  const b = await screen_box(page);
  check_rectangle(b, 'a phone');
  for (const k of await keypad_keys(page)) {
    assert.ok(k.width >= 44 && k.height >= 44, `${k.key}: ${k.width} x ${k.height}`);
    assert.ok(k.left >= 0 && k.right <= 390 && k.bottom <= 844 && k.top >= b.screen.bottom - 0.5, `${k.key} in view below the screen`);
  }
  await on_keypad(page, ['e', '2', '1', 'Enter'], true);
  assert.ok((await live_text(page)).includes('21 -> twenty-one'), await live_text(page));
  await same_picture_as_numshot(page, 'e21\r', 'vga', 'phone');
  await no_axe_findings(page, 'a phone with the keypad');
  await page.click('#keypad-toggle');
  assert.equal(await visible(page, 'keypad'), false);
};

// Phones and tablets held either way, the keypad out: the screen as large as the room allows
// and never under 40 % of the window's shorter side across, every key whole, at least 44 CSS
// pixels and clear of the screen, nothing off the page; held sideways, the keypad beside the
// screen; on a phone, the how-to folded away behind its button.
const held = [
  // width, height, device pixels a CSS pixel, a phone (rather than a tablet)
  [320, 480, 2, true], [320, 568, 2, true], [360, 640, 3, true], [390, 844, 3, true], [412, 915, 2.625, true],
  [480, 320, 2, true], [568, 320, 2, true], [640, 360, 3, true], [740, 360, 3, true], [844, 390, 3, true],
  [915, 412, 2.625, true], [768, 1024, 2, false], [1024, 768, 2, false], [800, 1280, 2, false],
  [1280, 800, 2, false], [1024, 1366, 2, false], [1366, 1024, 2, false],
];

cases.screens = async (t) => {
  for (const [width, height, ratio, phone] of held) {
    const where = `${width} x ${height}`;
    const opened = await open_page(t.browser, t.origin, 'keys=e12%0D',
                                   {width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true});
    const {page} = opened;
    await settled(page);
    assert.ok(await visible(page, 'keypad'), `${where}: the keypad`);
    await next_frames(page);
    const b = await screen_box(page);
    check_rectangle(b, where);
    assert.ok(b.screen.width >= 0.4 * Math.min(width, height), `${where}: the screen ${b.screen.width} px wide`);
    const sideways = width > height;
    for (const k of await keypad_keys(page)) {
      assert.ok(k.width >= 44 && k.height >= 44, `${where}: ${k.key} ${k.width} x ${k.height}`);
      assert.ok(k.left >= 0 && k.top >= 0 && k.right <= width && k.bottom <= height, `${where}: ${k.key} in view`);
      if (sideways)
        assert.ok(k.left >= b.screen.right, `${where}: ${k.key} beside the screen`);
      else
        assert.ok(k.top >= b.screen.bottom, `${where}: ${k.key} below the screen`);
    }
    assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]),
                     [width, height], `${where}: nothing off the page`);
    if (phone) {
      assert.equal(await visible(page, 'how'), false, `${where}: the how-to folded`);
      assert.ok(await visible(page, 'how-toggle'), where);
    }
    if (where === '844 x 390' || where === '390 x 844') {
      fs.mkdirSync(env.out, {recursive: true});
      await page.screenshot({path: path.join(env.out, `phone-${width}x${height}.png`)});
      // Fullscreen keeps the keys where they were: the screen and the keypad alone.
      await page.click('#fullscreen');
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await next_frames(page);
      const full = await screen_box(page);
      assert.equal(Math.round(full.screen.width * full.ratio) * 3, Math.round(full.screen.height * full.ratio) * 4, `${where}, fullscreen`);
      assert.ok(await visible(page, 'leave-fullscreen'));
      for (const k of await keypad_keys(page))
        assert.ok(k.width >= 44 && k.height >= 44 && k.bottom <= height && k.right <= width &&
                  (sideways ? k.left >= full.screen.right : k.top >= full.screen.bottom), `${where}, fullscreen: ${k.key}`);
      const leave = await page.$eval('#leave-fullscreen', (e) => e.getBoundingClientRect().bottom);
      assert.ok(leave <= height, `${where}, fullscreen: its Leave button in view`);
      await page.click('#leave-fullscreen');
      await page.waitForFunction(() => document.fullscreenElement === null);
    }
    await page.close();
  }
  // The how-to unfolds on its button, and the screen makes room for it.
  const {page} = await open_page(t.browser, t.origin, '',
                                 {width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  await settled(page);
  await page.click('#how-toggle');
  await next_frames(page);
  assert.ok(await visible(page, 'how'));
  assert.equal(await page.$eval('#how-toggle', (e) => e.getAttribute('aria-expanded')), 'true');
  check_rectangle(await screen_box(page), 'the how-to unfolded');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await no_axe_findings(page, 'the how-to unfolded');
};

// A laptop with a touch screen and a mouse: the keypad waits to be asked for, and a tap on its
// button brings it out (and leaves it out).
cases.touch_laptop = async (t) => {
  const {page} = await scripted(t, '');
  assert.equal(await visible(page, 'keypad'), false);
  const session = await page.createCDPSession();
  await session.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  const box = await (await page.$('#keypad-toggle')).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await next_frames(page);
  assert.ok(await visible(page, 'keypad'));
  assert.equal(await page.$eval('#keypad-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
  // The next tap is the button's again (where the keypad has moved it).
  const moved = await (await page.$('#keypad-toggle')).boundingBox();
  await page.touchscreen.tap(moved.x + moved.width / 2, moved.y + moved.height / 2);
  await next_frames(page);
  assert.equal(await visible(page, 'keypad'), false);
  await session.detach();
};

// "Start numwords again" after an address that could not start: the keys left out, a PC that
// does not exist replaced by the one the list shows.
cases.restart_after_error = async (t) => {
  for (const [fragment, hash] of [['keys=e12%G1', '#adapter=vga'], ['adapter=nonesuch', '#adapter=vga'],
                                  ['adapter=ega&keys=%', '#adapter=ega']]) {
    const opened = await open_page(t.browser, t.origin, fragment);
    t.opened.push(opened);
    const {page} = opened;
    const state = await settled(page);
    assert.equal(state.state, 'ended', fragment);
    assert.match(await page.$eval('#ended-text', (e) => e.textContent), /^numwords cannot start: /);
    await page.click('#restart');
    assert.equal((await settled(page, Number(state.waits))).state, 'waiting', fragment);
    assert.equal(await visible(page, 'ended'), false, fragment);
    assert.equal(await page.evaluate(() => window.location.hash), hash, fragment);
    const adapter = hash.slice(9);
    await same_picture_as_numshot(page, '', adapter, `restart_after_error_${adapter}`);
    // and the new address stands a reload; the old one, given again, fails again
    await page.reload();
    const reloaded = await settled(page);
    assert.equal(reloaded.state, 'waiting', `${fragment} reloaded`);
    await page.evaluate((fragment) => { window.location.hash = fragment; }, fragment);
    assert.equal((await settled(page, Number(reloaded.waits))).state, 'ended', `${fragment} again`);
  }
};

// The menu's selection, shown by colour alone, is said in words; the screen shows where keys go.
cases.speech = async (t) => {
  const {page} = await scripted(t, '');
  const said = () => page.$eval('#selected', (e) => e.textContent);
  assert.equal(await said(), 'Quit, selected');
  assert.equal(await page.$eval('#selected', (e) => e.getAttribute('aria-live')), 'polite');
  await press(page, 'ArrowDown');
  assert.equal(await said(), 'Albanian, selected');
  await press(page, 'ArrowDown');
  assert.equal(await said(), 'English, selected');
  await press(page, 'ArrowUp');
  await press(page, 'ArrowUp');
  assert.equal(await said(), 'Quit, selected');
  await press(page, 'ArrowUp');
  assert.equal(await said(), 'iNfo, selected');
  // The translation screen has no selection.
  await press(page, 'e');
  assert.equal(await said(), '');
  await press(page, 'Enter');
  assert.equal(await said(), 'English, selected');
  // The focus ring.
  const outline = () => page.$eval('#screen', (e) => {
    const style = getComputedStyle(e);
    return {style: style.outlineStyle, width: parseFloat(style.outlineWidth)};
  });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  const ring_shown = await outline();
  assert.equal(ring_shown.style, 'solid');
  assert.ok(ring_shown.width >= 2, JSON.stringify(ring_shown));
  await page.evaluate(() => document.getElementById('screen').blur());
  assert.equal((await outline()).style, 'none');
  // After a button, keys go to the program again.
  await page.focus('#screen');
  for (const button of ['copy', 'keypad-toggle', 'keypad-toggle']) {
    await page.click(`#${button}`);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', button);
  }
  await no_axe_findings(page, 'the menu');
};

// Pasted text types its digits and its line breaks as Enter, and nothing else.
cases.paste = async (t) => {
  const {page, state} = await scripted(t, 'e');
  const text = '1,234\n';
  const pasted = async () => {
    if (t.kind === 'chromium') {
      // The browser's own paste, by Ctrl+V, of what the clipboard holds.
      await page.browserContext().overridePermissions(t.origin, ['clipboard-read', 'clipboard-write',
                                                                 'clipboard-sanitized-write']);
      await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    } else {
      // (Firefox gives a page's own paste event no data: the text is copied by Ctrl+C from a
      // text box of the test's, then pasted by Ctrl+V)
      await page.evaluate((text) => {
        const box = document.createElement('textarea');
        box.id = 'copied';
        box.value = text;
        document.body.appendChild(box);
        box.select();
      }, text);
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
      await page.evaluate(() => {
        document.getElementById('copied').remove();
        document.getElementById('screen').focus();
      });
    }
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
  };
  await pasted();
  await page.waitForFunction(() => document.getElementById('cells').textContent.includes('1234 ->'));
  await settled(page, Number(state.waits));
  await same_text_as_numwords(page, 'e1234\r');
  await same_picture_as_numshot(page, 'e1234\r', 'vga', 'paste');
};

// A key's picture is on the canvas before its keydown event is over: the program runs on to it
// at once, and the browser draws it with its next frame.
cases.key_in_its_frame = async (t) => {
  const {page} = await scripted(t, 'e');
  const changed = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const look = () => context.getImageData(0, 0, canvas.width, canvas.height).data.join(',');
    const before = look();
    canvas.dispatchEvent(new KeyboardEvent('keydown', {key: '7', code: 'Digit7', bubbles: true, cancelable: true}));
    return look() !== before;
  });
  assert.ok(changed);
  await same_picture_as_numshot(page, 'e7', 'vga', 'key_in_its_frame', 2);
};

// Whole pixels: each of the PC's pixels the same whole number of device pixels, the largest
// that fits, on every screen; kept in the address without a new start.
cases.scale = async (t) => {
  const {page} = await scripted(t, 'e12\r');
  await page.setViewport({width: 1366, height: 768, deviceScaleFactor: 1});
  const waits = await page.$eval('#screen', (e) => e.dataset.waits);
  const whole = async (where, page = t.opened[0].page) => {
    await next_frames(page);
    const b = await screen_box(page);
    const size = await page.$eval('#screen', (e) => ({width: e.width, height: e.height}));
    const device = (v) => Math.round(v * b.ratio);
    const times = device(b.screen.width) / size.width;
    assert.ok(Number.isInteger(times) && times >= 1, `${where}: ${device(b.screen.width)} for ${size.width}`);
    assert.equal(device(b.screen.height), size.height * times, where);
    const room = {width: device(b.stage.width - 2 * ring), height: device(b.stage.height - 2 * ring)};
    assert.ok(size.width * (times + 1) > room.width || size.height * (times + 1) > room.height, `${where}: ${times} is the largest`);
    return times;
  };
  await page.select('#scale', 'whole');
  assert.equal(await page.evaluate(() => window.location.hash), `#keys=${keys_fragment('e12\r')}&scale=whole`);
  assert.equal(await page.$eval('#screen', (e) => e.dataset.waits), waits, 'no new start');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.equal(await whole('1366 x 768'), 1);
  await same_picture_as_numshot(page, 'e12\r', 'vga', 'scale_whole');
  // (a new page: headless Chromium tells a page of no change of its device pixels)
  const sharp = await open_page(t.browser, t.origin, 'scale=whole&keys=e', {width: 1366, height: 768, deviceScaleFactor: 2});
  t.opened.push(sharp);
  await settled(sharp.page);
  assert.equal(await whole('1366 x 768 at 2', sharp.page), 3);
  await sharp.page.close();
  // The menu (a text screen of its own size) too, and a new adapter keeps the scale.
  await press(page, 'Enter');
  await whole('the menu');
  const before = Number(await page.$eval('#screen', (e) => e.dataset.waits));
  await page.select('#adapter', 'cga');
  await settled(page, before);
  assert.equal(await page.evaluate(() => window.location.hash), '#adapter=cga&scale=whole');
  await press(page, 'e');
  await whole('a CGA screen');
  // The address keeps it.
  await page.reload();
  await settled(page);
  assert.equal(await page.$eval('#scale', (e) => e.value), 'whole');
  await whole('reloaded');
  await page.select('#scale', 'fit');
  await next_frames(page);
  check_rectangle(await screen_box(page), 'fit again');
  assert.equal(await page.evaluate(() => window.location.hash), '#adapter=cga');
};

cases.fullscreen = async (t) => {
  const {page} = await scripted(t, 'e');
  assert.equal(await visible(page, 'leave-fullscreen'), false);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'machine');
  await next_frames(page);
  assert.ok(await visible(page, 'leave-fullscreen'));
  const b = await screen_box(page);
  assert.equal(Math.round(b.screen.width) * 3, Math.round(b.screen.height) * 4);
  // Just the screen: the page's controls are under it.
  assert.ok(await page.evaluate(() => {
    const r = document.getElementById('controls').getBoundingClientRect();
    return document.getElementById('machine').contains(document.elementFromPoint(r.left + 5, r.top + 5));
  }));
  await no_axe_findings(page, 'fullscreen');
  // The keys still go to the program.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await press(page, '7');
  await press(page, 'Enter');
  await same_picture_as_numshot(page, 'e7\r', 'vga', 'fullscreen');
  await page.click('#leave-fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  // The page hears of it by the fullscreenchange event, which comes with a later frame.
  await next_frames(page);
  assert.equal(await visible(page, 'leave-fullscreen'), false);
  assert.ok(await visible(page, 'controls'));
};

// The screen's words as the program's lines, to hear and to copy.
cases.lines = async (t) => {
  const {page} = await scripted(t, 'i19\r', 'cga');
  const lines = (await live_text(page)).split('\n').map((line) => line.trim());
  for (const line of ['THE RESULT WILL BE IN ITALIAN', 'Which number you want to translate?', 'MAX = 2147483647',
                      'Press ENTER to return to initial menu!'])
    assert.ok(lines.includes(line), `"${line}" in ${JSON.stringify(lines)}`);
  assert.ok(lines.some((line) => /^19 -> \S+$/.test(line)), JSON.stringify(lines));
  const words = await page.evaluate(() => numwords_page.screen_words());
  assert.ok(words.startsWith('THE RESULT WILL BE IN ITALIAN\n\nWhich number you want to translate?\n'), words);
  assert.ok(words.endsWith('Press ENTER to return to initial menu!'), words);
  if (t.kind === 'chromium') {
    await page.browserContext().overridePermissions(t.origin, ['clipboard-read', 'clipboard-write']);
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('said').textContent !== '');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), words);
  } else {
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('said').textContent !== '');
  }
  assert.equal(await page.$eval('#said', (e) => e.textContent), 'The screen\'s text is copied.');
};

cases.long_script = async (t) => {
  // A long script plays without holding the browser up: frames come while it plays, and its
  // progress shows.
  const keys = 'e' + '12345\r'.repeat(1000) + '\r' + '\x1b[B'.repeat(6000);
  const page = await t.browser.newPage();
  await page.setViewport({width: 1300, height: 1000, deviceScaleFactor: 1});
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(() => {
    window.seen = {frames_while_playing: 0, progress: 0};
    const look = () => {
      const screen = document.getElementById('screen');
      if (screen && screen.dataset.state === 'playing') {
        ++window.seen.frames_while_playing;
        if (!document.getElementById('playing').hidden)
          window.seen.progress = Math.max(window.seen.progress, document.getElementById('played').value);
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  await page.goto(`${t.origin}/#keys=${keys_fragment(keys)}`);
  const state = await page.waitForFunction(() => document.getElementById('screen').dataset.state === 'waiting',
                                           {timeout: 60000});
  assert.ok(state);
  const seen = await page.evaluate(() => window.seen);
  assert.ok(seen.frames_while_playing > 0, JSON.stringify(seen));
  assert.ok(seen.progress > 0, JSON.stringify(seen));
  assert.equal(await visible(page, 'playing'), false);
  assert.deepEqual(errors, []);
  await same_picture_as_numshot(page, keys, 'vga', 'long_script');
  await page.close();
};

cases.ended_unexpectedly = async (t) => {
  const {page, state} = await scripted(t, 'e');
  // The program aborts after its start: the page says so and offers a new start.
  await page.evaluate(() => {
    try {
      numwords_page.module().abort('a test');
    } catch (error) {
      // abort throws, as it does inside the program
    }
  });
  await settled(page, Number(state.waits));
  assert.ok(await visible(page, 'ended'));
  assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'numwords has ended unexpectedly.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'restart');
  await no_axe_findings(page, 'ended unexpectedly');
  await page.click('#restart');
  assert.equal((await settled(page, Number(state.waits))).state, 'waiting');
  await same_picture_as_numshot(page, '', 'vga', 'ended_unexpectedly_again');
  assert.equal((await press(page, 'f')).state, 'waiting');
  // (the console's report of the abort is the program's own)
  t.opened.at(-1).record.errors = t.opened.at(-1).record.errors.filter((e) => !/Aborted\(a test\)/.test(e));
};

// After one visit the page starts without the network.
cases.offline = async (t) => {
  const {page} = await scripted(t, '');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cached = await page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('numwords-'));
    const files = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return {names, files: files.sort()};
  });
  const listed = fs.readFileSync(path.join(env.site, 'site.list'), 'utf8').trim().split('\n')
      .filter((f) => f !== 'service-worker.js').map((f) => (f === 'index.html' ? '/' : '/' + f)).sort();
  assert.equal(cached.names.length, 1, JSON.stringify(cached.names));
  assert.deepEqual(cached.files, listed);
  t.stop_server();
  const opened = await open_page(t.browser, t.origin, 'adapter=ega&keys=f80%0D');
  t.opened.push(opened);
  assert.equal((await settled(opened.page)).state, 'waiting');
  await same_picture_as_numshot(opened.page, 'f80\r', 'ega', 'offline');
  // (the server is gone: the page's own requests of the network fail, as they should)
  opened.record.errors = opened.record.errors.filter((e) => !/net::ERR_CONNECTION_REFUSED|NetworkError/.test(e));
};

// A new build replaces the copies the service worker keeps: a changed file makes a new cache
// name, the new worker takes over and drops the old cache, and the page starts offline anew.
cases.new_build = async (t) => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'numwords-site-'));
  const listed = fs.readFileSync(path.join(env.site, 'site.list'), 'utf8').trim().split('\n');
  for (const file of [...listed, 'site.list'])
    fs.copyFileSync(path.join(env.site, file), path.join(site, file));
  let server = await start_page_server(site);
  try {
    const opened = await open_page(t.browser, server.origin, '');
    t.opened.push(opened);
    const {page} = opened;
    await settled(page);
    const kept = () => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('numwords-')));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).some((n) => n.startsWith('numwords-')));
    const [old_cache] = await kept();

    fs.appendFileSync(path.join(site, 'page.css'), '/* a new build */\n');
    const web = path.join(env.root, 'platform/front_ends/web');
    const made = spawnSync('cmake', [`-DDIR=${site}`, `-DFILES=${listed.filter((f) => f !== 'service-worker.js').join(';')}`,
                                     `-DTEMPLATE=${path.join(web, 'service-worker.js.in')}`, '-P', path.join(web, 'site.cmake')],
                           {encoding: 'utf8'});
    assert.equal(made.status, 0, made.stderr);
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async (old) => {
      const names = (await caches.keys()).filter((n) => n.startsWith('numwords-'));
      return names.length === 1 && names[0] !== old;
    }, {timeout: 20000}, old_cache);
    assert.notEqual((await kept())[0], old_cache);
    // The page, of the old build, offers the new one.
    await page.waitForFunction(() => !document.getElementById('update').hidden);
    await no_axe_findings(page, 'a new version offered');

    server.stop();
    server = null;
    const waits = Number(await page.$eval('#screen', (e) => e.dataset.waits));
    await Promise.all([page.waitForNavigation(), page.click('#update-reload')]);
    assert.equal((await settled(page, 0)).state, 'waiting', `after ${waits} waits`);
    assert.equal(await visible(page, 'update'), false);
    assert.ok((await page.evaluate(async () => (await fetch('page.css')).text())).endsWith('/* a new build */\n'));
    await same_picture_as_numshot(page, '', 'vga', 'new_build');
    opened.record.errors = opened.record.errors.filter((e) => !/net::ERR_CONNECTION_REFUSED|NetworkError/.test(e));
  } finally {
    if (server)
      server.stop();
    fs.rmSync(site, {recursive: true, force: true});
  }
};

// The server answers the page's files alone, each with its type.
cases.server = async (t) => {
  const listed = fs.readFileSync(path.join(env.site, 'site.list'), 'utf8').trim().split('\n');
  const types = {html: 'text/html', js: 'text/javascript', css: 'text/css', wasm: 'application/wasm',
                 webmanifest: 'application/manifest+json', png: 'image/png'};
  for (const file of [...listed, '']) {
    const answer = await fetch(`${t.origin}/${file}`);
    assert.equal(answer.status, 200, file);
    const type = types[(file || 'index.html').split('.').pop()];
    assert.equal(answer.headers.get('content-type').split(';')[0], type, file);
    const body = Buffer.from(await answer.arrayBuffer());
    assert.ok(body.equals(fs.readFileSync(path.join(env.site, file || 'index.html'))), file);
  }
  for (const file of ['CMakeCache.txt', 'Makefile', 'compile_commands.json', 'site.list', 'cmake_install.cmake',
                      'CMakeFiles/', 'platform/', 'index.html/x', '..%2FCMakeCache.txt', '%2e%2e/CMakeCache.txt',
                      'nothing.js', 'page.js%00', 'npm/package.json'])
    assert.equal((await fetch(`${t.origin}/${file}`)).status, 404, file);
  assert.equal((await fetch(`${t.origin}/page.js`, {method: 'HEAD'})).status, 200);
  assert.equal((await fetch(`${t.origin}/page.js`, {method: 'POST'})).status, 501);
  // Compressed for a browser that takes it, plain for one that does not; the same build of a
  // file again is a 304 without it.
  for (const file of ['numwords.wasm', 'page.js', 'index.html', 'icon-192.png']) {
    const plain = fs.readFileSync(path.join(env.site, file));
    const packed = await raw_get(t.origin, file, {'accept-encoding': 'gzip, br'});
    assert.equal(packed.status, 200, file);
    if (file.endsWith('.png')) {
      assert.equal(packed.headers['content-encoding'], undefined, file);
      assert.ok(packed.body.equals(plain), file);
    } else {
      assert.equal(packed.headers['content-encoding'], 'gzip', file);
      assert.ok(zlib.gunzipSync(packed.body).equals(plain), file);
      assert.ok(packed.body.length < plain.length, file);
    }
    assert.equal(packed.headers.vary, 'Accept-Encoding', file);
    const bare = await raw_get(t.origin, file, {'accept-encoding': 'gzip;q=0'});
    assert.equal(bare.headers['content-encoding'], undefined, file);
    assert.ok(bare.body.equals(plain), file);
    if (!file.endsWith('.png'))
      assert.notEqual(bare.headers.etag, packed.headers.etag, file);
    for (const [headers, answer] of [[{'accept-encoding': 'gzip'}, packed], [{}, bare]]) {
      const again = await raw_get(t.origin, file, {...headers, 'if-none-match': answer.headers.etag});
      assert.equal(again.status, 304, file);
      assert.equal(again.body.length, 0, file);
    }
  }
};

// A GET of `file` with `headers`, nothing decoded: {status, headers, body}.
function raw_get(origin, file, headers) {
  return new Promise((resolve, reject) => {
    http.get(`${origin}/${file}`, {headers}, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

// Connections that send a request's start and nothing more: when each has closed (ms after
// it was made; Infinity for one still open after `within` ms).
async function half_sent(origin, count, within) {
  const {port} = new URL(origin);
  const closed = await Promise.all(Array.from({length: count}, () => new Promise((resolve) => {
    let made = Date.now();
    const socket = net.connect(Number(port), '127.0.0.1', () => {
      made = Date.now();
      socket.write('GET / HTTP/1.1\r\nHost: x\r\n');
    });
    const timer = setTimeout(() => { socket.destroy(); resolve(Infinity); }, within);
    socket.on('error', () => {});
    socket.on('close', () => { clearTimeout(timer); resolve(Date.now() - made); });
  })));
  return closed;
}

// The server lets go of a connection that sends nothing for a few seconds, and holds a bounded
// number at once, so half-sent requests cannot take it over.
cases.server_connections = async (t) => {
  const idle = await half_sent(t.origin, 50, 20000);
  assert.ok(idle.every((ms) => ms >= 4000 && ms < 9000), `closed after ${idle.join(', ')} ms`);
  const server = await start_page_server(env.site, ['--idle-seconds=2', '--most-connections=8']);
  try {
    const [held] = await Promise.all([half_sent(server.origin, 12, 10000),
                                      new Promise((resolve) => setTimeout(resolve, 500))]);
    assert.equal(held.filter((ms) => ms < 1500).length, 4, `closed after ${held.join(', ')} ms`);
    assert.ok(held.every((ms) => ms < 5000), `closed after ${held.join(', ')} ms`);
    // and it serves on
    assert.equal((await fetch(`${server.origin}/`)).status, 200);
  } finally {
    server.stop();
  }
};

// A first visit, the service worker's copies included, within 400 KB on the wire, each file
// sent once; a second visit sends none of them again.
cases.first_visit = async (t) => {
  const relay = await start_counting_relay(t.origin);
  try {
    const opened = await open_page(t.browser, relay.origin, '');
    t.opened.push(opened);
    const {page} = opened;
    await settled(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).some((n) => n.startsWith('numwords-')) &&
                                           navigator.serviceWorker.controller !== null);
    const first = relay.bytes();
    const sent = t.server_log().filter((entry) => entry.status === 200).map((entry) => entry.request);
    assert.deepEqual(sent.filter((request, i) => sent.indexOf(request) !== i), [], `sent twice: ${JSON.stringify(t.server_log())}`);
    assert.ok(first.received < 400000, `${first.received} bytes`);
    await page.reload();
    await settled(page);
    const second = relay.bytes();
    const again = t.server_log().filter((entry) => entry.status === 200).map((entry) => entry.request);
    assert.deepEqual(again.slice(sent.length), [], 'sent again');
    console.log(`first visit ${first.received} bytes, second ${second.received - first.received} bytes`);
  } finally {
    relay.stop();
  }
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
    // The page's files alone: the build tree's others are not there.
    for (const file of ['CMakeCache.txt', 'Makefile', 'compile_commands.json'])
      assert.equal((await fetch(address + file)).status, 404, file);
    assert.equal((await fetch(address + 'numwords.wasm')).headers.get('content-type'), 'application/wasm');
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

// Cases that need Chromium's own ways (DevTools' key events, touch emulation), or that test
// no browser (the server, the script that starts it) and so run once.
const chromium_only = new Set(['keyboard', 'phone', 'screens', 'touch_laptop', 'unloadable', 'served', 'server',
                               'server_connections']);

async function main() {
  const name = process.argv[2];
  const kind = (process.argv.find((a) => a.startsWith('--browser=')) || '--browser=chromium').slice(10);
  if (name === '--list') {
    const names = Object.keys(cases);
    console.log([...names.map((n) => `chromium:${n}`),
                 ...names.filter((n) => !chromium_only.has(n)).map((n) => `firefox:${n}`)].join(';'));
    return;
  }
  if (!(name in cases) || !['chromium', 'firefox'].includes(kind)) {
    console.error(`page_test: no case '${name}' in '${kind}'; there are ${Object.keys(cases).join(', ')}, in chromium or firefox`);
    process.exit(2);
  }
  for (const [what, value] of Object.entries({NUMWORDS_WEB_DIR: env.site, NUMSHOT: env.numshot, NUMWORDS: env.numwords}))
    if (!value) {
      console.error(`page_test: ${what} is not set`);
      process.exit(2);
    }
  let server = null;
  let browser = null;
  const stop = async () => {
    if (browser)
      await browser.stop();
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
    server = await start_page_server(env.site);
    browser = await start_browser(kind);
    const t = {browser: browser.browser, kind, origin: server.origin, opened: [],
               stop_server: () => server.stop(), server_log: () => server.log};
    await cases[name](t);
    for (const {record} of t.opened) {
      for (const url of record.requests)
        assert.ok(/^(http:\/\/127\.0\.0\.1:\d+\/|data:)/.test(url), `the page fetched ${url}`);
      assert.deepEqual(record.errors, [], 'the page reported errors');
    }
    console.log(`${name} in ${kind}: passed`);
  } catch (error) {
    console.error(`${name} in ${kind}: ${error.stack || error}`);
    status = 1;
  } finally {
    clearTimeout(deadline);
    await stop();
  }
  process.exit(status);
}

main();
