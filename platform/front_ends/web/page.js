// The numwords page: starts the program on the PC that the address names, shows its screen on
// the canvas at whole multiples of its pixels, gives it the keyboard, and offers a new start
// when it ends.
'use strict';

const numwords_page = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const cells = document.getElementById('cells');
  const hint = document.getElementById('focus-hint');
  const ended = document.getElementById('ended');
  const ended_text = document.getElementById('ended-text');
  const restart = document.getElementById('restart');
  const shape = 4 / 3;
  const tolerance = 0.15; // how far from 4:3 a shape may be before a smaller one is nearer

  let running = null; // the page object of the program that runs now
  // For measurements: when the first picture came (ms after navigation) and how long the
  // program took from the last key press to its next wait.
  const state = {waits: 0, first_picture_ms: -1, frame_ms: 0, key_at: -1};

  // Whole multiples (across, down) of a width × height picture that fit a room of
  // room_width × room_height: the largest within the tolerance of 4:3, or when none is, the
  // shape nearest 4:3 (the larger of two as near). Never less than 1 × 1.
  function fit(width, height, room_width, room_height) {
    const most_across = Math.max(1, Math.floor(room_width / width));
    const most_down = Math.max(1, Math.floor(room_height / height));
    let best = null;
    for (let across = 1; across <= most_across; ++across)
      for (let down = 1; down <= most_down; ++down) {
        const error = Math.abs(Math.log((across * width) / (down * height) / shape));
        const area = across * width * down * height;
        const candidate = {across, down, error, area, near: error <= tolerance};
        if (best === null ||
            (candidate.near && (!best.near || area > best.area)) ||
            (!candidate.near && !best.near &&
             (error < best.error - 1e-9 || (Math.abs(error - best.error) <= 1e-9 && area > best.area))))
          best = candidate;
      }
    return {across: best.across, down: best.down};
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const room_width = Math.floor(window.innerWidth * ratio);
    const room_height = Math.floor(window.innerHeight * ratio);
    const scale = fit(canvas.width, canvas.height, room_width, room_height);
    canvas.style.width = (canvas.width * scale.across) / ratio + 'px';
    canvas.style.height = (canvas.height * scale.down) / ratio + 'px';
  }

  function show_rows(text) {
    const rows = text.split('\n');
    rows.pop(); // every row ends in '\n'
    while (cells.children.length > rows.length)
      cells.lastChild.remove();
    while (cells.children.length < rows.length)
      cells.appendChild(document.createElement('div'));
    // Only the rows that changed, so a screen reader reads just what is new.
    rows.forEach((row, i) => {
      if (cells.children[i].textContent !== row)
        cells.children[i].textContent = row;
    });
  }

  function show_hint() {
    hint.hidden = running === null || document.activeElement === canvas;
  }

  // The page object one start of the program talks to; it goes quiet once superseded.
  function page_for_start() {
    const page = {
      stopped: false,
      show_picture(rgba, width, height) {
        if (page.stopped)
          return;
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
          layout();
        }
        if (state.first_picture_ms < 0)
          state.first_picture_ms = performance.now();
        const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
        context.putImageData(new ImageData(pixels, width, height), 0, 0);
        // The wait this picture is shown at: a poll after it that shows nothing new finds
        // the screen settled.
        canvas.dataset.shownAt = String(state.waits + 1);
      },
      show_text(text) {
        if (!page.stopped)
          show_rows(text);
      },
      waiting(kind) {
        if (page.stopped)
          return;
        ++state.waits;
        if (state.key_at >= 0) {
          state.frame_ms = performance.now() - state.key_at;
          state.key_at = -1;
        }
        canvas.dataset.state = kind;
        canvas.dataset.waits = String(state.waits);
      },
      ended(status, output) {
        if (page.stopped)
          return;
        running = null;
        canvas.dataset.state = 'ended';
        output = output.trimEnd();
        ended_text.textContent = status === 2 ? 'numwords cannot start: ' + output
                                              : 'numwords has ended.' + (output ? '\n' + output : '');
        ended.hidden = false;
        show_hint();
        restart.focus();
      },
    };
    return page;
  }

  // Starts the program; `with_keys` false leaves out the address's scripted keys.
  function start(with_keys) {
    if (running !== null)
      running.stopped = true;
    const page = page_for_start();
    running = page;
    ended.hidden = true;
    canvas.dataset.state = 'starting';
    const fragment = window.location.hash.replace(/^#/, '');
    const args = with_keys ? [fragment] : [fragment, '--without-keys'];
    const keep = (module) => {
      page.module = module;
    };
    start_numwords({arguments: args, page, preRun: [keep], print: console.log,
                    printErr: console.error})
        .catch((error) => page.ended(2, String(error))); // no WebAssembly, or it failed to load
    canvas.focus();
    show_hint();
  }

  canvas.addEventListener('keydown', (event) => {
    const module = running !== null ? running.module : undefined;
    if (module === undefined || event.isComposing)
      return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    const room = module._numwords_key_text_room();
    module.stringToUTF8(event.code, module._numwords_pressed_code(), room);
    module.stringToUTF8(event.key, module._numwords_pressed_key(), room);
    if (!module._numwords_press(modifiers))
      return;
    event.preventDefault();
    if (module.wake) {
      state.key_at = performance.now();
      module.wake();
    }
  });
  canvas.addEventListener('focus', show_hint);
  canvas.addEventListener('blur', show_hint);
  hint.addEventListener('click', () => canvas.focus());
  restart.addEventListener('click', () => start(false));
  window.addEventListener('resize', layout);
  window.addEventListener('hashchange', () => start(true));

  canvas.dataset.waits = '0';
  layout();
  start(true);
  return {fit, state};
})();
