// Plays a one-player match on the page to its result, as a person plays:
// choose a colour, then tap the hand cards that fit a pile once they are at
// rest. Tapping cards that do not fit would keep them moving and put off
// every Ready, so the other cards are tapped only when nothing happened for
// a while (to skip the deal, or to choose the next lead when the deck is
// empty).
import { centre, sleep } from './GamePage.mjs';
import { hand, playable } from './Table.mjs';

export async function playToResult(game, { timeoutMs = 150000, onTable } = {}) {
  let taps = 0;
  let quiet = Date.now();
  let tableSeen = false;
  const result = await game.waitFor('the match to end', async (layout) => {
    if (layout.scene !== 'Main') return true;
    const colour = layout.find('Panel/Black');
    if (colour) {
      await game.tap(centre(colour));
      await sleep(200);
      return false;
    }
    const fitting = playable(layout);
    if (fitting.length && !tableSeen) {
      tableSeen = true;
      if (onTable) await onTable(layout);
    }
    if (fitting.length) {
      for (const slot of fitting) await game.tap(slot.at);
      taps += fitting.length;
      quiet = Date.now();
    } else if (Date.now() - quiet > 2000) {
      const all = hand(layout);
      if (all.length) for (const slot of all) await game.tap(slot.at);
      else await game.tap({ x: 195, y: 422 });
      quiet = Date.now();
    }
    return false;
  }, timeoutMs);
  return { result, taps, tableSeen };
}
