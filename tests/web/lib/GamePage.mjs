// The game's page in a phone-shaped browser tab, driven as a person would:
// touches at the places the page's test hook reports (window.speedTest).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { PHONE } from './Chromium.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function endsWith(path, suffix) {
  return path === suffix || path.endsWith(`/${suffix}`);
}

// The layout the page reports, with lookups by the end of an object's path.
export class Layout {
  constructor(json) {
    Object.assign(this, json);
    this.buttons ??= [];
    this.pictures ??= [];
  }
  // The first button nothing covers whose path ends with `suffix`.
  find(suffix) {
    return this.buttons.find((b) => b.hit && endsWith(b.path, suffix)) ?? null;
  }
  picture(suffix) {
    return this.pictures.find((p) => endsWith(p.path, suffix)) ?? null;
  }
}

export const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

export class GamePage {
  // `shots`: the folder for screenshots; `prepare(page, cdp)` runs before
  // the first navigation (device emulation, storage set-up).
  static async open(browser, origin, { shots, context: contextOptions = {}, prepare } = {}) {
    const context = await browser.newContext({ ...PHONE, ...contextOptions });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const game = new GamePage(context, page, cdp, origin, shots);
    if (prepare) await prepare(page, cdp);
    return game;
  }

  constructor(context, page, cdp, origin, shots) {
    Object.assign(this, { context, page, cdp, origin, shots });
    this.problems = [];
    this.allowed = [];
    this.lines = [];
    this.shotCount = 0;
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(`${message.type()}: ${text}`);
      if (message.type() === 'error') this.problems.push(`console error: ${text}`);
    });
    page.on('pageerror', (error) => this.problems.push(`uncaught: ${error.message}`));
    page.on('requestfailed', (request) =>
      this.problems.push(`request failed: ${request.url()} ${request.failure()?.errorText ?? ''}`),
    );
    page.on('response', (response) => {
      if (response.status() >= 400) this.problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
  }

  // Problems a test brings about on purpose; any other fails it.
  allow(pattern) {
    this.allowed.push(pattern);
  }

  unexpectedProblems() {
    return this.problems.filter((p) => !this.allowed.some((re) => re.test(p)));
  }

  async goto(query = '') {
    await this.page.goto(`${this.origin}/${query}`, { waitUntil: 'load' });
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
  }

  async close() {
    await this.context.close();
  }

  async layout() {
    const text = await this.page.evaluate(() => window.speedTest?.layout?.() ?? null);
    if (!text) return null;
    return new Layout(typeof text === 'string' ? JSON.parse(text) : text);
  }

  // Polls the layout until `done(layout)` holds and returns that layout.
  async waitFor(what, done, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      last = (await this.layout()) ?? last;
      if (last && (await done(last))) return last;
      if (Date.now() > end)
        throw new Error(`timed out waiting for ${what} (scene ${last?.scene ?? 'none'})`);
      await sleep(50);
    }
  }

  async waitForScene(scene, timeoutMs = 20000) {
    return this.waitFor(`the ${scene} scene`, (l) => l.scene === scene, timeoutMs);
  }

  async tap({ x, y }) {
    await this.page.touchscreen.tap(x, y);
  }

  // Touches held down at the same moment, one finger each, then lifted
  // together: what two people tapping their own cards at once send.
  async touchTogether(points) {
    const touchPoints = points.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
    await sleep(40);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Taps `suffix` until the layout leaves `scene` (a button may take a few
  // frames to come alive after a fade).
  async tapUntilLeaving(scene, suffix, timeoutMs = 20000) {
    return this.waitFor(`leaving ${scene} by ${suffix}`, async (l) => {
      if (l.scene !== scene) return true;
      const button = suffix ? l.find(suffix) : null;
      if (button) await this.tap(centre(button));
      else if (!suffix) await this.tap({ x: 195, y: 422 });
      await sleep(150);
      return false;
    }, timeoutMs);
  }

  // From the title to the menu: taps the title until it gives way and waits
  // for the menu's `button`; returns that layout.
  async toMenu(button = 'OneGameEasy') {
    await this.waitForScene('Title');
    await this.tapUntilLeaving('Title', 'TapArea');
    return this.waitFor(`the menu's ${button}`, (l) => l.find(button));
  }

  // From the title into a match by the menu's `button`.
  async startMatch(button = 'OneGameEasy', timeoutMs = 20000) {
    const menu = await this.toMenu(button);
    await this.tap(centre(menu.find(button)));
    return this.waitForScene('Main', timeoutMs);
  }

  async prefsText() {
    return this.page.evaluate(() => localStorage.getItem('prefs.json'));
  }

  async prefs() {
    const text = await this.prefsText();
    return text ? JSON.parse(text) : null;
  }

  // Headless Chromium never hides a page: the browser's signal is imitated.
  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', {
        configurable: true,
        get: () => (h ? 'hidden' : 'visible'),
      });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // The drawn frame reduced to a small grid of colours, read back from the
  // game's canvas.
  async frameSample() {
    return this.page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      if (!canvas || !canvas.width || !canvas.height) return null;
      const w = 78;
      const h = Math.max(1, Math.round((canvas.height / canvas.width) * w));
      const small = new OffscreenCanvas(w, h);
      const ctx = small.getContext('2d');
      ctx.drawImage(canvas, 0, 0, w, h);
      return { width: w, height: h, data: Array.from(ctx.getImageData(0, 0, w, h).data) };
    });
  }

  // The whole visible page as a person sees it (the canvas and whatever of
  // the page shows around it), reduced to a small grid of colours: a
  // screenshot decoded by the page itself.
  async pageSample(w = 78) {
    const png = (await this.page.screenshot()).toString('base64');
    return this.page.evaluate(async ({ png, w }) => {
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const h = Math.max(1, Math.round((bitmap.height / bitmap.width) * w));
      const small = new OffscreenCanvas(w, h);
      const ctx = small.getContext('2d');
      ctx.drawImage(bitmap, 0, 0, w, h);
      return { width: w, height: h, data: Array.from(ctx.getImageData(0, 0, w, h).data) };
    }, { png, w });
  }

  // Keeps a file the page produced beside the screenshots.
  async keep(name, bytes) {
    if (!this.shots) return null;
    mkdirSync(this.shots, { recursive: true });
    const file = join(this.shots, `${String(++this.shotCount).padStart(2, '0')}-${name}.png`);
    writeFileSync(file, bytes);
    return file;
  }

  async screenshot(name) {
    if (!this.shots) return null;
    mkdirSync(this.shots, { recursive: true });
    const file = join(this.shots, `${String(++this.shotCount).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
}

// Distinct colours of a frame sample (a blank frame has one or two).
export function colours(sample) {
  const seen = new Set();
  for (let i = 0; i + 3 < sample.data.length; i += 4)
    seen.add((sample.data[i] << 16) | (sample.data[i + 1] << 8) | sample.data[i + 2]);
  return seen.size;
}

// Mean absolute difference per channel, 0..255.
export function difference(a, b) {
  if (!a || !b || a.data.length !== b.data.length) return 255;
  let sum = 0;
  for (let i = 0; i < a.data.length; i++) if (i % 4 !== 3) sum += Math.abs(a.data[i] - b.data[i]);
  return sum / ((a.data.length / 4) * 3);
}

export { sleep };
