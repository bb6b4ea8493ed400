// Where the browser cannot make the picture of the finished table, the match
// ends as usual and the result's share hands over the text and the link
// without it; the console says why, and nothing else goes wrong.
import assert from 'node:assert/strict';
import { centre } from '../lib/GamePage.mjs';
import { playToResult } from '../lib/MatchPlayer.mjs';
import { shared, shareSheet } from '../lib/ShareSheet.mjs';

// The canvas cannot be copied; pictures from files still decode.
function refuseCanvasCopies() {
  const decode = window.createImageBitmap;
  window.createImageBitmap = (source, ...rest) =>
    source instanceof HTMLCanvasElement
      ? Promise.reject(new DOMException('the canvas is tainted', 'SecurityError'))
      : decode.call(window, source, ...rest);
}

export default async function ({ open }) {
  const game = await open({
    prepare: async (page) => {
      await page.addInitScript(shareSheet);
      await page.addInitScript(refuseCanvasCopies);
    },
  });
  game.allow(/console error: speed: error: ScreenShot: \S+ not saved: the browser could not encode the picture/);
  await game.goto();
  await game.startMatch('OneGameEasy', 15000);
  const { result } = await playToResult(game);
  assert.equal(result.scene, 'Result');

  const screen = await game.waitFor('the share button', (l) => l.find('ShareButton'));
  await game.tap(centre(screen.find('ShareButton')));
  const handed = await shared(game);
  assert.ok(handed.text, 'the text is shared');
  assert.match(handed.url ?? '', /^https?:\/\//, 'the link is shared');
  assert.deepEqual(handed.files, [], 'no picture');
  assert.ok(
    game.lines.some((l) => l.includes('Picture: the screen could not be encoded (the canvas is tainted)')),
    'the console says why there is no picture',
  );
  await game.screenshot('result');

  const back = await game.tapUntilLeaving('Result', 'Panel/Button');
  assert.equal(back.scene, 'Menu', 'the game goes on');
}
