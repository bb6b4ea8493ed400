// Starts Debian's Chromium through playwright-core (which downloads no
// browser) and opens pages with the shape of a phone.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

// Thrown when no Chromium can start here: the browser tests are then skipped.
export class NoBrowser extends Error {}

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// SPEED_CHROMIUM names the browser; otherwise the first chromium on PATH.
export function findChromium() {
  if (process.env.SPEED_CHROMIUM) return process.env.SPEED_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export async function launchChromium() {
  let playwright;
  try {
    playwright = await import('playwright-core');
  } catch (e) {
    // The project's set-up installs it: its absence is a fault, not a skip.
    throw new Error(`playwright-core is not installed (npm ci in tests/web): ${e.message}`);
  }
  const executablePath = findChromium();
  if (!executablePath) throw new NoBrowser('no chromium on PATH (set SPEED_CHROMIUM to use another)');
  // This machine's network is closed: without these, Chromium keeps trying
  // to reach its update and sync services.
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium refuses to start as root inside its sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  try {
    return await playwright.chromium.launch({ executablePath, args, headless: true, timeout: 30000 });
  } catch (e) {
    throw new NoBrowser(`${executablePath} cannot start: ${e.message.split('\n')[0]}`);
  }
}
