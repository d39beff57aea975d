// The web page under test: its own static server and headless Chromium for each test, the
// page's state, canvas pixels and live text, and numshot's and numwords's answers to compare.
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import {createRequire} from 'node:module';
import path from 'node:path';

import pngjs from 'pngjs';
import puppeteer from 'puppeteer-core';

const {PNG} = pngjs;

// Finds the browser tools' files (axe-core's script) where scripts/browser-tools installed them.
export const tools = createRequire(import.meta.url);

export const env = {
  root: path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..'),
  site: process.env.NUMWORDS_WEB_DIR,
  chromium: process.env.CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.FIREFOX || '/usr/bin/firefox-esr',
  numshot: process.env.NUMSHOT,
  numwords: process.env.NUMWORDS,
  out: process.env.NUMWORDS_TEST_OUT || os.tmpdir(),
};

// A server on a free port of 127.0.0.1, started with Python's `args`; resolves to
// {origin, log, stop}, `log` the request lines it has answered ("GET /page.js HTTP/1.1" 200).
// start_page_server serves the page with its own server (what `scripts/run web` runs: the
// page's files alone; `options` its own, such as '--idle-seconds=1'), start_server any other
// folder with Python's static one.
function start_python_server(args) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', ...args], {stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    const log = [];
    let logged = '';
    server.stderr.on('data', (chunk) => {
      logged += chunk;
      const lines = logged.split('\n');
      logged = lines.pop();
      for (const line of lines) {
        const request = /"([A-Z]+ \S+) HTTP\/[\d.]+" (\d+)/.exec(line);
        if (request)
          log.push({request: request[1], status: Number(request[2])});
      }
    });
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port)
        resolve({
          origin: `http://127.0.0.1:${port[1]}`,
          log,
          stop: () => server.kill(),
        });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${said}`)));
  });
}

export function start_page_server(site, options = []) {
  return start_python_server([path.join(env.root, 'platform/front_ends/web/serve.py'), '--bind', '127.0.0.1',
                              ...options, '0', site]);
}

// A relay on a free port of 127.0.0.1 in front of `origin` that counts the bytes on the wire
// both ways: {origin, bytes() ({sent, received}, as the browser sees them), stop}.
export function start_counting_relay(origin) {
  const target = new URL(origin);
  const counted = {sent: 0, received: 0};
  const open = new Set();
  const relay = net.createServer((browser) => {
    const server = net.connect(Number(target.port), target.hostname);
    open.add(browser).add(server);
    browser.on('data', (chunk) => { counted.sent += chunk.length; });
    server.on('data', (chunk) => { counted.received += chunk.length; });
    browser.pipe(server);
    server.pipe(browser);
    browser.on('error', () => server.destroy());
    server.on('error', () => browser.destroy());
    // (pipe ends each side when the other has ended, once all it sent is written)
  });
  return new Promise((resolve) => relay.listen(0, '127.0.0.1', () => resolve({
    origin: `http://127.0.0.1:${relay.address().port}`,
    bytes: () => ({...counted}),
    stop: () => {
      relay.close();
      for (const socket of open)
        socket.destroy();
    },
  })));
}

export function start_server(directory) {
  return start_python_server(['-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory]);
}

// Headless Chromium (or Firefox ESR, `kind` 'firefox', driven over WebDriver BiDi) with a
// fresh profile; resolves to {browser, kind, stop}.
export async function start_browser(kind = 'chromium') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `numwords-${kind}-`));
  let browser;
  if (kind === 'firefox') {
    browser = await puppeteer.launch({browser: 'firefox', executablePath: env.firefox, headless: true,
                                      userDataDir: profile, args: ['--headless']});
  } else {
    const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0)
      args.push('--no-sandbox'); // Chromium refuses to run as root inside its sandbox
    browser = await puppeteer.launch({executablePath: env.chromium, headless: true, args});
  }
  return {
    browser,
    kind,
    stop: async () => {
      await browser.close().catch(() => {});
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Key bytes (as a terminal sends them) as the page's `keys=` text.
export function keys_fragment(bytes) {
  let out = '';
  for (const b of Buffer.from(bytes, 'latin1'))
    out += /[A-Za-z0-9]/.test(String.fromCharCode(b)) ? String.fromCharCode(b)
                                                        : '%' + b.toString(16).toUpperCase().padStart(2, '0');
  return out;
}

// The page, with every request it makes and every error it reports kept for the checks.
export async function open_page(browser, origin, fragment, viewport = {width: 1300, height: 1000}) {
  const page = await browser.newPage();
  await page.setViewport({deviceScaleFactor: 1, ...viewport});
  const record = {requests: [], errors: []};
  page.on('request', (request) => record.requests.push(request.url()));
  page.on('pageerror', (error) => record.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error')
      record.errors.push(message.text());
  });
  await page.goto(`${origin}/${fragment ? '#' + fragment : ''}`);
  return {page, record};
}

// Waits until the program has ended, or waits for a key, or polls with its screen settled (a
// poll has found nothing new), at a wait past number `after`; gives the state.
export async function settled(page, after = 0) {
  await page.waitForFunction(
      (after) => {
        const screen = document.getElementById('screen');
        const {state, waits, shownAt} = screen.dataset;
        return state === 'ended' ||
               (Number(waits) > after &&
                (state === 'waiting' || (state === 'polling' && Number(waits) > Number(shownAt))));
      },
      {timeout: 20000}, after);
  return page.evaluate(() => ({...document.getElementById('screen').dataset}));
}

// Presses one key (a puppeteer key name) and waits for the program to take it.
export async function press(page, key, modifiers = []) {
  const before = Number(await page.evaluate(() => document.getElementById('screen').dataset.waits));
  for (const m of modifiers)
    await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of modifiers.reverse())
    await page.keyboard.up(m);
  return settled(page, before);
}

// Presses a key as `event` describes it (DevTools' Input.dispatchKeyEvent), for keys that
// puppeteer's own layout gives otherwise (its keypad is the one without Num Lock).
export async function press_raw(page, event) {
  const before = Number(await page.evaluate(() => document.getElementById('screen').dataset.waits));
  const session = await page.createCDPSession();
  await session.send('Input.dispatchKeyEvent', {type: 'keyDown', ...event});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event, text: undefined});
  await session.detach();
  return settled(page, before);
}

// The canvas's pixels: {width, height, rgba}.
export async function canvas_picture(page) {
  const picture = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
  });
  return {...picture, rgba: Buffer.from(picture.rgba, 'base64')};
}

// The live region's text as the program's text rows, each ending in '\n'.
export function live_text(page) {
  return page.evaluate(() => Array.from(document.getElementById('cells').children,
                                        (row) => row.textContent + '\n').join(''));
}

// numshot's pictures for the same keys and adapter, in order, each decoded when asked for:
// an array of functions.
export function numshot_pictures(bytes, adapter) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'numwords-numshot-'));
  try {
    const run = spawnSync(env.numshot, [`--adapter=${adapter}`, folder],
                          {input: Buffer.from(bytes, 'latin1'), timeout: 40000});
    if (run.error || run.status > 1)
      throw new Error(`numshot failed: ${run.error || run.stderr}`);
    return fs.readdirSync(folder).filter((f) => f.endsWith('.png')).sort().map((f) => {
      const file = fs.readFileSync(path.join(folder, f));
      return () => {
        const png = PNG.sync.read(file);
        return {width: png.width, height: png.height, rgba: png.data};
      };
    });
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// The text frames numwords writes in a pipe (a VGA PC) for the same keys.
export function numwords_frames(bytes) {
  const run = spawnSync(env.numwords, [], {input: Buffer.from(bytes, 'latin1'), timeout: 20000});
  if (run.error)
    throw run.error;
  return run.stdout.toString('utf8').split('\f\n').filter((frame) => frame !== '');
}

function save_png(picture, file) {
  const png = new PNG({width: picture.width, height: picture.height});
  picture.rgba.copy(png.data);
  fs.writeFileSync(file, PNG.sync.write(png));
}

// Null when the pictures agree in size and in every pixel's colour; otherwise what differs,
// with both pictures written beside each other in the test's output folder.
export function picture_difference(shown, expected, name) {
  let differ = 0;
  let first = null;
  if (shown.width === expected.width && shown.height === expected.height) {
    for (let i = 0; i < shown.width * shown.height; ++i)
      for (let c = 0; c < 3; ++c)
        if (shown.rgba[i * 4 + c] !== expected.rgba[i * 4 + c]) {
          ++differ;
          first ??= {x: i % shown.width, y: Math.floor(i / shown.width)};
          break;
        }
    if (differ === 0)
      return null;
  }
  fs.mkdirSync(env.out, {recursive: true});
  const base = path.join(env.out, name);
  save_png(shown, `${base}-page.png`);
  save_png(expected, `${base}-numshot.png`);
  return `the page shows ${shown.width} x ${shown.height}, numshot ${expected.width} x ` +
         `${expected.height}` + (first ? `; ${differ} pixels differ, the first at (${first.x}, ${first.y})` : '') +
         `; see ${base}-page.png and ${base}-numshot.png`;
}
