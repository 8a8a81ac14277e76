// The page around the game: loading bar, WebGL 2 check, fullscreen button, no
// zooming, and window.ringbots for scripts and tests. No game logic lives here.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const fullscreen = document.getElementById('fullscreen');

  function show(text, reload) {
    loading.hidden = true;
    message.textContent = text;
    if (reload) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Reload';
      button.addEventListener('click', () => location.reload());
      message.appendChild(button);
    }
    message.hidden = false;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    show('RingBots needs WebGL 2, which this browser does not offer. ' +
         'Try a current Chrome, Firefox, Edge or Safari, with hardware acceleration turned on.');
    return;
  }

  // CSS pixels a reference pixel of the game's frame takes: the frame is 1080 high on a
  // wide canvas and 1920 wide on a tall one, grown to the canvas's shape.
  function cssPerReference() {
    const box = canvas.getBoundingClientRect();
    return Math.min(box.width / 1920, box.height / 1080) || 1;
  }

  let started = false;
  window.ringbots = {
    /** True once the first frame has been drawn. */
    ready: false,
    /** One console line; the answer the headless console would give. */
    command(line) {
      if (!started) return 'error: the game has not started yet';
      return Module.ccall('ringbots_command', 'string', ['string'], [String(line)]);
    },
    /** Frame intervals and work per frame (ms), the first frame's time since navigation, and the frames a hit-stop held. */
    frameStats() {
      return started ? JSON.parse(Module.ccall('ringbots_frame_stats', 'string', [], [])) : null;
    },
    /** The scene's live buttons: name, key hint, where a press reaches them on the page and where they are drawn (CSS px). */
    buttons() {
      if (!started) return [];
      const box = canvas.getBoundingClientRect();
      const per = cssPerReference();
      const onPage = (x0, y0, x1, y1) => ({ x: box.left + x0 * per, y: box.top + y0 * per, width: (x1 - x0) * per,
                                            height: (y1 - y0) * per });
      return Module.ccall('ringbots_buttons', 'string', [], []).split('\n').filter(Boolean).map((line) => {
        const [name, key, rects] = line.split('\t');
        const n = rects.trim().split(' ').map(Number);
        return { name, key, ...onPage(...n.slice(0, 4)), drawn: onPage(...n.slice(4, 8)) };
      });
    },
    /** The live buttons a thumb may miss: those where some point of the `size` CSS px square
     *  around the drawn button's middle (on the canvas) presses another button or none.
     *  A button whose own middle presses another is under it (a panel over the menu): no one's to press. */
    thumbMisses(size) {
      if (!started) return [];
      const box = canvas.getBoundingClientRect();
      const per = cssPerReference();
      const reaches = (x, y) => Module.ccall('ringbots_reaches', 'string', ['number', 'number'],
                                             [(x - box.left) / per, (y - box.top) / per]);
      const half = size / 2 - 0.5;
      const inside = (x, y) => x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
      return this.buttons().map((b) => {
        const cx = b.drawn.x + b.drawn.width / 2, cy = b.drawn.y + b.drawn.height / 2;
        const missed = [];
        if (reaches(cx, cy) !== b.name) return { missed };
        for (const dx of [-half, 0, half])
          for (const dy of [-half, 0, half]) {
            const x = cx + dx, y = cy + dy;
            if (!inside(x, y)) continue;
            const reached = reaches(x, y);
            if (reached !== b.name) missed.push(reached || 'nothing');
          }
        return { name: b.name, width: Math.round(b.drawn.width), height: Math.round(b.drawn.height), missed };
      }).filter((b) => b.missed.length);
    },
    /** The texts of the last frame: their words and size as drawn (CSS px). */
    texts() {
      if (!started) return [];
      const perRef = cssPerReference();
      return Module.ccall('ringbots_texts', 'string', [], []).split('\n').filter(Boolean).map((line) => {
        const [size, text] = line.split('\t');
        return { text, size: Number(size) * perRef };
      });
    },
    /** Whether the screen is asked to stay awake, and whether the browser holds it so. */
    awake() {
      return { wanted: wantAwake, held: !!wakeLock && wakeLock !== 'asking' };
    },
    resetFrameStats() {
      if (started) Module.ccall('ringbots_frame_stats_reset', null, [], []);
    },
    /** The drawing buffer's budget in megapixels (0 or nothing: the device's default). */
    setPixelBudget(megapixels) {
      if (megapixels > 0) localStorage.setItem('ringbots.pixelBudget', String(megapixels));
      else localStorage.removeItem('ringbots.pixelBudget');
      window.dispatchEvent(new Event('resize'));
    },
    /** The sound's state: the audio context's, and how often its queue ran dry. */
    sound() {
      const audio = Module.ringbotsAudio;
      return { state: audio && audio.context ? audio.context.state : 'none', dry: audio ? audio.dry : 0,
               playing: !!(audio && audio.node) };
    },
    /** The latest warning the game has put on screen ('' before any). */
    notice() {
      return started ? Module.ccall('ringbots_notice', 'string', [], []) : '';
    },
  };

  // The drawing buffer's pixel budget: about a megapixel on a phone, a 1080p frame
  // elsewhere; the player's own choice (window.ringbots.setPixelBudget) is kept.
  const coarse = window.matchMedia('(pointer: coarse)');
  function pixelBudget() {
    const chosen = Number(localStorage.getItem('ringbots.pixelBudget'));
    if (chosen >= 0.1 && chosen <= 16) return chosen * 1e6;
    return coarse.matches ? 1.0e6 : 1920 * 1080;
  }
  // The canvas's drawing buffer at most the budget; under it the renderer draws the
  // 3D view at a share of those pixels that follows the frame time.
  function pixelRatio() {
    const device = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const css = Math.max(1, box.width * box.height);
    return Math.min(device, Math.sqrt(pixelBudget() / css));
  }

  // The announcer's readings come packed in one file (web/pack_readings.py): each
  // sample as its error from a straight line through the two before it, every high
  // byte before every low byte. Answers the WAV files they were, byte for byte.
  function unpackReadings(packed) {
    const view = new DataView(packed.buffer, packed.byteOffset, packed.byteLength);
    const entries = [];
    let at = 8;
    for (let i = view.getUint32(4, true); i > 0; --i) {
      const length = view.getUint16(at, true);
      const name = new TextDecoder().decode(packed.subarray(at + 2, at + 2 + length));
      at += 2 + length;
      const head = packed.subarray(at + 4, at + 4 + view.getUint32(at, true));
      at += 4 + head.length;
      const samples = view.getUint32(at, true);
      const tail = packed.subarray(at + 8, at + 8 + view.getUint32(at + 4, true));
      at += 8 + tail.length;
      entries.push({ name, head, samples, tail });
    }
    const total = entries.reduce((sum, e) => sum + e.samples, 0);
    const high = packed.subarray(at, at + total), low = packed.subarray(at + total, at + 2 * total);
    let k = 0;
    return entries.map(({ name, head, samples, tail }) => {
      const wav = new Uint8Array(head.length + 2 * samples + tail.length);
      const body = new DataView(wav.buffer, head.length, 2 * samples);
      wav.set(head);
      wav.set(tail, head.length + 2 * samples);
      let a = 0, b = 0;
      for (let i = 0; i < samples; ++i, ++k) {
        const z = (high[k] << 8) | low[k];
        const x = ((((z >>> 1) ^ -(z & 1)) + 2 * a - b) << 16) >> 16;  // 16-bit wrap, as packed
        body.setInt16(2 * i, x, true);
        b = a;
        a = x;
      }
      return { name, wav };
    });
  }

  window.Module = {
    canvas,
    ringbotsPixelRatio: pixelRatio,
    print: (text) => console.log(text),
    // The game's stderr carries only warnings and errors; its debug lines come as console.debug.
    printErr: (text) => (/^error/.test(text) ? console.error : console.warn)(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    onRuntimeInitialized() {
      const packed = '/speech/readings.bin';
      for (const { name, wav } of unpackReadings(Module.FS.readFile(packed))) Module.FS.writeFile('/speech/' + name, wav);
      Module.FS.unlink(packed);
      started = true;
      progress.style.width = '100%';
      status.textContent = 'Starting…';
    },
    ringbotsFirstFrame() {
      loading.hidden = true;
      window.ringbots.ready = true;
      canvas.focus();
      followCover();
      followPointer();
      // Kept for offline play once the game runs, so the first start is not slowed; its
      // update checks go through the HTTP cache, whose validators answer 304 while unchanged.
      if ('serviceWorker' in navigator && window.isSecureContext)
        navigator.serviceWorker.register('sw.js', {updateViaCache: 'all'}).catch((e) => console.warn('offline copy: ' + e));
    },
    // The game's wishes: the screen kept awake (fights, entrances, replays), fullscreen.
    ringbotsState(awake, full) {
      wantAwake = !!awake;
      // The page's own button would sit over a fight's health bar; the game's setting stays.
      fullscreen.hidden = !request || wantAwake;
      wantFullscreen = !!full;
      keepAwake();
      followFullscreen();
    },
    ringbotsEnded() { show('Thanks for playing RingBots. Reload the page to play again.'); },
    ringbotsFailed(why) { show('RingBots could not start: ' + why); },
    onAbort(what) { show('RingBots stopped: ' + what + '. Reload the page to start again.'); },
  };

  // The game's sound: its mix of each frame goes to an AudioWorklet that plays it
  // from a queue of its own (audio_worklet.js), away from the main thread's stalls.
  const audio = {
    context: null, node: null, queuedFrames: 0, dry: 0,
    open(rate) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || !window.AudioWorkletNode) return 0;
      try {
        this.context = new Context({ sampleRate: rate, latencyHint: 'interactive' });
      } catch (e) {
        console.warn('no sound: ' + e);
        return 0;
      }
      this.context.audioWorklet.addModule('audio_worklet.js').then(() => {
        this.node = new AudioWorkletNode(this.context, 'ringbots-output', { numberOfInputs: 0, outputChannelCount: [2] });
        this.node.port.onmessage = (e) => { this.queuedFrames = e.data.queued; this.dry = e.data.dry; };
        this.node.connect(this.context.destination);
      }, (e) => console.warn('no sound: ' + e));
      return 1;
    },
    running() { return !!(this.node && this.context.state === 'running'); },
    queued() { return this.running() ? this.queuedFrames : 0; },
    push(samples) {
      if (!this.running()) return;
      this.queuedFrames += samples.length / 2;
      this.node.port.postMessage(samples, [samples.buffer]);
    },
  };
  Module.ringbotsAudio = audio;

  // The clips come from a worker (clip_worker.js), written into the game's audio
  // folder as each is made; a clip asked for is answered once, whoever makes it first.
  Module.ringbotsClips = {
    worker: null,
    ask(index, file, voice) {
      if (!this.worker) {
        if (!window.Worker) return 0;
        try {
          this.worker = new Worker('clip_worker.js');
        } catch (e) {
          return 0;
        }
        this.worker.onmessage = (e) => {
          const path = '/audio/' + e.data.file;
          if (!Module.FS.analyzePath(path).exists) Module.FS.writeFile(path, e.data.wav);
        };
        this.worker.onerror = (e) => console.warn('clips: the worker failed (' + e.message + '); they are made in the page');
      }
      const speech = voice ? Module.FS.readFile('/speech/' + file).slice().buffer : null;
      this.worker.postMessage({ index, file, speech }, speech ? [speech] : []);
      return 1;
    },
  };

  // Browsers start sound only from a press they count as the player's (a touch counts
  // when it ends): try on each until the audio context runs.
  const resumeAudio = () => {
    const context = audio.context;
    if (context && context.state === 'suspended' && !covered()) context.resume().catch(() => {});
  };
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'])
    document.addEventListener(type, resumeAudio, true);

  // Covered: a phone held upright (the page's own cover, below about 800 px of width)
  // or a hidden tab. The game pauses a fight and stops, and its sound stops with it.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse) and (max-width: 799px)');
  let audioWasRunning = false;
  function covered() { return upright.matches || document.visibilityState === 'hidden'; }
  function followCover() {
    if (!window.ringbots.ready) return;
    const now = covered();
    Module.ccall('ringbots_set_covered', null, ['number'], [now ? 1 : 0]);
    const context = audio.context;
    if (context && now && context.state === 'running') {
      audioWasRunning = true;
      context.suspend().catch(() => {});
    } else if (context && !now && audioWasRunning) {
      audioWasRunning = false;
      context.resume().catch(() => {});
    }
    keepAwake();
  }
  upright.addEventListener('change', followCover);

  // A phone or tablet: buttons reach 44 CSS pixels each way for a thumb, texts grow
  // towards 14 CSS pixels where their widgets hold them, and the key badges wait for a
  // keyboard.
  function followPointer() {
    if (!window.ringbots.ready) return;
    const perCss = 1 / cssPerReference();
    Module.ccall('ringbots_set_touch_first', null, ['number', 'number'],
                 coarse.matches ? [44 * perCss, 14 * perCss] : [0, 0]);
  }
  coarse.addEventListener('change', followPointer);
  window.addEventListener('resize', followPointer);
  document.addEventListener('visibilitychange', followCover);

  // The screen stays on through fights; a wake lock ends by itself when the tab hides.
  let wantAwake = false, wakeLock = null;
  function keepAwake() {
    const want = wantAwake && document.visibilityState === 'visible';
    if (want && !wakeLock && navigator.wakeLock) {
      wakeLock = 'asking';
      navigator.wakeLock.request('screen').then((lock) => {
        wakeLock = lock;
        lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
        if (!wantAwake) keepAwake();
      }, () => { wakeLock = null; });
    } else if (!want && wakeLock && wakeLock !== 'asking') {
      const lock = wakeLock;
      wakeLock = null;
      lock.release().catch(() => {});
    }
  }

  // Fullscreen where the browser allows it (the whole page, so the layout holds),
  // from the page's button, the game's setting or F11. Browsers grant it only just
  // after a press: the game's wish is tried at once (the tap that asked has only
  // just ended) and again on the next press; landscape is locked once it holds.
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  const exit = document.exitFullscreen || document.webkitExitFullscreen;
  const current = () => document.fullscreenElement || document.webkitFullscreenElement;
  let wantFullscreen = false;
  function followFullscreen() {
    if (!request || wantFullscreen === !!current()) return;
    if (wantFullscreen) Promise.resolve(request.call(root, { navigationUI: 'hide' })).catch(() => {});
    else Promise.resolve(exit.call(document)).catch(() => {});
  }
  function fullscreenChanged() {
    if (current()) {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    } else if (window.ringbots.ready) {
      // Left by the browser's own way out: the game's setting says OFF again.
      wantFullscreen = false;
      Module.ccall('ringbots_fullscreen_left', null, [], []);
    }
  }
  document.addEventListener('fullscreenchange', fullscreenChanged);
  document.addEventListener('webkitfullscreenchange', fullscreenChanged);
  for (const type of ['pointerup', 'keyup'])
    document.addEventListener(type, () => { if (wantFullscreen) followFullscreen(); }, true);
  if (request) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (current()) exit.call(document);
      else Promise.resolve(request.call(root, { navigationUI: 'hide' })).catch(() => {});
      canvas.focus();
    });
  }

  // The browser may take the GPU away (a driver reset, too many pages): once it
  // gives it back the game makes its picture again, or says so and offers a reload.
  canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextrestored', () => {
    if (window.ringbots.ready && !Module.ccall('ringbots_context_restored', 'number', [], []))
      show('The graphics were lost and could not be made again. Your progress is saved.', true);
  });

  // The phone's back gesture opens the pause panel in a fight; elsewhere it leaves.
  history.replaceState({ ringbots: 'page' }, '');
  history.pushState({ ringbots: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (window.ringbots.ready && Module.ccall('ringbots_back', 'number', [], [])) history.pushState({ ringbots: 'game' }, '');
    else history.back();
  });

  // No pinch, double-tap or ctrl-wheel zoom, no scrolling the page by dragging.
  const stop = (e) => e.preventDefault();
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  canvas.addEventListener('contextmenu', stop);

  const script = document.createElement('script');
  script.src = 'ringbots.js';
  script.async = true;
  script.onerror = () => show('RingBots could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(script);
})();
