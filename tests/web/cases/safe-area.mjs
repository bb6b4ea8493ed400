// On phones with a notch or a home bar the screen's edges are cut away:
// every control stays inside the safe area, in portrait and in landscape.
import assert from 'node:assert/strict';
import { centre } from '../lib/GamePage.mjs';
import { HAND_SLOTS, hand } from '../lib/Table.mjs';

const SHAPES = [
  { name: 'portrait-notch', viewport: { width: 390, height: 844 }, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
  { name: 'landscape-notch', viewport: { width: 844, height: 390 }, insets: { top: 0, bottom: 21, left: 47, right: 47 } },
];

// A tap catcher over the whole game (the title's "tap anywhere") is no
// control one aims at; it may reach under the notch.
function isBackdrop(button, { width, height }) {
  return button.height >= 0.9 * height || button.width * button.height >= 0.6 * width * height;
}

function outside(layout, shape) {
  const { width, height } = shape.viewport;
  const { top, bottom, left, right } = shape.insets;
  const e = 0.5;
  return layout.buttons.filter(
    (b) =>
      !isBackdrop(b, shape.viewport) &&
      (b.x < left - e || b.y < top - e || b.x + b.width > width - right + e || b.y + b.height > height - bottom + e),
  );
}

function assertInside(layout, shape, where, { controls = true } = {}) {
  if (controls)
    assert.ok(
      layout.buttons.some((b) => !isBackdrop(b, shape.viewport)),
      `${shape.name}: ${where} has controls`,
    );
  const bad = outside(layout, shape).map((b) => `${b.path} at ${b.x},${b.y} ${b.width}x${b.height}`);
  assert.deepEqual(bad, [], `${shape.name}: ${where} controls outside the safe area`);
}

export default async function ({ open }) {
  for (const shape of SHAPES) {
    const game = await open({
      context: { viewport: shape.viewport },
      prepare: (page, cdp) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: shape.insets }),
    });
    await game.goto();
    assertInside(await game.waitForScene('Title'), shape, 'the title', { controls: false });
    await game.screenshot(`${shape.name}-title`);
    await game.tapUntilLeaving('Title', 'TapArea');
    const menu = await game.waitFor('the menu buttons', (l) => l.find('OneGameEasy'));
    await game.page.waitForTimeout(600);
    assertInside(await game.layout(), shape, 'the menu');
    await game.screenshot(`${shape.name}-menu`);
    await game.tap(centre(menu.find('OneGameEasy')));
    // The match opens with the colour choice, then the hand.
    const choice = await game.waitFor('the colour choice', (l) => l.scene === 'Main' && l.find('Panel/Black'), 20000);
    assertInside(choice, shape, 'the colour choice');
    await game.screenshot(`${shape.name}-colour`);
    // Checked once the deal is over: a card flying in from a deck is no
    // control yet.
    const table = await game.waitFor('the dealt hand', async (l) => {
      const black = l.find('Panel/Black');
      if (black) await game.tap(centre(black));
      const dealt = hand(l);
      return dealt.length === HAND_SLOTS && dealt.every((s) => s.atRest && s.card);
    }, 30000);
    assertInside(table, shape, 'the table');
    await game.screenshot(`${shape.name}-table`);
    await game.close();
  }
}
