// A one-player match played by taps on the cards, from the menu to the result
// and back; then a reload keeps the statistics it left.
import assert from 'node:assert/strict';
import { centre, colours } from '../lib/GamePage.mjs';
import { playToResult } from '../lib/MatchPlayer.mjs';
import { shared, shareSheet } from '../lib/ShareSheet.mjs';

const playCount = (prefs) => prefs?.values?.['SD_GameLog::PLAY_COUNT']?.int ?? 0;

// At the result: the share sheet gets the text, the link and the picture of
// the finished table; where sharing and copying both fail, a note on screen
// says so and the game goes on.
async function share(game) {
  const result = await game.waitFor('the share button', (l) => l.find('ShareButton'));
  await game.tap(centre(result.find('ShareButton')));
  const handed = await shared(game);
  assert.ok(handed.text, 'a text to share');
  assert.match(handed.url ?? '', /^https?:\/\//, 'a web link to share');
  assert.equal(handed.files.length, 1, 'the picture of the finished table');
  const [picture] = handed.files;
  assert.equal(picture.type, 'image/png');
  await game.keep('shared', Buffer.from(picture.png, 'base64'));
  const canvas = await game.page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
  assert.deepEqual([picture.width, picture.height], canvas, 'the whole screen at its full resolution');
  assert.ok(picture.opaque, 'an opaque picture');
  assert.ok(picture.colours > 20, 'the picture shows the table');
  assert.deepEqual(game.lines.filter((l) => l.includes('Picture:')), [], 'the picture was made without a hitch');

  await game.page.evaluate(() => {
    window.refuseShare = true;
  });
  await game.tap(centre(result.find('ShareButton')));
  await game.page.waitForFunction(
    () => document.getElementById('note')?.textContent.includes('クリップボード'),
    null,
    { timeout: 10000 },
  );
  assert.ok(game.lines.some((l) => l.includes('no share sheet and no clipboard')), 'told in the console');
}

export default async function ({ open }) {
  const game = await open({ prepare: (page) => page.addInitScript(shareSheet) });
  await game.goto();
  await game.startMatch('OneGameEasy', 15000);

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
  await share(game);
  await game.screenshot('result-note');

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
