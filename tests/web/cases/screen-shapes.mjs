// The page at the shapes people play it in: the canvas covers the whole
// page at the screen's pixel density, and the colour choice's dimming darkens
// the page to its edges, beside the table as well as over it.
import assert from 'node:assert/strict';
import { centre } from '../lib/GamePage.mjs';
import { HAND_SLOTS, hand } from '../lib/Table.mjs';

const SHAPES = [
  { name: 'phone', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 },
  { name: 'phone-landscape', viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 },
  { name: 'tablet-landscape', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 },
  { name: 'desktop-window', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false },
];

// Mean brightness (0..255) of the sample's columns from `from` to `to`
// (fractions of its width).
function brightness(sample, from, to) {
  let sum = 0;
  let count = 0;
  const x0 = Math.floor(from * sample.width);
  const x1 = Math.max(x0 + 1, Math.floor(to * sample.width));
  for (let y = 0; y < sample.height; y++)
    for (let x = x0; x < x1; x++) {
      const i = (y * sample.width + x) * 4;
      sum += (sample.data[i] + sample.data[i + 1] + sample.data[i + 2]) / 3;
      count++;
    }
  return sum / count;
}

export default async function ({ open }) {
  for (const shape of SHAPES) {
    const { name, ...context } = shape;
    const game = await open({ context });
    await game.goto();
    const menu = await game.toMenu('OneGameEasy');
    const canvas = await game.page.evaluate(() => {
      const c = document.querySelector('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height, pixels: [c.width, c.height] };
    });
    const { width, height } = shape.viewport;
    assert.deepEqual(canvas, { x: 0, y: 0, width, height, pixels: [width * shape.deviceScaleFactor, height * shape.deviceScaleFactor] },
      `${name}: the canvas covers the page`);

    await game.tap(centre(menu.find('OneGameEasy')));
    const choice = await game.waitFor('the colour choice', (l) => l.scene === 'Main' && l.find('Panel/Black'), 20000);
    await game.page.waitForTimeout(800);
    await game.screenshot(`${name}-colour`);
    const dimmed = await game.pageSample();
    await game.tap(centre(choice.find('Panel/Black')));
    await game.waitFor('the dealt hand', (l) => {
      const dealt = hand(l);
      return !l.find('Panel/Black') && dealt.length === HAND_SLOTS && dealt.every((s) => s.atRest && s.card);
    }, 30000);
    await game.screenshot(`${name}-table`);
    const table = await game.pageSample();

    // The page's outer tenth on each side: the felt beside the table where
    // the page is wider than it, the table's edge where it is not.
    for (const [side, from, to] of [['left', 0, 0.1], ['right', 0.9, 1]]) {
      const ratio = brightness(dimmed, from, to) / brightness(table, from, to);
      assert.ok(ratio < 0.6, `${name}: the ${side} edge is dimmed (${(ratio * 100).toFixed(0)} % of its brightness)`);
    }
    await game.close();
  }
}
