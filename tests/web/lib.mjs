// Shared by the browser tests and the measurement: the page's server and Debian's chromium.
import { spawn, execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.TARVEX_WEB_DIR || join(top, 'build/web/page');

// The phone the page is tried on: 390 x 844 CSS pixels at density 3, with touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Starts scripts/web-serve.mjs on a free port; resolves to { url, close }.
export function startServer() {
  return new Promise((resolvePromise, reject) => {
    const child = spawn(process.execPath, [join(top, 'scripts/web-serve.mjs'), '--dir', pageDir, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = output.match(/Serving Tarvex on (http:\/\/\S+)/);
      if (found) resolvePromise({ url: found[1], close: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the page's server stopped (${code})`)));
  });
}

function chromiumPath() {
  if (process.env.TARVEX_CHROMIUM) return process.env.TARVEX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('No chromium on PATH (Debian: apt-get install chromium)');
}

// Debian's chromium, headless, WebGL2 through SwiftShader; a fresh profile each time.
export function launchBrowser() {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--no-first-run',
    '--disable-sync',
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

// Waits until the page has drawn `frames` frames and its first start's files are stored.
export async function waitForGame(page, frames = 30) {
  await page.waitForFunction(
    (count) =>
      window.Module && Module.tarvexFigures && Module.tarvexFigures.frameMs.length >= count &&
      Module.tarvexStorage && Module.tarvexStorage.syncs >= 1,
    { timeout: 60000 },
    frames,
  );
}

// Waits until everything written so far is stored in IndexedDB.
export async function waitForStorage(page) {
  await page.waitForFunction(
    () => {
      const s = Module.tarvexStorage;
      return s && !s.dirty && !s.syncing;
    },
    { timeout: 30000 },
  );
}
