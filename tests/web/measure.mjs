#!/usr/bin/env node
// The web build's figures, measured in Debian's Chromium on a phone-shaped
// page served from 127.0.0.1:
//   - bytes downloaded before the title shows and for a whole session,
//     compressed as a server would send them (brotli, gzip beside it);
//   - navigation to the title's first frame with the CPU slowed 4x;
//   - the game's frame work during a match at 390x844, scale 3, CPU 4x;
//   - the module's size and what takes its bytes.
//
//   node measure.mjs --site build-web/site [--runs 5] [--match-seconds 20]
import { readFileSync, statSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launchChromium } from './lib/Chromium.mjs';
import { centre, GamePage, sleep } from './lib/GamePage.mjs';
import { hand, playable } from './lib/Table.mjs';
import { SiteServer } from './lib/SiteServer.mjs';
import { attribute } from './lib/WasmBytes.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const THROTTLE = 4;

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
}
const site = option('--site', null);
const runs = Number(option('--runs', '5'));
const matchSeconds = Number(option('--match-seconds', '20'));
if (!site) {
  console.error('usage: measure.mjs --site FOLDER [--runs N] [--match-seconds S]');
  process.exit(2);
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil((p / 100) * s.length) - 1))];
};

// What a server sends for a file: brotli at its best setting (files
// compressed ahead of time), and gzip -9 for servers without brotli.
const sizes = new Map();
function compressed(file) {
  if (!sizes.has(file)) {
    const bytes = readFileSync(file);
    sizes.set(file, {
      raw: bytes.length,
      brotli: brotliCompressSync(bytes, {
        params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }).length,
      gzip: gzipSync(bytes, { level: 9 }).length,
    });
  }
  return sizes.get(file);
}

// The site's file behind a URL of the page (the index for "/").
function fileOf(url) {
  const path = decodeURIComponent(new URL(url).pathname);
  return join(site, path.endsWith('/') ? `${path}index.html` : path);
}

function kindOf(path) {
  if (path.endsWith('.wasm')) return 'module';
  if (/\.(woff2?|ttf|otf)$/.test(path)) return 'fonts';
  if (path.endsWith('.png')) return 'pictures';
  if (/\.(ogg|mp3|wav|m4a)$/.test(path)) return 'sounds';
  return 'page';
}

function downloadTable(title, urls) {
  const wanted = [...new Set(urls)];
  // A request the server answered with 404 downloads (almost) nothing.
  const missing = wanted.filter((u) => !statSync(fileOf(u), { throwIfNoEntry: false })?.isFile());
  const rows = wanted
    .filter((u) => !missing.includes(u))
    .map((u) => ({ path: relative(site, fileOf(u)), ...compressed(fileOf(u)) }));
  rows.sort((a, b) => b.brotli - a.brotli);
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, brotli: t.brotli + r.brotli, gzip: t.gzip + r.gzip }), {
    raw: 0, brotli: 0, gzip: 0,
  });
  console.log(`\n${title}: ${kb(total.brotli)} brotli (${kb(total.gzip)} gzip, ${kb(total.raw)} raw), ${rows.length} files`);
  const kinds = new Map();
  for (const r of rows) kinds.set(kindOf(r.path), (kinds.get(kindOf(r.path)) ?? 0) + r.brotli);
  console.log(`  by kind (brotli): ${[...kinds].map(([k, n]) => `${k} ${kb(n)}`).join(', ')}`);
  for (const r of rows.slice(0, 12))
    console.log(`  ${kb(r.brotli).padStart(10)}  ${kb(r.raw).padStart(10)} raw  ${r.path}`);
  if (rows.length > 12) console.log(`  … and ${rows.length - 12} more`);
  for (const u of missing) console.log(`  (not on the site: ${new URL(u).pathname})`);
  return total;
}

// Every file of the site the page loads in a whole session: all pictures,
// the page, the module, the fonts, and each sound in the one encoding a
// browser that decodes Ogg takes (the MP3 fallback or an uncompressed source
// is counted only where no Ogg exists).
function siteDownloadSet(dir = site, sounds = new Map()) {
  const files = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const file = join(dir, entry.name);
    if (entry.isDirectory()) files.push(...siteDownloadSet(file, sounds));
    else if (/\.(ogg|mp3|wav)$/.test(entry.name)) {
      const base = file.replace(/\.\w+$/, '');
      const rank = (f) => ['.ogg', '.wav', '.mp3'].findIndex((e) => f.endsWith(e));
      if (!sounds.has(base) || rank(file) < rank(sounds.get(base))) sounds.set(base, file);
    } else if (!entry.name.endsWith('.txt')) files.push(file);
  }
  return dir === site ? [...files, ...sounds.values()] : files;
}

async function slowedPage(browser, origin) {
  const game = await GamePage.open(browser, origin, {
    prepare: (page, cdp) => cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE }),
  });
  return game;
}

async function firstFrame(game) {
  await game.goto();
  await game.page.waitForFunction(() => window.speedTest?.firstFrameMs !== undefined, null, { timeout: 60000 });
  // The title with all its pictures, where the page reports that too.
  await game.page
    .waitForFunction(() => window.speedTest.titleCompleteMs !== undefined, null, { timeout: 10000 })
    .catch(() => {});
  return game.page.evaluate(() => ({
    firstFrameMs: window.speedTest.firstFrameMs,
    completeMs: window.speedTest.titleCompleteMs,
    resources: performance
      .getEntriesByType('resource')
      // Asked for before the title was drawn: what a phone has on the line by then.
      .filter((r) => r.startTime < window.speedTest.firstFrameMs)
      .map((r) => r.name),
    document: location.href,
  }));
}

async function main() {
  const server = new SiteServer(site);
  let browser = null;
  try {
    await server.start();
    browser = await launchChromium();
    console.log(`Chromium ${browser.version()}, site ${site}, CPU slowed ${THROTTLE}x, phone 390x844 at 3x`);

    // Navigation to the title's first frame, each run in a fresh context
    // (an empty cache, as a phone's first visit).
    const times = [];
    const complete = [];
    let beforeTitle = null;
    for (let i = 0; i < runs; i++) {
      const game = await slowedPage(browser, server.origin);
      const run = await firstFrame(game);
      times.push(run.firstFrameMs);
      if (run.completeMs !== undefined) complete.push(run.completeMs);
      beforeTitle ??= run;
      await game.close();
    }
    console.log(
      `\nnavigation -> title's first frame: median ${median(times).toFixed(0)} ms over ${runs} runs ` +
        `(${times.map((t) => t.toFixed(0)).join(', ')})`,
    );
    if (complete.length)
      console.log(
        `navigation -> the title with all its pictures: median ${median(complete).toFixed(0)} ms ` +
          `(${complete.map((t) => t.toFixed(0)).join(', ')})`,
      );
    downloadTable("requested before the title's first frame", [beforeTitle.document, ...beforeTitle.resources]);

    // A match played by taps, its frame work read from the game.
    const game = await slowedPage(browser, server.origin);
    await firstFrame(game);
    await game.tapUntilLeaving('Title', 'TapArea', 60000);
    const menu = await game.waitFor('the easy match button', (l) => l.find('OneGameEasy'), 60000);
    await game.tap(centre(menu.find('OneGameEasy')));
    await game.waitForScene('Main', 60000);
    await game.page.evaluate(() => window.speedTest.frameTimes());
    const frames = [];
    const end = Date.now() + matchSeconds * 1000;
    let quiet = Date.now();
    while (Date.now() < end) {
      const layout = await game.layout();
      if (!layout || layout.scene !== 'Main') break;
      const colour = layout.find('Panel/Black');
      const fitting = playable(layout);
      if (colour) await game.tap(centre(colour));
      for (const slot of fitting) await game.tap(slot.at);
      if (fitting.length) quiet = Date.now();
      else if (Date.now() - quiet > 2000) {
        for (const slot of hand(layout)) await game.tap(slot.at);
        quiet = Date.now();
      }
      frames.push(...(await game.page.evaluate(() => window.speedTest.frameTimes())));
      await sleep(250);
    }
    if (frames.length) {
      console.log(
        `\nframe work during a match (${frames.length} frames, ${matchSeconds} s): ` +
          `p50 ${percentile(frames, 50).toFixed(2)} ms, p95 ${percentile(frames, 95).toFixed(2)} ms, ` +
          `max ${Math.max(...frames).toFixed(2)} ms`,
      );
    } else console.log('\nframe work during a match: no frames reported');
    const session = await game.page.evaluate(() => performance.getEntriesByType('resource').map((r) => r.name));
    downloadTable('downloaded in a session (title, menu, a match)', [game.page.url(), ...session]);
    await game.close();

    downloadTable(
      'the whole site a browser can fetch (one encoding per sound)',
      siteDownloadSet().map((f) => `${server.origin}/${relative(site, f)}`),
    );

    // The module.
    const module = join(site, 'speed.wasm');
    const size = compressed(module);
    console.log(`\nmodule speed.wasm: ${kb(size.raw)} raw, ${kb(size.gzip)} gzip, ${kb(size.brotli)} brotli`);
    const bytes = readFileSync(module);
    const shipped = attribute(bytes, { sourceRoot: join(here, '..', '..', 'src') });
    let named = shipped;
    // The site's module may have its names stripped; the build's own copy
    // keeps them.
    const unstripped = option('--names-from', null);
    if (!named.named && unstripped && statSync(unstripped, { throwIfNoEntry: false }))
      named = attribute(readFileSync(unstripped), { sourceRoot: join(here, '..', '..', 'src') });
    console.log('  sections:');
    for (const s of shipped.sections.filter((s) => s.size > 512).sort((a, b) => b.size - a.size))
      console.log(`  ${kb(s.size).padStart(10)}  ${s.kind}`);
    console.log('  code by part of the program:');
    for (const [part, bytesOf] of named.byPart) console.log(`  ${kb(bytesOf).padStart(10)}  ${part}`);
    console.log('  largest functions:');
    for (const f of named.largest.slice(0, 10)) console.log(`  ${kb(f.size).padStart(10)}  ${f.name.slice(0, 100)}`);
  } finally {
    if (browser) await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(`measure: ${e.stack ?? e}`);
  process.exit(1);
});
