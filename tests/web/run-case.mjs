#!/usr/bin/env node
// Runs one browser test of the web build: serves the site on 127.0.0.1,
// starts Chromium, runs tests/web/cases/<name>.mjs against phone-shaped
// pages, and stops everything at the end.
//
//   node run-case.mjs --site build-web/site [--shots DIR] NAME
//
// Exit status: 0 passed, 1 failed, 77 skipped (no Chromium can start here).
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launchChromium, NoBrowser } from './lib/Chromium.mjs';
import { GamePage } from './lib/GamePage.mjs';
import { SiteServer } from './lib/SiteServer.mjs';

const SKIPPED = 77;
const here = fileURLToPath(new URL('.', import.meta.url));

function parseArguments(argv) {
  const options = { site: null, shots: null, name: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--site') options.site = argv[++i];
    else if (argv[i] === '--shots') options.shots = argv[++i];
    else options.name = argv[i];
  }
  if (!options.site || !options.name) {
    console.error('usage: run-case.mjs --site FOLDER [--shots FOLDER] NAME');
    process.exit(2);
  }
  return options;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const testCase = await import(pathToFileURL(join(here, 'cases', `${options.name}.mjs`)).href);
  const shots = options.shots ? join(options.shots, options.name) : null;

  const server = new SiteServer(options.site);
  let browser = null;
  const pages = [];
  try {
    await server.start();
    try {
      browser = await launchChromium();
    } catch (e) {
      if (e instanceof NoBrowser) {
        console.log(`SKIPPED: the browser tests need Chromium, and it cannot start here: ${e.message}`);
        return SKIPPED;
      }
      throw e;
    }
    const open = async (openOptions = {}) => {
      const game = await GamePage.open(browser, server.origin, { shots, ...openOptions });
      pages.push(game);
      return game;
    };
    const started = Date.now();
    try {
      await testCase.default({ open, server });
      // Whatever a case checks, the game must not have complained on the way.
      for (const game of pages) {
        const unexpected = game.unexpectedProblems();
        if (unexpected.length) throw new Error(`the page reported problems:\n  ${unexpected.join('\n  ')}`);
      }
    } catch (e) {
      for (const game of pages) {
        await game.screenshot('failure').catch(() => {});
        console.error(`--- the page's last console lines:\n${game.lines.slice(-40).join('\n')}`);
      }
      const failed = server.failedRequests();
      if (failed.length) console.error(`--- failed requests:\n${failed.join('\n')}`);
      throw e;
    }
    console.log(`passed: ${options.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    return 0;
  } finally {
    for (const game of pages) await game.close().catch(() => {});
    if (browser) await browser.close().catch(() => {});
    await server.stop();
  }
}

main().then(
  (status) => process.exit(status),
  (error) => {
    console.error(`FAILED: ${error.stack ?? error}`);
    process.exit(1);
  },
);
