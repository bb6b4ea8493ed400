#!/usr/bin/env node
// The same seeded matches played by the native program and by the
// WebAssembly build under Node's WASI must end the same: outcome, plays and
// game time, figure for figure.
//
//   node same-match.mjs --native build-test/speed --wasm build-web/speed_sim.wasm
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const runner = fileURLToPath(new URL('./run-wasi.mjs', import.meta.url));

// Every kind of opponent and both modes, with handicaps and reaction times
// that change how the reference player plays.
const MATCHES = [
  ['--difficulty', 'EASY', '--level', '0', '--matches', '2', '--seed', '5'],
  ['--difficulty', 'NORMAL', '--level', '2', '--matches', '3', '--seed', '20261224', '--handicap', '1'],
  ['--difficulty', 'HARD', '--level', '3', '--matches', '2', '--seed', '77', '--reaction', '10'],
  ['--difficulty', 'VERY_HARD', '--level', '4', '--matches', '2', '--seed', '999999', '--handicap', '0'],
  ['--difficulty', 'RANDOM', '--matches', '2', '--seed', '31337'],
  ['--versus', '--matches', '2', '--seed', '4242'],
];
// Figures of the machine, not of the game.
const WALL_CLOCK = ['wall_seconds', 'game_seconds_per_wall_second'];

function option(name) {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : null;
}

function sim(command, args) {
  const run = spawnSync(command[0], [...command.slice(1), ...args], { encoding: 'utf8', timeout: 60000 });
  const what = `${command.join(' ')} ${args.join(' ')}`;
  assert.equal(run.status, 0, `${what} failed (${run.error ?? run.status}):\n${run.stderr}`);
  let figures;
  try {
    figures = JSON.parse(run.stdout);
  } catch {
    assert.fail(`${what} printed no JSON:\n${run.stdout}`);
  }
  for (const key of WALL_CLOCK) delete figures[key];
  return figures;
}

const native = option('--native');
const wasm = option('--wasm');
if (!native || !wasm) {
  console.error('usage: same-match.mjs --native PROGRAM --wasm MODULE');
  process.exit(2);
}
for (const file of [native, wasm]) if (!existsSync(file)) assert.fail(`${file} is not built`);

for (const args of MATCHES) {
  const here = sim([native, 'sim'], args);
  const there = sim([process.execPath, runner, wasm], args);
  assert.equal(here.matches, here.wins + here.losses + here.draws + here.unfinished);
  assert.deepEqual(there, here, `the WebAssembly build played ${args.join(' ')} differently`);
  console.log(
    `same: ${args.join(' ')}: ${here.wins}-${here.losses}-${here.draws}, ` +
      `plays ${JSON.stringify(here.plays)}, ${here.mean_frames} frames`,
  );
}
