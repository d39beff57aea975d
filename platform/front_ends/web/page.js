// The numwords page: starts the program on the PC that the address names (or that the page's
// choice picks), shows its every screen in one 4:3 rectangle as a monitor would (or at a whole
// number of device pixels to each of the PC's), gives it the keyboard, pasted digits and the
// touch keypad, keeps the screen's text and its selection for readers and the text for
// copying, and offers a new start when it ends and a new version when one comes.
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
  const scale = $('scale');
  const selected = $('selected');
  const how_toggle = $('how-toggle');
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
  // The focus ring's room on each side of the screen (CSS pixels): its outline and offset.
  const ring = 4;

  let running = null; // the page object of the program that runs now
  let started_with = ''; // the fragment's parts of the program's that it started with
  let last_status = null; // how the last start ended: 2 when it could not start
  // For measurements: when the first picture came (ms after navigation), how long the program
  // took from the last key press to its next wait, and from the last keydown event
  // (KeyboardEvent.timeStamp) to the first animation frame after the picture it changed.
  const state = {waits: 0, first_picture_ms: -1, frame_ms: 0, key_at: -1, key_stamp: -1, key_frame_ms: -1};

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

  // The whole-pixel rectangle: each of the PC's `width` × `height` pixels the same whole number
  // of device pixels, the largest that fits; the fitted one where not even one fits.
  function whole_rectangle(room_width, room_height, width, height) {
    const times = Math.min(Math.floor(room_width / width), Math.floor(room_height / height));
    return times >= 1 ? {width: width * times, height: height * times} : rectangle(room_width, room_height);
  }

  // The page's arrangement for the window: the words beside the screen in a wide window, the
  // how-to folded away where room is short, the keypad beside the screen of a device held
  // sideways.
  function arrange() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    const keys = !keypad.hidden;
    const wide = width >= 900 && height >= 600 && width >= height * 1.5;
    const classes = document.body.classList;
    classes.toggle('wide', wide);
    classes.toggle('compact', width < 640 || height < 600 || (keys && !wide));
    classes.toggle('keypad-side', keys && width > height);
  }

  function layout() {
    arrange();
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const room_width = Math.floor(Math.max(0, box.width - 2 * ring) * ratio);
    const room_height = Math.floor(Math.max(0, box.height - 2 * ring) * ratio);
    const room = scale.value === 'whole' ? whole_rectangle(room_width, room_height, canvas.width, canvas.height)
                                         : rectangle(room_width, room_height);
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
          if (scale.value === 'whole')
            layout();
        }
        if (state.first_picture_ms < 0)
          state.first_picture_ms = performance.now();
        const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
        context.putImageData(new ImageData(pixels, width, height), 0, 0);
        if (state.key_stamp >= 0) {
          const stamp = state.key_stamp;
          state.key_stamp = -1;
          requestAnimationFrame(() => { state.key_frame_ms = performance.now() - stamp; });
        }
        // The wait this picture is shown at: a poll after it that shows nothing new finds
        // the screen settled.
        canvas.dataset.shownAt = String(state.waits + 1);
      },
      show_text(text) {
        if (!page.stopped)
          show_lines(text);
      },
      // What the screen shows selected by its colours alone, said in words.
      show_selected(text) {
        const told = text ? `${text}, selected` : '';
        if (!page.stopped && selected.textContent !== told)
          selected.textContent = told;
      },
      // The PC the address names, as the list names it.
      named(name) {
        if (!page.stopped && adapter.querySelector(`option[value="${name}"]`))
          adapter.value = name;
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
        last_status = status;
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

  // The address fragment's parts. The program reads its own (the adapter, the keys) and says
  // which PC it runs; the page reads the scale, the last of that name counting, as the program
  // does with its parts.
  const fragment = () => window.location.hash.replace(/^#/, '');
  const parts_of = (text) => text.split('&').filter((part) => part !== '');
  const is_scale = (part) => part.startsWith('scale=');
  const program_parts = (text) => parts_of(text).filter((part) => !is_scale(part)).join('&');
  function fragment_scale() {
    const told = parts_of(fragment()).filter(is_scale).map((part) => part.slice(6).toLowerCase());
    return told.at(-1) === 'whole' ? 'whole' : 'fit';
  }
  // The fragment with the scale chosen now, for a new address.
  function with_scale(text) {
    const parts = parts_of(text).filter((part) => !is_scale(part));
    if (scale.value === 'whole')
      parts.push('scale=whole');
    return parts.join('&');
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
    started_with = program_parts(fragment());
    const page = page_for_start(started_with, with_keys);
    running = page;
    ended.hidden = true;
    playing.hidden = true;
    canvas.dataset.state = 'starting';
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
    wake(module);
    return true;
  }

  function wake(module) {
    if (module.wake) {
      state.key_at = performance.now();
      module.wake();
    }
  }

  // Pasted text: its digits typed, and Enter for each line break.
  function paste(text) {
    const module = running !== null ? running.module : undefined;
    if (module === undefined || !running.started || !text)
      return;
    const bytes = new TextEncoder().encode(text);
    const copy = module._malloc(bytes.length || 1);
    module.HEAPU8.set(bytes, copy);
    module._numwords_paste(copy, bytes.length);
    module._free(copy);
    wake(module);
  }

  canvas.addEventListener('keydown', (event) => {
    if (event.isComposing)
      return;
    // (kept until the picture of the key, which comes within press or later)
    state.key_stamp = event.timeStamp;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    if (press(event.code, event.key, modifiers))
      event.preventDefault();
    else
      state.key_stamp = -1;
  });
  canvas.addEventListener('focus', show_hint);
  canvas.addEventListener('blur', show_hint);
  hint.addEventListener('click', () => canvas.focus());
  // The browser's paste, by its keys or its menu, while the screen (or nothing else) has the
  // focus.
  document.addEventListener('paste', (event) => {
    if (document.activeElement !== canvas && document.activeElement !== document.body)
      return;
    event.preventDefault();
    paste(event.clipboardData ? event.clipboardData.getData('text/plain') : '');
  });
  // A new start after one that could not start at all leaves out what stopped it: the address
  // becomes the list's PC alone.
  restart.addEventListener('click', () => {
    if (running === null && last_status === 2)
      history.replaceState(null, '', '#' + with_scale('adapter=' + adapter.value));
    start(false);
  });
  // A new address starts the program anew; a new scale alone only lays the screen out again.
  window.addEventListener('hashchange', () => {
    scale.value = fragment_scale();
    if (program_parts(fragment()) !== started_with || running === null)
      start(true);
    layout();
  });

  // The adapter: a new choice is a new address, so back and forward go through the choices.
  // The keys go back to the screen, so that a letter typed next picks a language.
  adapter.addEventListener('change', () => {
    window.location.hash = with_scale('adapter=' + encodeURIComponent(adapter.value));
    canvas.focus();
  });
  // The scale: kept in the address, without a new start or an entry in the history.
  scale.addEventListener('change', () => {
    history.replaceState(null, '', '#' + with_scale(fragment()));
    layout();
    canvas.focus();
  });
  how_toggle.addEventListener('click', () => {
    const open = !document.body.classList.contains('how-open');
    document.body.classList.toggle('how-open', open);
    how_toggle.setAttribute('aria-expanded', String(open));
    layout();
    canvas.focus();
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
    canvas.focus();
  });
  // (a first touch on the Keypad button itself is left to the button, which shows it)
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch' && !keypad_chosen && keypad.hidden && !keypad_toggle.contains(event.target)) {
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
    canvas.focus();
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
      canvas.focus();
      if (!copied) {
        say('The text could not be copied.');
        return;
      }
    }
    say('The screen\'s text is copied.');
  });

  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)
    show_keypad(true);
  scale.value = fragment_scale();
  if (window.ResizeObserver)
    new ResizeObserver(layout).observe(stage);
  window.addEventListener('resize', layout);
  // A new number of device pixels to a CSS pixel (a zoom, another monitor) changes no CSS size.
  const watch_ratio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      'change', () => { layout(); watch_ratio(); }, {once: true});
  watch_ratio();

  // Offline: the service worker keeps the page's files, so it starts again without the network.
  // A new build's worker takes over from the one this page came from: the page offers the
  // new version (the first worker of a first visit taking over is none).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    let had_worker = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (had_worker)
        $('update').hidden = false;
      had_worker = true;
    });
    $('update-reload').addEventListener('click', () => window.location.reload());
    // Once the page has all its files (the WebAssembly compiled), so that the worker's copies
    // come from the browser's own ones rather than again from the network.
    const register = () => navigator.serviceWorker.register('service-worker.js').catch(
        (error) => console.warn('numwords: no offline copy:', error));
    window.addEventListener('load', () => compile().then(register, register));
  }

  canvas.dataset.waits = '0';
  layout();
  start(true);
  // For tests and measurements: the layout's rule, the timings, the running program.
  return {rectangle, state, screen_words, module: () => (running !== null ? running.module : undefined)};
})();
