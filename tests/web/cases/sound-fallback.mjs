// Every sound of the site has its MP3 fallback, and the browser decodes both
// encodings to the same number of samples: a loop that came out longer
// (encoder delay or padding left in) would stutter at every turn.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';

function soundFiles(dir) {
  const files = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const file = join(dir, entry.name);
    if (entry.isDirectory()) files.push(...soundFiles(file));
    else if (/\.(ogg|wav|mp3)$/.test(entry.name)) files.push(file);
  }
  return files;
}

export default async function ({ open, server }) {
  const site = server.folder;
  const files = soundFiles(join(site, 'assets')).map((f) => relative(site, f));
  const base = (f) => f.replace(/\.\w+$/, '');
  // The encoding the game plays first: Ogg where the build makes it.
  const primaries = new Map();
  for (const f of files.filter((f) => !f.endsWith('.mp3')))
    if (!primaries.has(base(f)) || f.endsWith('.ogg')) primaries.set(base(f), f);
  assert.ok(primaries.size >= 15, `the site has its sounds (${primaries.size})`);
  const missing = [...primaries.keys()].filter((b) => !files.includes(`${b}.mp3`));
  assert.deepEqual(missing, [], 'sounds without an MP3 fallback');

  // Decoded on a page of the site's own (the folder listing) with no icon
  // of its own to ask for.
  const game = await open({ prepare: (page) => page.route('**/favicon.ico', (r) => r.fulfill({ status: 204 })) });
  await game.page.goto(`${server.origin}/assets/`);
  const lengths = await game.page.evaluate(async (pairs) => {
    const decode = async (file) => {
      const bytes = await (await fetch(`/${encodeURI(file)}`)).arrayBuffer();
      const audio = await new OfflineAudioContext(2, 44100, 44100).decodeAudioData(bytes);
      return audio.length;
    };
    const out = [];
    for (const [primary, fallback] of pairs) out.push([primary, await decode(primary), await decode(fallback)]);
    return out;
  }, [...primaries].map(([b, f]) => [f, `${b}.mp3`]));
  for (const [file, primary, fallback] of lengths) {
    assert.ok(primary > 0, `${file} decodes`);
    assert.equal(fallback, primary, `${file}: the MP3 decodes to ${fallback} samples, not ${primary}`);
  }
}
