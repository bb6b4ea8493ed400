// The page's side of the game: loads the module and the list of assets,
// gives the module the browser's drawing, sound, storage, input and
// services, and drives its frames. window.speedTest lets automated tests
// read what the game shows.
import { Wasi } from './wasi.js';
import { Memory } from './memory.js';
import { CanvasHost, FONT_FAMILY } from './canvas.js';
import { AudioHost } from './audio.js';
import { StorageHost } from './storage.js';
import { ServicesHost } from './services.js';
import { InputHost } from './input.js';
import { Geometry } from './geometry.js';

const LEVELS = ['info', 'warning', 'error'];
const MAX_LOG_LINES = 5000;
const FONT_WAIT_MS = 2500;

const speedTest = { log: [], firstFrameMs: undefined, titleCompleteMs: undefined, layout: () => null, frameTimes: () => [] };
window.speedTest = speedTest;

// Every line of the game goes to the console and to speedTest.log.
function logLine(level, text) {
  const line = `speed: ${LEVELS[level] || 'info'}: ${text}`;
  speedTest.log.push(line);
  if (speedTest.log.length > MAX_LOG_LINES) speedTest.log.splice(0, speedTest.log.length - MAX_LOG_LINES);
  if (level >= 2) console.error(line);
  else if (level === 1) console.warn(line);
  else console.log(line);
}

async function loadManifest() {
  try {
    const response = await fetch('assets/manifest.json');
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    return await response.json();
  } catch (error) {
    logLine(1, `The list of assets cannot be read (${error.message}); the game runs without pictures and sounds.`);
    return {};
  }
}

// The bundled Japanese faces, so that every phone shows the same text; the
// game waits for them a little (text laid out before they come would be
// measured in another face).
async function loadFonts(manifest) {
  const loads = (manifest.fonts || []).map(async ({ file, weight }) => {
    try {
      const face = new FontFace('Speed Sans', `url(assets/${file})`, { weight: String(weight), display: 'block' });
      document.fonts.add(await face.load());
    } catch (error) {
      logLine(1, `Font assets/${file} cannot be used (${error.message}); the system's face is used.`);
    }
  });
  const timeout = new Promise((resolve) => setTimeout(resolve, FONT_WAIT_MS));
  await Promise.race([Promise.all(loads), timeout]);
}

async function compileModule() {
  const response = fetch('speed.wasm');
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (error) {
    // A server that sends the module with another type: compile the bytes.
    const bytes = await (await fetch('speed.wasm')).arrayBuffer();
    return WebAssembly.compile(bytes);
  }
}

async function main() {
  const canvas = document.getElementById('game');
  const memory = new Memory();
  const [manifest, module] = await Promise.all([loadManifest(), compileModule()]);
  const fonts = loadFonts(manifest);

  const wasi = new Wasi((fd, text) => logLine(fd === 2 ? 1 : 0, text));
  const drawing = new CanvasHost(canvas, memory, manifest, logLine);
  const audio = new AudioHost(memory, manifest, logLine);
  const storage = new StorageHost(memory);
  const services = new ServicesHost(memory, document.getElementById('note'), logLine);

  let exports = null;
  let sceneShown = '';
  let preloading = false;
  const host = {
    log_line: (level, ptr, len) => logLine(level, memory.text(ptr, len)),
    local_time: (out) => {
      // Local time for names and records: year, month, day, hour, minute, second.
      const d = new Date();
      const view = new DataView(exports.memory.buffer);
      [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds()]
        .forEach((v, i) => view.setInt32(out + i * 4, v, true));
    },
    // The first frame of a scene.
    scene_shown: (ptr, len) => {
      sceneShown = memory.text(ptr, len);
      if (sceneShown === 'Title' && speedTest.firstFrameMs === undefined) speedTest.firstFrameMs = performance.now();
      if (!preloading) {
        // The other pictures and the sounds come while the first screen is
        // looked at.
        preloading = true;
        setTimeout(() => {
          drawing.preloadAll();
          audio.startLoading();
        }, 0);
      }
    },
  };
  const instance = await WebAssembly.instantiate(module, {
    wasi_snapshot_preview1: wasi.imports(module),
    speed: { ...host, ...drawing.imports(), ...audio.imports(), ...storage.imports(), ...services.imports() },
  });
  exports = instance.exports;
  memory.bind(exports);
  wasi.memory = exports.memory;
  exports._initialize();

  const geometry = new Geometry(canvas, document.getElementById('safe-area'));
  const applyGeometry = () => {
    const g = geometry.measure();
    exports.speed_resize(g.width, g.height, g.ratio, g.left, g.top, g.right, g.bottom, g.offsetX, g.offsetY);
  };
  applyGeometry();
  geometry.onChange(applyGeometry);

  new InputHost(canvas, (id, phase, x, y) => exports.speed_pointer(id, phase, x, y), () => audio.unlock(),
    (key) => exports.speed_key(key) !== 0, (x, y, notches) => exports.speed_scroll(x, y, notches));

  await fonts;
  exports.speed_start();

  // Frames: one step of the game per animation frame while the page shows.
  let frameWork = [];
  let last = 0;
  let frameRequest = 0;
  const frame = (now) => {
    frameRequest = requestAnimationFrame(frame);
    const delta = last ? Math.min(0.1, Math.max(0, (now - last) / 1000)) : 1 / 60;
    last = now;
    const start = performance.now();
    try {
      exports.speed_frame(delta);
    } catch (error) {
      // The module stopped (a trap): its state cannot be trusted any more.
      cancelAnimationFrame(frameRequest);
      stopped(error);
      return;
    }
    frameWork.push(performance.now() - start);
    // The title's first frame with all its pictures (they load after its
    // first frame).
    if (speedTest.titleCompleteMs === undefined && sceneShown === 'Title' && !exports.speed_pending_pictures())
      speedTest.titleCompleteMs = performance.now();
    if (frameWork.length > 100000) frameWork = frameWork.slice(-50000);
  };
  frameRequest = requestAnimationFrame(frame);

  const setHidden = (hidden) => {
    exports.speed_visibility(hidden ? 1 : 0);
    audio.setPageHidden(hidden);
    if (hidden) {
      cancelAnimationFrame(frameRequest);
      frameRequest = 0;
    } else if (!frameRequest) {
      last = 0;
      frameRequest = requestAnimationFrame(frame);
    }
  };
  // The browser's (or phone's) back button is the game's Back key while the
  // game has a use for it (leaving a screen, pausing a match); otherwise it
  // leaves the page as usual.
  const BACK = 29;
  history.pushState({ speed: true }, '');
  window.addEventListener('popstate', () => {
    if (exports.speed_key(BACK)) history.pushState({ speed: true }, '');
    else history.back();
  });

  document.addEventListener('visibilitychange', () => setHidden(document.hidden));
  window.addEventListener('pagehide', () => exports.speed_save());
  if (document.hidden) setHidden(true);

  speedTest.layout = () => {
    const lenPtr = exports.speed_alloc(4);
    const ptr = exports.speed_layout(lenPtr);
    const len = new DataView(exports.memory.buffer).getUint32(lenPtr, true);
    const text = memory.text(ptr, len);
    exports.speed_free(ptr);
    exports.speed_free(lenPtr);
    return text;
  };
  speedTest.frameTimes = () => {
    const times = frameWork;
    frameWork = [];
    return times;
  };
  speedTest.scene = () => sceneShown;
}

// The game cannot go on: one error line, and a note asking for a reload.
function stopped(error, starting = false) {
  logLine(2, `The game ${starting ? 'cannot start' : 'stopped'}: ${error && error.message ? error.message : error}`);
  const note = document.getElementById('note');
  if (note) {
    note.textContent = starting ? 'ゲームを開始できませんでした。ページを再読み込みしてください。'
                                : 'エラーのためゲームが止まりました。ページを再読み込みしてください。';
    note.style.font = `15px/1.45 ${FONT_FAMILY}`;
    note.classList.add('shown');
  }
}

main().catch((error) => stopped(error, true));
