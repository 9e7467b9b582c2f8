// The page around the program: the start screen, one run of the program at a time in the
// canvas (the show, full screen or in the page, or the settings on their own desktop), and
// the files the program keeps, in IndexedDB. Each run is a fresh instance of the program,
// made from the one compiled module.
'use strict';
(function () {
  const screenWidth = 640, screenHeight = 480;
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const start = document.getElementById('start');
  const prompt = document.getElementById('prompt');
  const settings = document.getElementById('settings');
  const fullScreen = document.getElementById('fullscreen');
  // The page's address may fix the show's seed (?seed=7, to see one show again) and hold the
  // picture after a number of ticks (?hold=120), as the headless program's --seed and --ticks.
  const query = new URLSearchParams(location.search);
  const files = new Map();
  let database = null, compiled = null, audio = null, page = null, pendingWrites = 0;

  function setState(state) { document.body.dataset.state = state; }

  // ---- Stored files: one IndexedDB record per file, its whole content in one put ----
  function openFiles() {
    return new Promise((resolve) => {
      if (!window.indexedDB) { resolve(); return; }
      const request = indexedDB.open('ossivant', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onerror = () => { console.warn('ossivant: the settings cannot be kept in this browser'); resolve(); };
      request.onsuccess = () => {
        database = request.result;
        const cursor = database.transaction('files').objectStore('files').openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) { resolve(); return; }
          files.set(at.key, new Uint8Array(at.value));
          at.continue();
        };
        cursor.onerror = () => resolve();
      };
    });
  }

  function storeFile(path, bytes) {
    files.set(path, bytes);
    if (!database) return true;
    const transaction = database.transaction('files', 'readwrite');
    transaction.objectStore('files').put(bytes, path);
    document.body.dataset.writes = ++pendingWrites;
    const settled = () => { document.body.dataset.writes = --pendingWrites; };
    transaction.oncomplete = settled;
    transaction.onerror = transaction.onabort = () => {
      settled();
      console.warn('ossivant: cannot store ' + path + ': ' + transaction.error);
    };
    return true;
  }

  // ---- The canvas: a whole zoom that fits, every pixel a square ----
  function zoom() {
    return Math.max(1, Math.floor(Math.min(innerWidth / screenWidth, innerHeight / screenHeight)));
  }

  function fit() {
    const whole = zoom();
    canvas.style.width = screenWidth * whole + 'px';
    canvas.style.height = screenHeight * whole + 'px';
    if (page) send({ kind: 7, key: whole });
  }

  // ---- Input to the running program ----
  function send(input) {
    page.input.push(input);
    if (page.wake) page.wake(1);
  }

  function pointAt(event) {
    const box = canvas.getBoundingClientRect();
    return { x: Math.round(event.clientX - box.left), y: Math.round(event.clientY - box.top) };
  }

  // A key the program takes is the program's alone: the program may end on it, and the start
  // screen must not take it for a gesture that starts the show again.
  const key = (kind, event) => {
    event.preventDefault();
    event.stopPropagation();
    send({ kind, key: event.keyCode, modifiers: (event.altKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) });
  };
  const listeners = {
    keydown: (event) => key(0, event),
    keyup: (event) => key(1, event),
    mousemove: (event) => send(Object.assign({ kind: 2 }, pointAt(event))),
    mousedown: (event) => { event.preventDefault(); send(Object.assign({ kind: 3, button: event.button }, pointAt(event))); },
    mouseup: (event) => send(Object.assign({ kind: 4, button: event.button }, pointAt(event))),
    contextmenu: (event) => event.preventDefault(),
    // the page's window gaining or losing the desktop's focus, not an element of the page
    focus: (event) => { if (event.target === window) send({ kind: 5 }); },
    blur: (event) => { if (event.target === window) send({ kind: 6 }); },
  };

  function listen(on) {
    for (const [name, listener] of Object.entries(listeners))
      (name === 'focus' || name === 'blur' ? window : document)[on ? 'addEventListener' : 'removeEventListener'](name, listener, true);
  }

  // ---- Runs ----
  function run(commandLine, state) {
    setState(state);
    start.hidden = true;
    stage.hidden = false;
    canvas.getContext('2d').clearRect(0, 0, screenWidth, screenHeight);
    page = { canvas, audio, input: [], wake: null, sleeping: false, ticks: 0, files, storeFile, tick, ended };
    page.startedAt = performance.now();
    fit();
    listen(true);
    const options = [];
    if (query.has('seed')) options.push('--seed', query.get('seed'));
    if (query.has('hold')) options.push('--hold', query.get('hold'));
    createOssivant({
      arguments: options.concat(commandLine),
      ossivantPage: page,
      instantiateWasm: (imports, receive) => {
        compiled.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      // A program that fails gives the page back; the failure is the console's to tell.
      onAbort: (what) => { console.error('ossivant: the program failed: ' + what); if (page) ended(); },
    });
  }

  function tick(count) {
    page.ticks = count;
    if (String(count) === query.get('hold')) document.body.dataset.held = count;
  }

  function ended() {
    listen(false);
    page = null;
    stage.hidden = true;
    start.hidden = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    setState('start');
  }

  // The gesture that starts the show also lets the page play sound; it is the start screen's,
  // not the show's, so it cannot end what it starts.
  function startShow(event) {
    if (page || !compiled || event.target === settings || event.target === fullScreen ||
        (event.target.closest && event.target.closest('label')))
      return;
    event.preventDefault();
    wakeAudio();
    if (fullScreen.checked && stage.requestFullscreen)
      stage.requestFullscreen().catch(() => {});
    run(['/s'], 'show');
  }

  function wakeAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) audio = new Context();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // For the page's tests: the program's ticks, and whether it sleeps with all input handled.
  window.ossivant = {
    ticks: () => (page ? page.ticks : 0),
    settled: () => !page || (page.sleeping && page.input.length === 0),
    firstPicture: () => (page ? page.firstPicture : undefined),
  };

  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  start.addEventListener('pointerdown', startShow);
  document.addEventListener('keydown', (event) => { if (!page && !event.repeat && event.target !== settings) startShow(event); });
  settings.addEventListener('click', () => { if (!page && compiled) { wakeAudio(); run([], 'settings'); } });

  const wasm = fetch('ossivant.wasm');
  compiled = null;
  Promise.all([openFiles(), (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(wasm)
    : wasm.then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)))])
    .then(([, module]) => {
      compiled = Promise.resolve(module);
      prompt.textContent = 'Click or press a key to start the show.';
      settings.disabled = false;
      setState('start');
    })
    .catch((error) => { prompt.textContent = 'This browser cannot run Ossivant.'; console.warn(error); });
})();
