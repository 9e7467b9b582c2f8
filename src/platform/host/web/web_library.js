// The web host's half in the page, linked into the program by emscripten: the wait, the input
// queue, the canvas and Web Audio. Module.ossivantPage is what the page hands each instance:
// { canvas, audio (an AudioContext or null), input: [], wake: null, files (a Map of path to
// bytes), storeFile(path, bytes), tick(count), ended(code) }.
mergeInto(LibraryManager.library, {
  // Always through handleSleep: when the program is woken, this call is made again as its stack
  // is rewound, and it must then take up the value of the wake, whatever came in meanwhile.
  ossivant_web_wait: function (milliseconds) {
    var page = Module.ossivantPage;
    return Asyncify.handleSleep(function (wakeUp) {
      if (page.input.length || milliseconds === 0) {
        wakeUp(page.input.length ? 1 : 0); // at once, without giving the browser its turn
        return;
      }
      var timer = null;
      page.sleeping = true;
      page.wake = function (arrived) {
        page.wake = null;
        page.sleeping = false;
        if (timer !== null) clearTimeout(timer);
        wakeUp(arrived);
      };
      if (milliseconds > 0) timer = setTimeout(function () { page.wake(0); }, milliseconds);
    });
  },

  ossivant_web_next_input: function (record) {
    var input = Module.ossivantPage.input.shift();
    if (!input) return 0;
    var at = record >> 2;
    HEAP32[at] = input.kind;
    HEAP32[at + 1] = input.key || 0;
    HEAP32[at + 2] = input.x || 0;
    HEAP32[at + 3] = input.y || 0;
    HEAP32[at + 4] = input.button || 0;
    HEAP32[at + 5] = input.modifiers || 0;
    return 1;
  },

  ossivant_web_put: function (pixels, left, top, width, height) {
    var page = Module.ossivantPage;
    if (!page.context) page.context = page.canvas.getContext('2d');
    if (page.firstPicture === undefined) page.firstPicture = performance.now() - page.startedAt;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    page.context.putImageData(new ImageData(bytes, width, height), left, top);
  },

  ossivant_web_show_cursor: function (visible) {
    Module.ossivantPage.canvas.style.cursor = visible ? 'default' : 'none';
  },

  ossivant_web_audio_devices: function () {
    return Module.ossivantPage.audio ? 1 : 0;
  },

  ossivant_web_play: function (samples, frames, channels, sampleRate) {
    var page = Module.ossivantPage;
    if (!page.audio || frames <= 0) return;
    if (page.sound) page.sound.stop();
    var buffer = page.audio.createBuffer(channels, frames, sampleRate);
    for (var channel = 0; channel < channels; ++channel)
      buffer.copyToChannel(HEAPF32.subarray((samples >> 2) + channel * frames, (samples >> 2) + (channel + 1) * frames), channel);
    var sound = page.audio.createBufferSource();
    sound.buffer = buffer;
    sound.connect(page.audio.destination);
    sound.onended = function () { if (page.sound === sound) page.sound = null; };
    sound.start();
    page.sound = sound;
  },

  ossivant_web_stop: function () {
    var page = Module.ossivantPage;
    if (page.sound) page.sound.stop();
    page.sound = null;
  },

  ossivant_web_tick: function (ticks) {
    Module.ossivantPage.tick(ticks);
  },

  ossivant_web_file_read__deps: ['malloc'],
  ossivant_web_file_read: function (path, size) {
    var bytes = Module.ossivantPage.files.get(UTF8ToString(path));
    if (!bytes) return 0;
    var copy = _malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, copy);
    HEAP32[size >> 2] = bytes.length;
    return copy;
  },

  ossivant_web_file_replace: function (path, text, size) {
    return Module.ossivantPage.storeFile(UTF8ToString(path), HEAPU8.slice(text, text + size)) ? 1 : 0;
  },

  ossivant_web_ended: function (code) {
    Module.ossivantPage.ended(code);
  },
});
