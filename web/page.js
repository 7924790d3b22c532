// The page around the game (game.js and game.wasm, built from app/page.cpp): it turns the
// address into the programs' options, keeps the clock, the keys, the speaker and the picture for
// the browser backend (common/platform/browser_platform.cpp), keeps the game directory in the
// browser's storage, and plays recordings dropped on it or linked to.
'use strict';

(function () {
  const GAME_DIR = '/zod';               // the game directory, kept in IndexedDB
  const REPLAY_DIR = '/tmp/zod-replay';  // a replay's own game directory, in memory only
  const DUMP_DIR = '/tmp/zod-dump';      // the console's pictures of a scripted run
  const RECORDING = '/tmp/zod-recording.keys';
  const REPLAY_FILE = '/tmp/zod-replay.keys';
  const DROPPED = 'zod-dropped-recording';  // sessionStorage: a recording dropped on the page
  const PROGRAMS = ['kelmir', 'velcora', 'sundavor'];
  // Options of the page itself; every other name in the address is one of the programs'.
  const PAGE_OPTIONS = new Set(['replay', 'speed', 'program']);

  const params = new URLSearchParams(location.search);
  const el = (id) => document.getElementById(id);
  const canvas = el('screen');
  const context = canvas.getContext('2d');
  let image = null;

  // What the page shows a test (and anyone curious): where the game is.
  const state = {
    status: 'loading',  // loading, running, ended, failed
    exitStatus: null,
    messages: [],
    presents: 0,
    keysTaken: 0,
    saves: 0,           // syncs of the game directory finished
    tones: 0,           // tones given to the speaker
    storage: 'pending',  // kept, memory (the browser refused its storage), replay
    recording: RECORDING,
  };

  function note(text) {
    el('status').textContent = text;
  }

  // --- the options -----------------------------------------------------------------------------

  const scripted = params.has('keys') || params.has('replay');
  // 1: the game's own pace; 4: four times as fast; max: as fast as the page can, the clock
  // jumping over every wait as the headless backend's does (only where keys are scripted: with a
  // player at the keys it would never rest).
  const speedParam = params.get('speed');
  let speed = speedParam === '4' ? 4 : 1;
  const jumpClock = speedParam === 'max' && scripted;

  // "name=value" gives --name value (the value may be empty: keys= is a script of no keys),
  // a bare "name" gives --name; '+' is a space, as in any form.
  function programArguments(replaying) {
    const args = [];
    for (const part of location.search.replace(/^\?/, '').split('&')) {
      if (part === '') continue;
      const equals = part.indexOf('=');
      const decode = (text) => decodeURIComponent(text.replace(/\+/g, ' '));
      const name = decode(equals < 0 ? part : part.slice(0, equals));
      if (PAGE_OPTIONS.has(name)) continue;
      args.push('--' + name);
      if (equals >= 0) args.push(decode(part.slice(equals + 1)));
    }
    if (replaying) args.push('--keys-file', REPLAY_FILE, '--dir', REPLAY_DIR);
    if (scripted && !params.has('dump')) args.push('--dump', DUMP_DIR);
    if (!params.has('record-keys')) args.push('--record-keys', RECORDING);
    return args;
  }

  // The program a recording began in, from its first line ("recorded from: .../velcora ...").
  function programOfRecording(text) {
    const first = /^# .* recorded from: (\S+)/.exec(text);
    if (!first) return null;
    const name = first[1].split('/').pop();
    return PROGRAMS.includes(name) ? name : null;
  }

  // --- the clock -------------------------------------------------------------------------------

  let clockBase = 0;  // microseconds of the game's clock at perfBase
  let perfBase = performance.now();
  function nowMicros() {
    if (jumpClock) return clockBase;
    return Math.floor(clockBase + (performance.now() - perfBase) * 1000 * speed);
  }
  function setSpeed(newSpeed) {
    clockBase = nowMicros();
    perfBase = performance.now();
    speed = newSpeed;
    el('speed').textContent = speed === 1 ? 'Replay at 4\u00d7' : 'Replay at 1\u00d7';
  }

  // --- keys ------------------------------------------------------------------------------------

  // KeyCode of common/platform/platform.h, in its order.
  const KEY_CODES = {
    Enter: 1, NumpadEnter: 1, Escape: 2, Backspace: 3, Tab: 4,
    ArrowUp: 17, ArrowDown: 18, ArrowLeft: 19, ArrowRight: 20, Home: 21, End: 22,
    PageUp: 23, PageDown: 24, Insert: 25, Delete: 26, NumpadDecimal: 37,
  };
  for (let n = 1; n <= 12; ++n) KEY_CODES['F' + n] = 4 + n;
  for (let n = 0; n <= 9; ++n) KEY_CODES['Numpad' + n] = 27 + n;
  // The character a key gives unshifted on a US keyboard.
  const US_CHARACTERS = {
    Space: ' ', Minus: '-', Equal: '=', BracketLeft: '[', BracketRight: ']', Backslash: '\\',
    Semicolon: ';', Quote: "'", Backquote: '`', Comma: ',', Period: '.', Slash: '/',
  };
  const KEYPAD_CHARACTERS = {
    NumpadDivide: '/', NumpadMultiply: '*', NumpadSubtract: '-', NumpadAdd: '+',
  };
  const US_PLAIN = "1234567890-=[]\\;',./`";
  const US_SHIFTED = '!@#$%^&*()_+{}|:"<>?~';
  // The browser's own keys: full screen and its tools.
  const BROWSER_KEYS = new Set(['F11', 'F12']);

  const keyQueue = [];
  let wakeWait = null;

  function pack(code, character, shift, ctrl, alt) {
    return code | (shift ? 0x100 : 0) | (ctrl ? 0x200 : 0) | (alt ? 0x400 : 0) |
        (character ? character.charCodeAt(0) << 16 : 0);
  }

  // The key as the window backend reads it: the keypad always as keypad keys, letters from the
  // layout, the digit row and any symbol outside ASCII as on a US keyboard; never the system's
  // Caps Lock (the game keeps its own).
  function keyOf(e) {
    const shift = e.shiftKey, ctrl = e.ctrlKey, alt = e.altKey;
    if (e.code in KEY_CODES) return pack(KEY_CODES[e.code], '', shift, ctrl, alt);
    let c = KEYPAD_CHARACTERS[e.code];
    if (!c) {
      let us = '';
      if (/^Key[A-Z]$/.test(e.code)) us = e.code[3].toLowerCase();
      else if (/^Digit[0-9]$/.test(e.code)) us = e.code[5];
      else us = US_CHARACTERS[e.code] || '';
      if (!us) return -1;
      const layout = e.key.length === 1 && e.key > ' ' && e.key < '\x7f' ? e.key : '';
      if (/^[a-z]$/.test(us)) {
        c = /^[a-zA-Z]$/.test(layout) ? layout.toLowerCase() : us;
        if (shift) c = c.toUpperCase();
      } else if (layout && !/^Digit/.test(e.code)) {
        c = layout;  // already shifted by the layout
      } else {
        c = us;
        const at = US_PLAIN.indexOf(c);
        if (shift && at >= 0) c = US_SHIFTED[at];
      }
    }
    return pack(0, c, shift, ctrl, alt);
  }

  function pressKey(packed) {
    startSound();
    keyQueue.push(packed);
    if (wakeWait) wakeWait();
  }

  document.addEventListener('keydown', (e) => {
    if (BROWSER_KEYS.has(e.code) || e.metaKey) return;
    if (e.ctrlKey && (e.code === 'KeyR' || e.code === 'F5')) return;  // reload stays the browser's
    if (state.status !== 'running') return;
    const packed = keyOf(e);
    if (packed < 0) return;
    e.preventDefault();
    pressKey(packed);
  });

  // The function keys as buttons: browsers keep some of them (and Ctrl+digits) for themselves.
  function addFunctionKeyButtons() {
    const row = el('function-keys');
    for (let n = 1; n <= 10; ++n) {
      const button = document.createElement('button');
      button.textContent = 'F' + n;
      button.dataset.key = 'F' + n;
      // On pointer down, so that a touch gives the key at once and the canvas keeps the focus.
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        if (state.status === 'running') pressKey(pack(KEY_CODES['F' + n], '', false, false, false));
      });
      row.appendChild(button);
    }
  }

  // --- the picture -----------------------------------------------------------------------------

  let squarePixels = params.has('square-pixels');
  const integerScaling = params.has('integer-scaling');

  // The largest picture of 4:3 (or of square pixels) that fits, or with integer scaling the
  // largest whole multiple of it in the screen's own pixels; crisp, as the canvas is pixelated.
  function layout() {
    const box = el('screen-box');
    const ratio = window.devicePixelRatio || 1;
    const w = canvas.width, h = squarePixels ? canvas.height : canvas.width * 3 / 4;
    const availableW = box.clientWidth * ratio, availableH = box.clientHeight * ratio;
    let scale = Math.min(availableW / w, availableH / h);
    if (integerScaling || squarePixels) scale = Math.max(1, Math.floor(scale));
    canvas.style.width = (w * scale / ratio) + 'px';
    canvas.style.height = (h * scale / ratio) + 'px';
  }
  window.addEventListener('resize', layout);

  function present(pixels, width, height) {
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      layout();
    }
    const data = image.data;
    for (let i = 0, j = 0; i < pixels.length; ++i, j += 4) {
      const p = pixels[i];
      data[j] = (p >>> 16) & 0xff;
      data[j + 1] = (p >>> 8) & 0xff;
      data[j + 2] = p & 0xff;
      data[j + 3] = 0xff;
    }
    context.putImageData(image, 0, 0);
    ++state.presents;
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else el('screen-box').requestFullscreen().catch(() => {});
  }

  function downloadBlob(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // --- the speaker -----------------------------------------------------------------------------

  // One square oscillator behind a gain, switched on the audio clock; browsers allow sound only
  // after the player has done something, so it starts at the first key or button.
  let audio = null;
  let muted = false;
  const LOUDNESS = 0.2;
  const AUDIO_LAG = 0.03;  // seconds: a tone scheduled "now" still sounds whole
  const EDGE = 0.0005;     // seconds: time constant of a tone's edges

  function startSound() {
    if (audio || jumpClock) {
      if (audio && audio.context.state === 'suspended') audio.context.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    const ctx = new AudioContext();
    const oscillator = ctx.createOscillator();
    oscillator.type = 'square';
    const gain = ctx.createGain();
    gain.gain.value = 0;
    const master = ctx.createGain();
    master.gain.value = muted ? 0 : 1;
    oscillator.connect(gain).connect(master).connect(ctx.destination);
    oscillator.start();
    audio = {context: ctx, oscillator, gain, master};
    ctx.resume();
  }

  function tone(frequency, start_us, duration_us) {
    if (!audio) return;
    ++state.tones;
    const ctx = audio.context;
    const t0 = ctx.currentTime + AUDIO_LAG + Math.max(0, start_us - nowMicros()) / 1e6 / speed;
    const t1 = t0 + duration_us / 1e6 / speed;
    // A tone replaces whatever was scheduled from its start on.
    audio.gain.gain.cancelScheduledValues(t0);
    audio.oscillator.frequency.cancelScheduledValues(t0);
    if (frequency > 0) audio.oscillator.frequency.setValueAtTime(frequency, t0);
    // Edges eased over a fraction of a millisecond, so that a tone starts and stops without a
    // click.
    audio.gain.gain.setTargetAtTime(frequency > 0 ? LOUDNESS : 0, t0, EDGE);
    audio.gain.gain.setTargetAtTime(0, t1, EDGE);
  }

  function toggleMute() {
    muted = !muted;
    if (audio) audio.master.gain.value = muted ? 0 : 1;
    el('mute').textContent = muted ? 'Sound on' : 'Sound off';
  }

  // --- the game directory in the browser's storage -------------------------------------------

  // One sync at a time; a write while one runs asks for another when it is done.
  let syncRunning = null;
  let syncWanted = false;
  function requestSave() {
    if (state.storage !== 'kept') return;
    syncWanted = true;
    if (!syncRunning) syncRunning = runSaves();
  }
  async function runSaves() {
    while (syncWanted) {
      syncWanted = false;
      await new Promise((resolve) => Module.FS.syncfs(false, (error) => {
        if (error) state.messages.push('saving the game directory failed: ' + error);
        else ++state.saves;
        resolve();
      }));
    }
    syncRunning = null;
  }
  function savesDone() {
    return syncRunning || Promise.resolve();
  }

  function inGameDir(path) {
    return path === GAME_DIR || path.startsWith(GAME_DIR + '/');
  }

  // Every file of the game directory is written whole under another name and renamed into
  // place; the rename (and a removal) is where a sync goes. The sync copies the whole directory
  // into IndexedDB in one transaction, so a page closed mid-way keeps the old files or the new.
  function watchGameDir(FS) {
    for (const name of ['rename', 'unlink', 'rmdir']) {
      const original = FS[name];
      FS[name] = function (...args) {
        const result = original.apply(this, args);
        const path = args[args.length - 1];
        if (typeof path !== 'string') return result;
        if (inGameDir(path.startsWith('/') ? path : FS.cwd() + '/' + path)) requestSave();
        return result;
      };
    }
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') requestSave();
    });
    window.addEventListener('pagehide', requestSave);
  }

  function prepareFiles(replayText) {
    const FS = Module.FS;
    FS.mkdirTree(DUMP_DIR);
    if (replayText !== null) {
      state.storage = 'replay';
      FS.mkdirTree(REPLAY_DIR);
      FS.writeFile(REPLAY_FILE, replayText);
      FS.chdir(REPLAY_DIR);
      return;
    }
    FS.mkdir(GAME_DIR);
    FS.mount(Module.IDBFS, {}, GAME_DIR);
    FS.chdir(GAME_DIR);
    Module.addRunDependency('zod-game-dir');
    FS.syncfs(true, (error) => {
      if (error) {
        state.storage = 'memory';
        el('storage-note').textContent =
            'This browser keeps no storage for the page: saves will not last past this visit.';
      } else {
        state.storage = 'kept';
      }
      watchGameDir(FS);
      Module.removeRunDependency('zod-game-dir');
    });
  }

  // --- waits -----------------------------------------------------------------------------------

  let yieldChannel = null;
  function yieldToBrowser() {
    if (!yieldChannel) yieldChannel = new MessageChannel();
    return new Promise((resolve) => {
      yieldChannel.port1.onmessage = () => resolve();
      yieldChannel.port2.postMessage(0);
    });
  }

  // The game's only way to sleep: until the clock reaches wake_us or a key comes. A sleep is
  // timed from the clock each time, so that a late timer never makes the game late for long.
  async function waitUntil(wake_us) {
    await savesDone();
    if (scripted) pruneDumps();
    if (jumpClock) {
      if (wake_us > clockBase) clockBase = Math.floor(wake_us);
      await yieldToBrowser();
      return;
    }
    if (keyQueue.length > 0) return;
    const ms = (wake_us - nowMicros()) / 1000 / speed;
    if (ms <= 0) return;
    await new Promise((resolve) => {
      const timer = setTimeout(done, Math.ceil(ms));
      function done() {
        clearTimeout(timer);
        wakeWait = null;
        resolve();
      }
      wakeWait = done;
    });
  }

  // --- the end ---------------------------------------------------------------------------------

  // A scripted run leaves the console's last picture in the dump folder: the screen as it was
  // when the keys ran out, which the console does not show again before it leaves.
  const dumpDir = params.get('dump') || DUMP_DIR;

  function dumpsIn(dir) {
    try {
      // In the order written: by number, the picture before its text.
      return Module.FS.readdir(dir).filter((n) => /^\d+\.(png|txt)$/.test(n))
          .sort((a, b) => parseInt(a, 10) - parseInt(b, 10) || (a < b ? -1 : 1));
    } catch (e) {
      return [];
    }
  }

  // The page's own dumps are wanted only for the last picture: a long replay would otherwise
  // pile up one for every key it presses.
  let lastPrune = 0;
  function pruneDumps() {
    if (dumpDir !== DUMP_DIR || performance.now() - lastPrune < 1000) return;
    lastPrune = performance.now();
    const names = dumpsIn(DUMP_DIR);
    for (const name of names.slice(0, -2)) Module.FS.unlink(DUMP_DIR + '/' + name);
  }

  async function showLastDump() {
    const names = dumpsIn(dumpDir).filter((n) => n.endsWith('.png'));
    if (names.length === 0) return;
    const bytes = Module.FS.readFile(dumpDir + '/' + names[names.length - 1]);
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
    if (canvas.width !== bitmap.width || canvas.height !== bitmap.height) {
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      image = null;
      layout();
    }
    context.drawImage(bitmap, 0, 0);
  }

  async function sessionEnded(status) {
    await savesDone();
    if (scripted) await showLastDump();
    state.exitStatus = status;
    const last = state.messages.length ? state.messages[state.messages.length - 1] : '';
    const replay = state.storage === 'replay';
    if (status === 3) {
      note((replay ? 'The recording has played to its end' : 'The scripted keys have run out') +
           ': the game waits here. ' + last);
    } else if (status === 0) {
      note(replay ? 'The recording has played to its end.' : 'The game has ended.');
    } else {
      note('The game stopped (status ' + status + '). ' + last);
    }
    el('again').hidden = false;
    state.status = 'ended';
  }

  // --- recordings ------------------------------------------------------------------------------

  function replayRecording(text) {
    sessionStorage.setItem(DROPPED, text);
    const next = new URLSearchParams();
    next.set('replay', 'dropped');
    if (params.get('speed')) next.set('speed', params.get('speed'));
    location.search = next.toString();
  }

  function offerRecording() {
    try {
      const text = Module.FS.readFile(RECORDING, {encoding: 'utf8'});
      downloadBlob(new Blob([text], {type: 'text/plain'}), 'zod-recording.keys');
    } catch (e) {
      note('Nothing recorded yet.');
    }
  }

  function watchDrops() {
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      const file = e.dataTransfer && e.dataTransfer.files[0];
      if (file) file.text().then(replayRecording);
    });
    el('open-recording').addEventListener('change', (e) => {
      const file = e.target.files[0];
      if (file) file.text().then(replayRecording);
    });
  }

  async function recordingToReplay() {
    const source = params.get('replay');
    if (source === null) return null;
    if (source === 'dropped') {
      const text = sessionStorage.getItem(DROPPED);
      if (text === null) throw new Error('the dropped recording is no longer here; drop it again');
      return text;
    }
    // A linked recording: same site or any that allows it.
    const response = await fetch(new URL(source, location.href));
    if (!response.ok) throw new Error('cannot load the recording ' + source);
    return response.text();
  }

  // --- start -----------------------------------------------------------------------------------

  function wireButtons() {
    el('fullscreen').addEventListener('click', toggleFullScreen);
    el('mute').addEventListener('click', toggleMute);
    el('shape').addEventListener('click', () => {
      squarePixels = !squarePixels;
      layout();
    });
    el('download').addEventListener('click', offerRecording);
    el('again').addEventListener('click', () => {
      location.search = '';
    });
    el('speed').addEventListener('click', () => setSpeed(speed === 1 ? 4 : 1));
    el('screen-box').addEventListener('pointerdown', startSound);
  }

  async function start() {
    layout();
    addFunctionKeyButtons();
    wireButtons();
    watchDrops();
    let replayText = null;
    try {
      replayText = await recordingToReplay();
    } catch (error) {
      state.status = 'failed';
      note(String(error.message || error));
      return;
    }
    el('speed').hidden = replayText === null;
    if (replayText !== null) setSpeed(speed);
    const program = (replayText !== null && programOfRecording(replayText)) ||
        (PROGRAMS.includes(params.get('program')) ? params.get('program') : 'kelmir');

    window.Module = {
      thisProgram: program,
      arguments: programArguments(replayText !== null),
      print: (text) => console.log(text),
      printErr: (text) => {
        state.messages.push(text);
        console.warn(text);
      },
      preRun: [() => prepareFiles(replayText)],
      onRuntimeInitialized: () => {
        state.status = 'running';
        note(replayText !== null ? 'Playing the recording.' : '');
      },
      onAbort: (what) => {
        state.status = 'failed';
        note('The game failed: ' + what);
      },
      zodPage: {
        present, tone, nowMicros, waitUntil, sessionEnded,
        takeKey: () => {
          if (keyQueue.length === 0) return -1;
          ++state.keysTaken;
          return keyQueue.shift();
        },
        comfort: (action) => {
          if (action === 1) toggleFullScreen();
          if (action === 4) {
            squarePixels = !squarePixels;
            layout();
          }
          if (action === 5) canvas.toBlob((blob) => downloadBlob(blob, 'zod-screen.png'));
          if (action === 6) toggleMute();
        },
      },
    };
    window.zod = {
      state,
      listGameDir: () => Module.FS.readdir(GAME_DIR).filter(
          (n) => Module.FS.isFile(Module.FS.stat(GAME_DIR + '/' + n).mode)),
      readGameFile: (name) => {
        const bytes = Module.FS.readFile(GAME_DIR + '/' + name);
        let text = '';
        for (const b of bytes) text += String.fromCharCode(b);
        return btoa(text);
      },
      savesDone,
      canvasPixels: () => {
        const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 4) {
          text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
        }
        return {width: canvas.width, height: canvas.height, rgb: btoa(text)};
      },
    };
    const script = document.createElement('script');
    script.src = 'game.js';
    document.body.appendChild(script);
  }

  start();
})();
