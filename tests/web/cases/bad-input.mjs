// What a phone's browser can throw at the game: a stored text it cannot
// read, a picture the server does not have, a window shrunk to a pixel. Each
// is told in one console line and the game goes on to its menu; nothing
// stored is lost.
import assert from 'node:assert/strict';
import { sleep } from '../lib/GamePage.mjs';

const CORRUPT = '{"format": 1, "values": {"SD_GameLog::PLAY_COUNT": {"int": 3}';

// The game's own error lines (the browser adds its own for failed loads).
const errorLines = (game) => game.lines.filter((l) => l.startsWith('error: speed:'));

const SITUATIONS = [
  {
    name: 'an unreadable stored text',
    prepare: (page) => page.addInitScript((text) => localStorage.setItem('prefs.json', text), CORRUPT),
    async check(game) {
      game.allow(/console error: .*prefs\.json/i);
      await game.toMenu();
      assert.equal(errorLines(game).length, 1, `one error line:\n${errorLines(game).join('\n')}`);
      const kept = await game.page.evaluate(() =>
        Object.keys(localStorage)
          .filter((k) => k.startsWith('prefs.json.bad-'))
          .map((k) => localStorage.getItem(k)),
      );
      assert.deepEqual(kept, [CORRUPT], 'the unreadable text is kept under a key of its own');
      await game.setHidden(true);
      const fresh = await game.prefs();
      assert.equal(fresh.format, 1, 'the game starts from defaults and stores a readable text');
      await game.setHidden(false);
    },
  },
  {
    name: 'a missing card picture',
    prepare: (page) => page.route('**/cards/s01.png', (route) => route.fulfill({ status: 404, body: 'gone' })),
    async check(game) {
      game.allow(/s01\.png|404/);
      await game.startMatch();
      const complaints = game.lines.filter((l) => /s01/.test(l) && !/^(log|info|debug):/.test(l));
      assert.equal(complaints.length, 1, `told once:\n${complaints.join('\n')}`);
    },
  },
  {
    name: 'a browser without WebAudio',
    prepare: (page) =>
      page.addInitScript(() => {
        window.AudioContext = undefined;
        window.webkitAudioContext = undefined;
      }),
    async check(game) {
      await game.startMatch();
      const told = game.lines.filter((l) => /WebAudio|Sound/.test(l) && l.startsWith('warning:'));
      assert.equal(told.length, 1, `told once:\n${told.join('\n')}`);
    },
  },
  {
    name: 'sound that cannot start',
    prepare: (page) =>
      page.addInitScript(() => {
        const Real = window.AudioContext;
        window.AudioContext = class extends Real {
          resume() {
            return Promise.reject(new DOMException('blocked by the browser', 'NotAllowedError'));
          }
        };
      }),
    async check(game) {
      await game.startMatch();
      const told = () => game.lines.filter((l) => /Sound/.test(l) && l.startsWith('warning:'));
      for (let waited = 0; !told().length && waited < 5000; waited += 100) await sleep(100);
      // More touches, more refusals: still the one line.
      for (let i = 0; i < 3; i++) await game.tap({ x: 195, y: 300 + 40 * i });
      await sleep(500);
      assert.equal(told().length, 1, `told once, not at every touch:\n${told().join('\n')}`);
    },
  },
  {
    name: 'a window shrunk to one pixel',
    async check(game) {
      await game.toMenu();
      game.allow(/console (error|warning)/);
      const before1px = game.lines.length;
      await game.page.setViewportSize({ width: 1, height: 1 });
      await sleep(500);
      await game.page.setViewportSize({ width: 390, height: 844 });
      const before = await game.layout();
      const after = await game.waitFor('frames after the resize', (l) => l.frame > before.frame + 10, 5000);
      assert.equal(after.scene, 'Menu');
      const button = after.find('OneGameEasy');
      assert.ok(button && button.x >= 0 && button.x + button.width <= 390, 'the menu is laid out again');
      // A screen of a few pixels is one the world can lay out: nothing to warn of.
      const told = game.lines.slice(before1px).filter((l) => /^(warning|error): speed:/.test(l));
      assert.equal(told.length, 0, `the tiny window is laid out without a warning:\n${told.join('\n')}`);
    },
  },
];

export default async function ({ open }) {
  for (const situation of SITUATIONS) {
    const game = await open({ prepare: situation.prepare });
    try {
      await game.goto();
      await situation.check(game);
    } catch (e) {
      e.message = `${situation.name}: ${e.message}`;
      throw e;
    }
  }
}
