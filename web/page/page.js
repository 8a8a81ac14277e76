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

  function show(text) {
    loading.hidden = true;
    message.textContent = text;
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

  let started = false;
  window.ringbots = {
    /** True once the first frame has been drawn. */
    ready: false,
    /** One console line; the answer the headless console would give. */
    command(line) {
      if (!started) return 'error: the game has not started yet';
      return Module.ccall('ringbots_command', 'string', ['string'], [String(line)]);
    },
    /** Frame intervals and work per frame (ms), and the first frame's time since navigation. */
    frameStats() {
      return started ? JSON.parse(Module.ccall('ringbots_frame_stats', 'string', [], [])) : null;
    },
    /** The scene's live buttons: name, key hint and where they are on the page (CSS px). */
    buttons() {
      if (!started) return [];
      const box = canvas.getBoundingClientRect();
      // The game draws its 1920 x 1080 frame over the whole canvas, which keeps 16:9.
      const sx = box.width / 1920, sy = box.height / 1080;
      return Module.ccall('ringbots_buttons', 'string', [], []).split('\n').filter(Boolean).map((line) => {
        const [name, key, rect] = line.split('\t');
        const [x0, y0, x1, y1] = rect.trim().split(' ').map(Number);
        return { name, key, x: box.left + x0 * sx, y: box.top + y0 * sy, width: (x1 - x0) * sx, height: (y1 - y0) * sy };
      });
    },
    resetFrameStats() {
      if (started) Module.ccall('ringbots_frame_stats_reset', null, [], []);
    },
  };

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    onRuntimeInitialized() {
      started = true;
      progress.style.width = '100%';
      status.textContent = 'Starting…';
    },
    ringbotsFirstFrame() {
      loading.hidden = true;
      window.ringbots.ready = true;
      canvas.focus();
    },
    ringbotsEnded() { show('Thanks for playing RingBots. Reload the page to play again.'); },
    ringbotsFailed(why) { show('RingBots could not start: ' + why); },
    onAbort(what) { show('RingBots stopped: ' + what + '. Reload the page to start again.'); },
  };

  // Browsers start sound only from a press they count as the player's (a touch counts
  // when it ends): try on each until SDL's audio context runs.
  const resumeAudio = () => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(() => {});
  };
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'])
    document.addEventListener(type, resumeAudio, true);

  // Fullscreen where the browser allows it (the whole page, so the layout holds).
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  const exit = document.exitFullscreen || document.webkitExitFullscreen;
  const current = () => document.fullscreenElement || document.webkitFullscreenElement;
  if (request) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (current()) exit.call(document);
      else Promise.resolve(request.call(root, { navigationUI: 'hide' })).catch(() => {});
      canvas.focus();
    });
  }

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
