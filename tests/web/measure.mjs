// The web page's figures in Debian's headless chromium (SwiftShader WebGL2) on a phone-shaped
// viewport: time from page load to the first frame, the frames' work time and their spacing while
// the first board's appear wave runs (from the first frame until the board stands still), and the
// sizes of what the page loads (raw and gzipped).
//   node tests/web/measure.mjs [--seconds S] [--screenshot FILE.png]
// S: how long to watch after the first frame (default 4: the wave is over by then).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pageDir, phone, startServer, launchBrowser, waitForGame } from './lib.mjs';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const seconds = Number(option('--seconds', '4'));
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
  // Where the board's corner node is, frame by frame, until it stands still: the appear wave.
  const start = Date.now();
  let last = '';
  let stillSince = -1;
  while (Date.now() - start < seconds * 1000) {
    const [now, at] = await page.evaluate(() => [JSON.stringify(Module.tarvexGame.node(0, 0)), performance.now()]);
    if (now !== last) stillSince = -1;
    else if (stillSince < 0) stillSince = at;
    last = now;
    await new Promise((r) => setTimeout(r, 50));
  }
  const figures = await page.evaluate(() => ({
    nowMs: performance.now(),
    firstFrameMs: Module.tarvexFigures.firstFrameMs,
    frameMs: Module.tarvexFigures.frameMs,
    frameStartMs: Module.tarvexFigures.frameStartMs,
    frameSplit: Module.tarvexFigures.frameSplit,
    domContentLoaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
  }));
  if (screenshot) await page.screenshot({ path: screenshot });
  // The first frame compiles shaders and fills caches: it is reported on its own. The frames of
  // the wave: from the second one until the board stood still.
  const waveEnd = stillSince > 0 ? stillSince : Infinity;
  const inWave = figures.frameStartMs.map((t, i) => i > 0 && t <= waveEnd);
  const work = figures.frameMs.filter((_, i) => inWave[i]);
  const splits = figures.frameSplit.filter((_, i) => inWave[i]);
  const gaps = figures.frameStartMs.map((t, i) => (i > 1 && inWave[i] ? t - figures.frameStartMs[i - 1] : NaN)).filter((g) => !Number.isNaN(g));
  console.log(`viewport: ${phone.width}x${phone.height} CSS pixels at density ${phone.deviceScaleFactor}`);
  console.log(`first frame: ${figures.firstFrameMs.toFixed(0)} ms after the page began loading (the page itself: ${figures.domContentLoaded.toFixed(0)} ms)`);
  const waveSeconds = ((Math.min(waveEnd, figures.frameStartMs[figures.frameStartMs.length - 1]) - figures.firstFrameMs) / 1000).toFixed(2);
  console.log(`appear wave: ${work.length} frames after the first, over ${waveSeconds} s${stillSince > 0 ? '' : ' (the board had not stood still yet)'}`);
  console.log(`slowest frames of the wave (index: ms): ${work.map((ms, i) => [i + 1, ms]).sort((a, b) => b[1] - a[1]).slice(0, 3).map(([i, ms]) => `${i}: ${ms.toFixed(1)}`).join(", ")}`);
  // Where the work of the first frame and of the slowest frames of the wave went.
  const split = (s) => `advance ${s.advance.toFixed(1)} (sound ${s.sound.toFixed(1)}: effect ${s.effect.toFixed(1)}, music ${s.music.toFixed(1)}), draw ${s.draw.toFixed(1)} (${s.textsMade} texts made), writes ${s.writes.toFixed(1)}, storage sync ${s.sync.toFixed(1)}`;
  console.log(`  first frame's work ${figures.frameMs[0].toFixed(1)} ms: ${split(figures.frameSplit[0])}`);
  for (const [i, ms] of work.map((ms, i) => [i, ms]).sort((a, b) => b[1] - a[1]).slice(0, 3)) {
    console.log(`  frame ${i + 1}, ${ms.toFixed(1)} ms: ${split(splits[i])}`);
  }
  console.log(`frame work in the wave: median ${percentile(work, 50).toFixed(2)} ms, p99 ${percentile(work, 99).toFixed(2)} ms, max ${Math.max(...work).toFixed(2)} ms`);
  console.log(`frame spacing in the wave: median ${percentile(gaps, 50).toFixed(2)} ms, p99 ${percentile(gaps, 99).toFixed(2)} ms (the browser's animation frames)`);
  for (const name of ['index.wasm', 'index.js', 'index.data', 'index.html']) {
    const bytes = readFileSync(join(pageDir, name));
    console.log(`${name}: ${kb(bytes.length)}, gzipped ${kb(gzipSync(bytes, { level: 9 }).length)}`);
  }
} finally {
  await browser.close();
  server.close();
}
