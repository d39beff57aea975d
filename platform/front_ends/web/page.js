// The numwords page: starts the program on the PC that the address names (or that the page's
// choice picks), shows its every screen in one 4:3 rectangle as a monitor would, gives it the
// keyboard and the touch keypad, keeps the screen's text for readers and for copying, and offers
// a new start when it ends.
'use strict';

const numwords_page = (() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  const stage = $('stage');
  const machine = $('machine');
  const cells = $('cells');
  const hint = $('focus-hint');
  const ended = $('ended');
  const ended_text = $('ended-text');
  const restart = $('restart');
  const adapter = $('adapter');
  const keypad = $('keypad');
  const keypad_toggle = $('keypad-toggle');
  const fullscreen = $('fullscreen');
  const leave_fullscreen = $('leave-fullscreen');
  const said = $('said');
  const playing = $('playing');
  const played = $('played');
  // How far below the largest 4:3 rectangle a whole multiple of 640 x 480 may be and still be
  // preferred, for its even pixels.
  const near_whole = 0.05;

  let running = null; // the page object of the program that runs now
  // For measurements: when the first picture came (ms after navigation) and how long the
  // program took from the last key press to its next wait.
  const state = {waits: 0, first_picture_ms: -1, frame_ms: 0, key_at: -1};

  // The rectangle (device pixels) the screen fills in a room of room_width × room_height: the
  // largest exact 4:3, or a whole multiple of 640 × 480 when one comes within near_whole of it.
  function rectangle(room_width, room_height) {
    let width = Math.min(room_width, Math.floor((room_height * 4) / 3));
    width = Math.max(4, width - (width % 4));
    const whole = Math.floor(width / 640) * 640;
    if (whole > 0 && whole >= width * (1 - near_whole))
      width = whole;
    return {width, height: (width * 3) / 4};
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const room = rectangle(Math.floor(stage.clientWidth * ratio), Math.floor(stage.clientHeight * ratio));
    canvas.style.width = room.width / ratio + 'px';
    canvas.style.height = room.height / ratio + 'px';
  }

  function show_lines(text) {
    const lines = text.split('\n');
    lines.pop(); // every line ends in '\n'
    while (cells.children.length > lines.length)
      cells.lastChild.remove();
    while (cells.children.length < lines.length)
      cells.appendChild(document.createElement('div'));
    // Only the lines that changed, so a screen reader reads just what is new.
    lines.forEach((line, i) => {
      if (cells.children[i].textContent !== line)
        cells.children[i].textContent = line;
    });
  }

  // The screen's text as its lines, without the blanks that place them on the screen: one
  // empty line where the screen has several, none at either end.
  function screen_words() {
    return Array.from(cells.children, (line) => line.textContent.trim()).join('\n')
        .replace(/\n{3,}/g, '\n\n').replace(/^\n+|\n+$/g, '');
  }

  function show_hint() {
    hint.hidden = running === null || document.activeElement === canvas || !keypad.hidden;
  }

  function say(text) {
    said.textContent = text;
  }

  // The page object one start of the program talks to; it goes quiet once superseded.
  function page_for_start(fragment, with_keys) {
    const page = {
      fragment,
      with_keys,
      stopped: false,
      started: false,
      show_picture(rgba, width, height) {
        if (page.stopped)
          return;
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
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
          show_lines(text);
      },
      // The address's keys: `done` of `total` typed.
      show_progress(done, total) {
        if (page.stopped)
          return;
        playing.hidden = done >= total;
        played.max = total;
        played.value = done;
        if (done < total)
          canvas.dataset.state = 'playing';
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
        page.stopped = true;
        running = null;
        playing.hidden = true;
        canvas.dataset.state = 'ended';
        output = output.trimEnd();
        ended_text.textContent =
            status === 'crashed' ? 'numwords has ended unexpectedly.' + (output ? '\n' + output : '')
            : status === 2 ? 'numwords cannot start: ' + output
            : 'numwords has ended.' + (output ? '\n' + output : '');
        ended.hidden = false;
        show_hint();
        restart.focus();
      },
      // The program aborted or trapped: whatever it was doing is lost.
      crashed(error) {
        console.warn('numwords:', error);
        page.ended('crashed', '');
      },
    };
    return page;
  }

  // The address fragment's parts, as the program reads them.
  function fragment_part(name) {
    for (const part of window.location.hash.replace(/^#/, '').split('&'))
      if (part.startsWith(name + '='))
        try {
          return decodeURIComponent(part.slice(name.length + 1));
        } catch (error) {
          return null;
        }
    return null;
  }

  // The program's WebAssembly, compiled once: every start instantiates the same module, so a
  // new start needs no fetch and never mixes two builds.
  let compiled = null;
  function compile() {
    if (compiled === null) {
      const fetched = fetch('numwords.wasm', {credentials: 'same-origin'});
      compiled = (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetched)
                                               : Promise.reject(new Error('no streaming')))
          .catch(() => fetch('numwords.wasm').then((response) => {
            if (!response.ok)
              throw new Error(`numwords.wasm: ${response.status} ${response.statusText}`);
            return response.arrayBuffer();
          }).then((bytes) => WebAssembly.compile(bytes)));
      compiled.catch(() => { compiled = null; }); // a later start tries again
    }
    return compiled;
  }

  // Starts the program; `with_keys` false leaves out the address's scripted keys. The screen
  // takes the focus, unless the adapter's choice has it (its arrow keys go on choosing).
  function start(with_keys) {
    if (running !== null)
      running.stopped = true;
    const fragment = window.location.hash.replace(/^#/, '');
    const page = page_for_start(fragment, with_keys);
    running = page;
    ended.hidden = true;
    playing.hidden = true;
    canvas.dataset.state = 'starting';
    adapter.value = fragment_part('adapter') || 'vga';
    const keep = (module) => {
      page.module = module;
    };
    const instantiate = (imports, receive) => {
      compile().then((module) => WebAssembly.instantiate(module, imports)
                                     .then((instance) => receive(instance, module)))
          .catch((error) => page.ended(2, String(error)));
      return {};
    };
    // An abort before the program runs means it cannot start; after, that it crashed.
    const failed = (error) => page.started ? page.crashed(error) : page.ended(2, String(error));
    start_numwords({page, preRun: [keep], instantiateWasm: instantiate, print: console.log,
                    printErr: console.error, onAbort: failed,
                    onRuntimeInitialized: () => { page.started = true; }})
        .catch(failed); // no WebAssembly, or it failed to load
    if (document.activeElement !== adapter)
      canvas.focus();
    show_hint();
  }

  // A key of the PC's by its KeyboardEvent code and key, from the keyboard or the keypad;
  // true when the program took it.
  function press(code, key, modifiers) {
    const module = running !== null ? running.module : undefined;
    if (module === undefined || !running.started)
      return false;
    const room = module._numwords_key_text_room();
    module.stringToUTF8(code, module._numwords_pressed_code(), room);
    module.stringToUTF8(key, module._numwords_pressed_key(), room);
    if (!module._numwords_press(modifiers))
      return false;
    if (module.wake) {
      state.key_at = performance.now();
      module.wake();
    }
    return true;
  }

  canvas.addEventListener('keydown', (event) => {
    if (event.isComposing)
      return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    if (press(event.code, event.key, modifiers))
      event.preventDefault();
  });
  canvas.addEventListener('focus', show_hint);
  canvas.addEventListener('blur', show_hint);
  hint.addEventListener('click', () => canvas.focus());
  restart.addEventListener('click', () => start(false));
  window.addEventListener('hashchange', () => start(true));

  // The adapter: a new choice is a new address, so back and forward go through the choices.
  adapter.addEventListener('change', () => {
    window.location.hash = 'adapter=' + encodeURIComponent(adapter.value);
  });

  // The keypad: out on a device whose pointer is coarse, or from the first touch; its keys
  // take the keyboard's way in.
  function show_keypad(shown) {
    keypad.hidden = !shown;
    keypad_toggle.setAttribute('aria-pressed', String(shown));
    show_hint();
    layout();
  }
  let keypad_chosen = false;
  keypad_toggle.addEventListener('click', () => {
    keypad_chosen = true;
    show_keypad(keypad.hidden);
  });
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch' && !keypad_chosen && keypad.hidden) {
      keypad_chosen = true;
      show_keypad(true);
    }
  }, {capture: true});
  for (const key of keypad.querySelectorAll('button')) {
    // The screen keeps the focus (and a physical keyboard its keys) when a key is tapped.
    key.addEventListener('mousedown', (event) => event.preventDefault());
    key.addEventListener('click', () => press(key.dataset.code, key.dataset.key, 0));
  }

  // Fullscreen: the screen (and the keypad when it is out) alone, and a button to come back.
  const fullscreen_element = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  function enter_fullscreen() {
    const request = machine.requestFullscreen || machine.webkitRequestFullscreen;
    Promise.resolve(request.call(machine)).then(() => canvas.focus())
        .catch((error) => say(`Fullscreen is not available: ${error.message}`));
  }
  function leave() {
    const exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (fullscreen_element())
      Promise.resolve(exit.call(document)).catch(() => {});
  }
  function fullscreen_changed() {
    const on = fullscreen_element() === machine;
    leave_fullscreen.hidden = !on;
    canvas.focus();
    layout();
  }
  if (document.fullscreenEnabled || document.webkitFullscreenEnabled) {
    fullscreen.addEventListener('click', enter_fullscreen);
    leave_fullscreen.addEventListener('click', leave);
    document.addEventListener('fullscreenchange', fullscreen_changed);
    document.addEventListener('webkitfullscreenchange', fullscreen_changed);
  } else {
    fullscreen.hidden = true;
  }

  // Copy: the screen's text as its lines.
  $('copy').addEventListener('click', async () => {
    const text = screen_words();
    try {
      await navigator.clipboard.writeText(text);
    } catch (error) {
      // Without the clipboard's API (or its permission), the older way.
      const holder = document.createElement('textarea');
      holder.value = text;
      holder.setAttribute('aria-hidden', 'true');
      holder.className = 'visually-hidden';
      document.body.appendChild(holder);
      holder.select();
      const copied = document.execCommand('copy');
      holder.remove();
      if (!copied) {
        say('The text could not be copied.');
        return;
      }
    }
    say('The screen\'s text is copied.');
  });

  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)
    show_keypad(true);
  if (window.ResizeObserver)
    new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);

  // Offline: the service worker keeps the page's files, so it starts again without the network.
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('service-worker.js').catch(
        (error) => console.warn('numwords: no offline copy:', error));

  canvas.dataset.waits = '0';
  layout();
  start(true);
  // For tests and measurements: the layout's rule, the timings, the running program.
  return {rectangle, state, screen_words, module: () => (running !== null ? running.module : undefined)};
})();
