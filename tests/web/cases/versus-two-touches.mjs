// Versus mode on one phone: two people touch their own cards at the same
// moment and both cards are played.
import assert from 'node:assert/strict';
import { centre, sleep } from '../lib/GamePage.mjs';
import { fits, piles, playable } from '../lib/Table.mjs';

// A card of each seat that goes on a different pile, so that playing one
// cannot take the other's place.
function pairOnDifferentPiles(layout) {
  const { left, right } = piles(layout);
  for (const mine of playable(layout, 'my'))
    for (const theirs of playable(layout, 'other')) {
      if (fits(mine.card, left) && fits(theirs.card, right)) return { mine, theirs, mineOn: 'left' };
      if (fits(mine.card, right) && fits(theirs.card, left)) return { mine, theirs, mineOn: 'right' };
    }
  return null;
}

export default async function ({ open }) {
  const game = await open();
  await game.goto();
  await game.waitForScene('Title');
  await game.tapUntilLeaving('Title', 'TapArea');
  const menu = await game.waitFor('the versus button', (l) => l.find('VSGame'));
  await game.tap(centre(menu.find('VSGame')));
  await game.waitForScene('Main', 15000);

  // Wait for the deal, then for a pair that both seats can play; a single
  // card played now and then changes the piles when no pair comes up.
  let pair = null;
  let waited = Date.now();
  let turn = 0;
  const table = await game.waitFor('a card for each seat', async (layout) => {
    const colour = layout.find('Panel/Black');
    if (colour) {
      await game.tap(centre(colour));
      await sleep(200);
      return false;
    }
    pair = pairOnDifferentPiles(layout);
    if (pair) return true;
    // The seats take turns at the single plays, so neither hand runs out.
    if (Date.now() - waited > 1500) {
      const seats = turn++ % 2 ? ['other', 'my'] : ['my', 'other'];
      const single = [...playable(layout, seats[0]), ...playable(layout, seats[1])][0];
      if (single) await game.tap(single.at);
      waited = Date.now();
    }
    return false;
  }, 60000);
  assert.equal(table.scene, 'Main');
  await game.screenshot('versus-before');

  await game.touchTogether([pair.mine.at, pair.theirs.at]);
  const theirsOn = pair.mineOn === 'left' ? 'right' : 'left';
  const played = await game.waitFor(
    'both touched cards on the piles',
    (l) => {
      const p = l.picture(`UI_CenterDecks/SafeArea/Cards/${pair.mineOn}`);
      const q = l.picture(`UI_CenterDecks/SafeArea/Cards/${theirsOn}`);
      return p?.sprite === pair.mine.sprite && q?.sprite === pair.theirs.sprite;
    },
    5000,
  );
  assert.equal(played.scene, 'Main');
  await game.screenshot('versus-after');
}
