#!/usr/bin/env node
// The frames of whole web matches, from the tap on the menu's match button to
// the result screen shown for two seconds: the game's work per frame (the
// module's step with its canvas calls), its longest and 99th percentile, the
// longest of the match's first three frames (the scene's loading and first
// drawings) and the longest wait between two frames. With
// --against, a second site (an older build) plays in turns with the first,
// the order swapped every run; medians over the runs.
//
//   node match-frames.mjs --site build-web/site [--against OLD/site] [--runs 5]
//        [--throttle 4] [--why]
//
// --why times the host functions each frame calls and prints the longest
// frames of each run with where their time went.
import { launchChromium } from './lib/Chromium.mjs';
import { addFrameProbe, takeFrames } from './lib/FrameProbe.mjs';
import { centre, GamePage } from './lib/GamePage.mjs';
import { playToResult } from './lib/MatchPlayer.mjs';
import { SiteServer } from './lib/SiteServer.mjs';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
}
const sites = [option('--site', null), option('--against', null)].filter(Boolean);
const runs = Number(option('--runs', '5'));
const throttle = Number(option('--throttle', '4'));
const why = process.argv.includes('--why');
if (!sites.length || !(runs > 0) || !(throttle >= 1)) {
  console.error('usage: match-frames.mjs --site FOLDER [--against FOLDER] [--runs N] [--throttle R] [--why]');
  process.exit(2);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil((p / 100) * s.length) - 1))];
};
const ms = (x) => `${x.toFixed(1)} ms`;

function describe(frame, index, resultAt) {
  const calls = Object.entries(frame.calls ?? {}).sort((a, b) => b[1].ms - a[1].ms);
  const host = calls.reduce((t, [, c]) => t + c.ms, 0);
  const parts = calls
    .filter(([, c]) => c.ms >= 0.2)
    .slice(0, 5)
    .map(([name, c]) => `${name} ${c.ms.toFixed(1)} (${c.count}x)`);
  const place = resultAt < 0 ? '' : index < resultAt ? `, ${resultAt - index} before the result` : '';
  return `    frame ${index} of the match (${frame.scene}${frame.first ? ', its first' : ''}${place}): ${ms(frame.ms)}, ` +
    `module ${ms(frame.ms - host)}${parts.length ? `; ${parts.join(', ')}` : ''}`;
}

async function playMatch(browser, origin) {
  const game = await GamePage.open(browser, origin, {
    prepare: async (page, cdp) => {
      await addFrameProbe(page, { detail: why });
      if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    },
  });
  try {
    await game.goto();
    const menu = await game.toMenu('OneGameEasy');
    await game.page.waitForTimeout(500);
    await takeFrames(game.page);
    await game.tap(centre(menu.find('OneGameEasy')));
    await game.waitForScene('Main', 60000);
    const { result } = await playToResult(game, { timeoutMs: 240000 });
    if (result.scene !== 'Result') throw new Error(`the match ended on ${result.scene}`);
    await game.page.waitForTimeout(2000);
    const frames = await takeFrames(game.page);
    const start = frames.findIndex((f) => f.scene === 'Main');
    if (start < 0) throw new Error('no frame of the match was seen');
    const match = frames.slice(start);
    const work = match.map((f) => f.ms);
    let gap = 0;
    let gapAt = 0;
    for (let i = 1; i < match.length; i++)
      if (match[i].at - match[i - 1].at > gap) [gap, gapAt] = [match[i].at - match[i - 1].at, i];
    const longest = work.indexOf(Math.max(...work));
    const resultAt = match.findIndex((f) => f.scene === 'Result');
    return {
      frames: match.length,
      longest: work[longest],
      longestAt: `${longest}${longest >= resultAt && resultAt >= 0 ? ' (result)' : ''}`,
      p99: percentile(work, 99),
      // The scene's loading and its first drawings.
      first: Math.max(...work.slice(0, 3)),
      gap,
      gapAt,
      resultAt,
      top: why ? match.map((f, i) => [f, i]).sort((a, b) => b[0].ms - a[0].ms).slice(0, 6) : [],
    };
  } finally {
    await game.close();
  }
}

async function main() {
  const servers = sites.map((s) => new SiteServer(s));
  const results = sites.map(() => []);
  let browser = null;
  try {
    for (const server of servers) await server.start();
    browser = await launchChromium();
    console.log(`Chromium ${browser.version()}, phone 390x844 at 3x, CPU slowed ${throttle}x, ${runs} runs`);
    for (let run = 0; run < runs; run++) {
      const order = sites.map((_, i) => i);
      if (run % 2) order.reverse();
      for (const i of order) {
        const r = await playMatch(browser, servers[i].origin);
        results[i].push(r);
        console.log(
          `  run ${run + 1} ${sites[i]}: ${r.frames} frames, longest ${ms(r.longest)} (frame ${r.longestAt}), ` +
            `p99 ${ms(r.p99)}, first three ${ms(r.first)}, longest gap ${ms(r.gap)} (before frame ${r.gapAt})`,
        );
        for (const [frame, index] of r.top) console.log(describe(frame, index, r.resultAt));
      }
    }
    console.log('\nmedians');
    sites.forEach((site, i) => {
      const of = (key) => ms(median(results[i].map((r) => r[key])));
      console.log(
        `  ${site}: longest ${of('longest')}, p99 ${of('p99')}, longest of the first three ${of('first')}, ` +
          `longest gap between frames ${of('gap')}`,
      );
    });
  } finally {
    if (browser) await browser.close();
    for (const server of servers) await server.stop();
  }
}

main().catch((e) => {
  console.error(`match-frames: ${e.stack ?? e}`);
  process.exit(1);
});
