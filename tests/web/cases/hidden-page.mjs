// A page the browser hides pauses the match and saves; shown again, the
// match goes on from where it was.
import assert from 'node:assert/strict';
import { centre, sleep } from '../lib/GamePage.mjs';
import { hand, playable } from '../lib/Table.mjs';

export default async function ({ open }) {
  const game = await open();
  await game.goto();
  const menu = await game.toMenu();
  await game.tap(centre(menu.find('OneGameEasy')));
  // Into the match proper: the colour chosen and cards in the hand.
  await game.waitFor('cards to play', async (l) => {
    const colour = l.find('Panel/Black');
    if (colour) await game.tap(centre(colour));
    return l.scene === 'Main' && playable(l).length > 0;
  }, 30000);

  const running = await game.layout();
  assert.equal(running.paused, false, 'a shown page is not paused');
  await game.page.evaluate(() => localStorage.removeItem('prefs.json'));
  await game.setHidden(true);
  const hidden = await game.layout();
  assert.equal(hidden.paused, true, 'the hidden page is paused');
  assert.ok(await game.prefsText(), 'hiding saved the preferences');
  JSON.parse(await game.prefsText());

  // Nothing moves while hidden: the opponent plays no card and no card
  // flies.
  const cards = (l) => l.pictures.filter((p) => p.path.includes('/Cards/'));
  await sleep(1500);
  const later = await game.layout();
  assert.equal(later.paused, true);
  assert.deepEqual(cards(later), cards(hidden), 'the table stays as it was while hidden');

  // Shown again, the page draws frames and the match goes on from where it
  // was (after the player's tap where it waits on its pause panel).
  await game.setHidden(false);
  const shown = await game.waitFor('frames again', (l) => l.frame > hidden.frame + 5, 5000);
  assert.equal(shown.paused, false);
  assert.equal(shown.scene, 'Main');
  await game.screenshot('shown-again');
  const panel = await game.waitFor('the resume button', (l) => l.find('Resume'), 5000).catch(() => null);
  if (panel) {
    assert.deepEqual(cards(panel), cards(hidden), 'the table waits where it was');
    await game.waitFor('the pause panel to close', async (l) => {
      const resume = l.find('Resume');
      if (resume) await game.tap(centre(resume));
      await sleep(150);
      return !resume;
    }, 10000);
  }
  // The match takes plays again.
  let played = null;
  await game.waitFor('a card played after the pause', async (l) => {
    // A card leaves the hand only by being played.
    if (played && !hand(l).some((s) => s.sprite === played)) return true;
    const [slot] = playable(l);
    if (slot && (!played || slot.sprite === played)) {
      played = slot.sprite;
      await game.tap(slot.at);
      await sleep(200);
    }
    return false;
  }, 20000);
}
