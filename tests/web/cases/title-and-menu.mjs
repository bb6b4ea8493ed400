// The page loads with no console error, draws the title and takes taps
// through to the menu.
import assert from 'node:assert/strict';
import { colours, difference } from '../lib/GamePage.mjs';

export default async function ({ open }) {
  const game = await open();
  const fonts = [];
  game.page.on('response', (r) => {
    if (r.url().endsWith('.woff2') && r.ok()) fonts.push(r.url());
  });
  await game.goto();
  const title = await game.waitForScene('Title');
  const firstFrameMs = await game.page.evaluate(() => window.speedTest.firstFrameMs);
  assert.equal(typeof firstFrameMs, 'number', 'speedTest.firstFrameMs is set once the title is drawn');
  assert.ok(firstFrameMs > 0 && firstFrameMs < 15000, `title first drawn at ${firstFrameMs} ms`);
  // The canvas covers the whole phone screen at its pixel density.
  const canvas = await game.page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
  });
  assert.deepEqual(canvas, { width: 1170, height: 2532, cssWidth: 390, cssHeight: 844 });
  assert.equal(title.window?.width, 390, 'layout in CSS pixels');

  // The title's fade-in takes a moment; then it has real content.
  await game.page.waitForTimeout(1500);
  await game.screenshot('title');
  const titleFrame = await game.frameSample();
  assert.ok(colours(titleFrame) > 20, 'the title frame is not blank');
  assert.ok(fonts.some((u) => /NotoSansCJKjp-(Regular|Bold)\.woff2$/.test(u)), 'the Japanese face is fetched');
  // Both weights of the bundled face loaded (a face that cannot be decoded
  // ends in status "error").
  const faces = await game.page.evaluate(() =>
    [...document.fonts].map((f) => ({ family: f.family, weight: f.weight, status: f.status })),
  );
  for (const weight of ['400', '700'])
    assert.ok(
      faces.some((f) => f.weight === weight && f.status === 'loaded'),
      `a bundled face of weight ${weight} is loaded: ${JSON.stringify(faces)}`,
    );

  const menu = await game.tapUntilLeaving('Title', 'TapArea');
  assert.equal(menu.scene, 'Menu');
  await game.waitFor('the menu buttons', (l) => l.find('OneGameEasy') && l.find('VSGame'));
  await game.page.waitForTimeout(800);
  await game.screenshot('menu');
  const menuFrame = await game.frameSample();
  assert.ok(colours(menuFrame) > 20, 'the menu frame is not blank');
  assert.ok(difference(titleFrame, menuFrame) > 3, 'the menu looks unlike the title');
}
