// The web page's figures in Debian's headless chromium (SwiftShader WebGL2) on a phone-shaped
// viewport: time from page load to the first frame, the frames' work time and their spacing while
// the scene animates, and the sizes of what the page loads (raw and gzipped).
//   node tests/web/measure.mjs [--seconds S] [--screenshot FILE.png]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pageDir, phone, startServer, launchBrowser, waitForGame } from './lib.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const seconds = Number(option('--seconds', '5'));
const screenshot = option('--screenshot', '');

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(server.url);
  await waitForGame(page, 2);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const figures = await page.evaluate(() => ({
    firstFrameMs: Module.tarvexFigures.firstFrameMs,
    frameMs: Module.tarvexFigures.frameMs,
    frameStartMs: Module.tarvexFigures.frameStartMs,
    domContentLoaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
  }));
  if (screenshot) await page.screenshot({ path: screenshot });
  // The first frame compiles shaders and fills caches: it is reported on its own.
  const work = figures.frameMs.slice(1);
  const gaps = figures.frameStartMs.slice(1).map((t, i) => t - figures.frameStartMs[i]).slice(1);
  console.log(`viewport: ${phone.width}x${phone.height} CSS pixels at density ${phone.deviceScaleFactor}`);
  console.log(`first frame: ${figures.firstFrameMs.toFixed(0)} ms after the page began loading (the page itself: ${figures.domContentLoaded.toFixed(0)} ms)`);
  console.log(`frames measured: ${work.length} over ${seconds} s (after the first)`);
  console.log(`frame work: median ${percentile(work, 50).toFixed(2)} ms, p99 ${percentile(work, 99).toFixed(2)} ms, max ${Math.max(...work).toFixed(2)} ms`);
  console.log(`frame spacing: median ${percentile(gaps, 50).toFixed(2)} ms, p99 ${percentile(gaps, 99).toFixed(2)} ms (the browser's animation frames)`);
  for (const name of ['index.wasm', 'index.js', 'index.data', 'index.html']) {
    const bytes = readFileSync(join(pageDir, name));
    console.log(`${name}: ${kb(bytes.length)}, gzipped ${kb(gzipSync(bytes, { level: 9 }).length)}`);
  }
} finally {
  await browser.close();
  server.close();
}
