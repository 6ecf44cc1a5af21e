// The page's side of the game (linked in front of the compiled program).
// The C++ backend (web_video.cpp, web_audio.cpp) calls the functions of
// Module.qf; nothing else in the page talks to the program.
//
//   canvas     #canvas; its size is the game window's, its CSS size the
//              largest that fits the page at the game's 4:3 scale (the
//              400 x 400 intro at the same scale); pixels sharp at whole
//              multiples, smoothed otherwise
//   input      mouse on the canvas, keys on the page, queued as records
//              [type, key, x, y, modifiers] in canvas pixels
//   files      IndexedDB (IDBFS) under /persist keeps the files the game asks
//              to keep; they are copied into the working folder before main
//   sound      one AudioContext, resumed by the first click or key
//   the end    the loop ended, or the page is being closed: its last step
//              runs (settings saved) and the page says so
var Module = typeof Module !== 'undefined' ? Module : {};
Module.qf = (function () {
  var GAME_WIDTH = 800, GAME_HEIGHT = 600;
  var PERSIST = '/persist';
  // Record types: the order of plat::EventType.
  var QUIT = 0, PAINT = 1, KEY_DOWN = 3, KEY_UP = 4, CHAR = 5, MOUSE_MOVE = 6,
      LBUTTON_DOWN = 7, LBUTTON_UP = 8, RBUTTON_DOWN = 9, RBUTTON_UP = 10;
  var qf = {
    events: [], cursorX: 0, cursorY: 0, modifiers: 0, loopOwner: 0,
    canvas: null, context: null, pasted: '',
    // Figures the page keeps for whoever looks (the browser test reads them).
    stats: { start: performance.now(), firstFrame: 0, gameScreen: 0, steps: [], saves: 0, synced: 0, sounds: 0,
             ended: false },
    audio: null
  };

  function canvasElement() { return qf.canvas || (qf.canvas = document.getElementById('canvas')); }
  function mods(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }

  // The canvas at the largest scale that fits the page with the game's
  // aspect kept; the intro shares the game's scale.
  function fit() {
    var c = canvasElement();
    if (!c) return;
    var scale = Math.min(window.innerWidth / GAME_WIDTH, window.innerHeight / GAME_HEIGHT);
    if (!(scale > 0)) scale = 1;
    c.style.width = Math.floor(c.width * scale) + 'px';
    c.style.height = Math.floor(c.height * scale) + 'px';
    c.style.imageRendering = Math.abs(scale - Math.round(scale)) < 1e-6 ? 'pixelated' : 'auto';
  }

  // Pointer position in canvas pixels.
  function canvasPoint(e) {
    var c = canvasElement(), r = c.getBoundingClientRect();
    var x = r.width > 0 ? Math.floor((e.clientX - r.left) * c.width / r.width) : 0;
    var y = r.height > 0 ? Math.floor((e.clientY - r.top) * c.height / r.height) : 0;
    return [x, y];
  }

  // DOM key codes are Windows virtual-key codes, but for a few keys some
  // browsers number differently.
  var KEY_FIXES = { 59: 186, 61: 187, 173: 189, 224: 91 };
  function virtualKey(e) {
    var k = e.keyCode | 0;
    if (KEY_FIXES[k]) k = KEY_FIXES[k];
    return k > 0 && k < 256 ? k : 0;
  }
  // The character a key press types, as Windows would give it: Backspace,
  // Tab, Enter and Escape as their control codes, printable characters up to
  // code 255; nothing when Ctrl or Alt is held.
  function typedChar(e, key) {
    if (key === 8 || key === 9 || key === 13 || key === 27) return key;
    if (e.ctrlKey || e.altKey || e.metaKey || !e.key || e.key.length !== 1) return 0;
    var code = e.key.charCodeAt(0);
    return code >= 32 && code <= 255 ? code : 0;
  }

  function listen() {
    var c = canvasElement();
    c.addEventListener('mousemove', function (e) {
      var p = canvasPoint(e);
      qf.cursorX = p[0]; qf.cursorY = p[1]; qf.modifiers = mods(e);
      qf.events.push([MOUSE_MOVE, 0, p[0], p[1], mods(e)]);
    });
    c.addEventListener('mousedown', function (e) {
      var p = canvasPoint(e);
      if (e.button === 0 || e.button === 2) qf.events.push([e.button === 0 ? LBUTTON_DOWN : RBUTTON_DOWN, 0, p[0], p[1], mods(e)]);
      e.preventDefault();
    });
    c.addEventListener('mouseup', function (e) {
      var p = canvasPoint(e);
      if (e.button === 0 || e.button === 2) qf.events.push([e.button === 0 ? LBUTTON_UP : RBUTTON_UP, 0, p[0], p[1], mods(e)]);
      e.preventDefault();
    });
    c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // Outside the canvas the pointer is still followed (the game reads it).
    document.addEventListener('mousemove', function (e) {
      var p = canvasPoint(e);
      qf.cursorX = p[0]; qf.cursorY = p[1];
    });
    window.addEventListener('keydown', function (e) {
      var key = virtualKey(e);
      qf.modifiers = mods(e);
      if (key) qf.events.push([KEY_DOWN, key, 0, 0, mods(e)]);
      var ch = typedChar(e, key);
      if (ch) qf.events.push([CHAR, ch, 0, 0, mods(e)]);
      // The page's own keys (F1 help, F3 find, F5 reload, Tab focus) stay
      // with the game; Ctrl and Cmd shortcuts (paste, reload) stay with the
      // browser.
      if (!e.ctrlKey && !e.metaKey) e.preventDefault();
    });
    window.addEventListener('keyup', function (e) {
      var key = virtualKey(e);
      qf.modifiers = mods(e);
      if (key) qf.events.push([KEY_UP, key, 0, 0, mods(e)]);
    });
    document.addEventListener('paste', function (e) {
      qf.pasted = (e.clipboardData && e.clipboardData.getData('text/plain')) || '';
    });
    window.addEventListener('resize', fit);
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) qf.events.push([PAINT, 0, 0, 0, 0]);
    });
    window.addEventListener('pagehide', function () {
      qf.closing = true;
      if (qf.loopOwner) Module._qf_page_closing(qf.loopOwner);
    });
    var resume = function () { if (qf.audio && qf.audio.context.state !== 'running') qf.audio.context.resume(); };
    window.addEventListener('mousedown', resume, true);
    window.addEventListener('keydown', resume, true);
    window.addEventListener('touchstart', resume, true);
  }

  // ---- Canvas ----------------------------------------------------------------
  qf.createCanvas = function (title, width, height, colour) {
    var c = canvasElement();
    document.title = title;
    c.width = width; c.height = height;
    qf.context = c.getContext('2d', { alpha: false });
    qf.context.fillStyle = '#' + ('00000' + colour.toString(16)).slice(-6);
    qf.context.fillRect(0, 0, width, height);
    fit();
    listen();
  };
  qf.showCanvas = function () { canvasElement().style.visibility = 'visible'; };
  qf.resizeCanvas = function (width, height) {
    var c = canvasElement();
    c.width = width; c.height = height;
    fit();
    qf.events.push([2, 0, 0, 0, 0], [PAINT, 0, 0, 0, 0]);
  };
  // Only the rectangle changed reaches the canvas; the pixels are read in
  // place from the program's memory.
  qf.putPixels = function (rgba, width, height, left, top, right, bottom) {
    var view = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    qf.context.putImageData(new ImageData(view, width, height), 0, 0, left, top, right - left, bottom - top);
    var now = performance.now() - qf.stats.start;
    if (!qf.stats.firstFrame) qf.stats.firstFrame = now;
    if (!qf.stats.gameScreen && width === GAME_WIDTH && height === GAME_HEIGHT) qf.stats.gameScreen = now;
  };
  qf.showCursor = function (show) { canvasElement().style.cursor = show ? 'default' : 'none'; };

  // ---- Desktop services ------------------------------------------------------
  function show(text) {
    var box = document.getElementById('message');
    if (box) { box.textContent = text; box.style.display = 'block'; }
  }
  qf.message = function (caption, text) {
    console.error(caption ? caption + ': ' + text : text);
    show(text);
  };
  qf.openAddress = function (address) { window.open(address, '_blank', 'noopener'); };
  qf.pastedLatin1 = function (out, max) {
    var n = 0;
    for (var i = 0; i < qf.pasted.length && n < max; ++i) {
      var code = qf.pasted.charCodeAt(i);
      if (code > 0 && code <= 255) HEAPU8[out + n++] = code;
    }
    return n;
  };
  qf.loopEnded = function () {
    qf.stats.ended = true;
    show('The game has ended. Reload the page to play again.');
  };
  qf.frameStats = function (stepMs, drew) {
    if (drew && qf.stats.steps.length < 100000) qf.stats.steps.push(stepMs);
  };

  // ---- Files -----------------------------------------------------------------
  // One copy to IndexedDB at a time; a save during one is written after it.
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('saving to the browser storage failed: ' + err);
      else qf.stats.synced++;
      if (again) { again = false; sync(); }
    });
  }
  // While the page is being closed there is no time for FS.syncfs's round
  // trips: the file goes into IDBFS's own store as one record, in a
  // transaction committed at once, which the browser finishes after the page.
  function putNow(path) {
    var db = IDBFS.dbs[PERSIST];
    if (!db) return false;
    var stat = FS.stat(path);
    var tx = db.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
    tx.oncomplete = function () { qf.stats.synced++; };
    if (tx.commit) tx.commit();
    return true;
  }
  qf.persistFile = function (path) {
    try {
      var kept = PERSIST + '/' + path.split('/').pop();
      FS.writeFile(kept, FS.readFile(path));
      qf.stats.saves++;
      if (!qf.closing || !putNow(kept)) sync();
    } catch (e) {
      console.error('cannot keep ' + path + ': ' + e);
    }
  };
  // Before main: the kept files come back into the working folder.
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(PERSIST);
    FS.mount(IDBFS, {}, PERSIST);
    addRunDependency('qf-persist');
    FS.syncfs(true, function (err) {
      if (err) console.error('reading the browser storage failed: ' + err);
      try {
        FS.readdir(PERSIST).forEach(function (name) {
          var path = PERSIST + '/' + name;
          if (FS.isFile(FS.stat(path).mode)) FS.writeFile('/' + name, FS.readFile(path));
        });
      } catch (e) {
        console.error('cannot restore the kept files: ' + e);
      }
      removeRunDependency('qf-persist');
    });
  });

  // ---- Sound -----------------------------------------------------------------
  qf.audioOpen = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      qf.audio = { context: new Context(), buffers: {}, voices: [] };
    } catch (e) {
      return 0;
    }
    return 1;
  };
  qf.audioClose = function () {
    if (!qf.audio) return;
    qf.audio.context.close();
    qf.audio = null;
  };
  qf.audioLoad = function (handle, frames, count, channels, rate) {
    try {
      var buffer = qf.audio.context.createBuffer(channels, count, rate);
      for (var c = 0; c < channels; ++c)
        buffer.copyToChannel(HEAPF32.subarray((frames >> 2) + c * count, (frames >> 2) + (c + 1) * count), c);
      qf.audio.buffers[handle] = buffer;
      return 1;
    } catch (e) {
      return 0;
    }
  };
  qf.audioFree = function (handle) {
    if (!qf.audio) return;
    qf.audio.voices.forEach(function (v, i) { if (v && v.sample === handle) qf.audioStop(i); });
    delete qf.audio.buffers[handle];
  };
  qf.audioPlay = function (voice, handle) {
    var a = qf.audio;
    if (!a || a.context.state !== 'running' || !a.buffers[handle]) return;
    qf.audioStop(voice);
    var source = a.context.createBufferSource();
    source.buffer = a.buffers[handle];
    source.connect(a.context.destination);
    var v = { source: source, sample: handle };
    source.onended = function () { if (a.voices[voice] === v) a.voices[voice] = null; };
    a.voices[voice] = v;
    source.start();
    qf.stats.sounds++;
  };
  qf.audioPlaying = function (voice) {
    var v = qf.audio && qf.audio.voices[voice];
    return v ? v.sample : 0;
  };
  qf.audioStop = function (voice) {
    var v = qf.audio && qf.audio.voices[voice];
    if (!v) return;
    qf.audio.voices[voice] = null;
    try { v.source.stop(); } catch (e) {}
  };

  return qf;
})();
