// Versus mode on one phone: two people touch their own cards at the same
// moment and both cards are played.
import assert from 'node:assert/strict';
import { centre, sleep } from '../lib/GamePage.mjs';
import { fits, hand, piles, playable } from '../lib/Table.mjs';

// A card of each seat that fits one pile only, each a different one: two
// cards racing for the same pile would rightly give it to the first.
function pairOnDifferentPiles(layout) {
  const { left, right } = piles(layout);
  const only = (card, pile, other) => fits(card, pile) && !fits(card, other);
  for (const mine of playable(layout, 'my'))
    for (const theirs of playable(layout, 'other')) {
      if (only(mine.card, left, right) && only(theirs.card, right, left)) return { mine, theirs, mineOn: 'left' };
      if (only(mine.card, right, left) && only(theirs.card, left, right)) return { mine, theirs, mineOn: 'right' };
    }
  return null;
}

export default async function ({ open }) {
  const game = await open();
  await game.goto();
  await game.startMatch('VSGame', 15000);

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
    // A pair that has stood still for a moment: both cards dealt, turned
    // and ready to be played.
    const now = pairOnDifferentPiles(layout);
    const same = (a, b) => a && b && a.mine.sprite === b.mine.sprite && a.theirs.sprite === b.theirs.sprite;
    if (now && same(now, pair) && Date.now() - pair.since >= 400) return true;
    if (!same(now, pair)) pair = now ? { ...now, since: Date.now() } : null;
    if (pair) return false;
    // The seats take turns at the single plays, so neither hand runs out.
    if (Date.now() - waited > 800) {
      const seats = turn++ % 2 ? ['other', 'my'] : ['my', 'other'];
      const single = [...playable(layout, seats[0]), ...playable(layout, seats[1])][0];
      if (single) await game.tap(single.at);
      waited = Date.now();
    }
    return false;
  }, 90000);
  assert.equal(table.scene, 'Main');
  await game.screenshot('versus-before');

  await game.touchTogether([pair.mine.at, pair.theirs.at]);
  const theirsOn = pair.mineOn === 'left' ? 'right' : 'left';
  const state = (l) =>
    `piles ${l.picture('UI_CenterDecks/SafeArea/Cards/left')?.sprite}/${l.picture('UI_CenterDecks/SafeArea/Cards/right')?.sprite}, ` +
    `mine ${hand(l, 'my').map((s) => s.sprite).join(' ')}, theirs ${hand(l, 'other').map((s) => s.sprite).join(' ')}`;
  const touched = `touched ${pair.mine.sprite} (for the ${pair.mineOn} pile) and ${pair.theirs.sprite} at ${state(table)}`;
  const played = await game.waitFor(
    'both touched cards on the piles',
    (l) => {
      const p = l.picture(`UI_CenterDecks/SafeArea/Cards/${pair.mineOn}`);
      const q = l.picture(`UI_CenterDecks/SafeArea/Cards/${theirsOn}`);
      return p?.sprite === pair.mine.sprite && q?.sprite === pair.theirs.sprite;
    },
    5000,
  ).catch(async (e) => {
    throw new Error(`${e.message}: ${touched}; now ${state(await game.layout())}`);
  });
  assert.equal(played.scene, 'Main');
  await game.screenshot('versus-after');
}
