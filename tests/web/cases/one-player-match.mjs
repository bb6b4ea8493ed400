// A one-player match played by taps on the cards, from the menu to the result
// and back; then a reload keeps the statistics it left.
import assert from 'node:assert/strict';
import { centre, colours } from '../lib/GamePage.mjs';
import { playToResult } from '../lib/MatchPlayer.mjs';

const playCount = (prefs) => prefs?.values?.['SD_GameLog::PLAY_COUNT']?.int ?? 0;

export default async function ({ open }) {
  const game = await open();
  await game.goto();
  await game.waitForScene('Title');
  await game.tapUntilLeaving('Title', 'TapArea');
  const menu = await game.waitFor('the easy match button', (l) => l.find('OneGameEasy'));
  await game.tap(centre(menu.find('OneGameEasy')));
  await game.waitForScene('Main', 15000);

  const { result, taps } = await playToResult(game, {
    onTable: async () => {
      await game.screenshot('table');
      assert.ok(colours(await game.frameSample()) > 20, 'the table is drawn');
    },
  });
  assert.equal(result.scene, 'Result', `the match ends on the result screen (after ${taps} taps)`);
  assert.ok(taps > 10, `cards were played by taps (${taps})`);
  await game.page.waitForTimeout(1200);
  await game.screenshot('result');

  const back = await game.tapUntilLeaving('Result', 'Panel/Button');
  assert.equal(back.scene, 'Menu');
  const before = await game.prefs();
  assert.equal(playCount(before), 1, 'the finished match is counted in the stored statistics');
  const role = JSON.parse(before.values['SD_GameLog::ROLE'].string);
  assert.equal(role.m_drEasy.m_nPlayCount, 1);

  // After a reload the game starts from what was stored: with the stored
  // text taken away, the save on hiding writes the same statistics back from
  // the game's own memory, not fresh defaults.
  await game.reload();
  await game.waitForScene('Title');
  await game.tapUntilLeaving('Title', 'TapArea');
  await game.page.evaluate(() => localStorage.removeItem('prefs.json'));
  await game.setHidden(true);
  const after = await game.prefs();
  await game.setHidden(false);
  assert.equal(playCount(after), 1, 'the statistics survive the reload');
  assert.equal(after.values['SD_GameLog::ROLE'].string, before.values['SD_GameLog::ROLE'].string);
}
