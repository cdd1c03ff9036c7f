// The web page in Debian's headless chromium: only the page's files are served, it starts without
// console errors, the canvas draws the scene (also after a lost GL context), a touch swipe does what a mouse drag does (and two
// fingers are two pointers), the sound resumes on the user's gesture, what the player did is back
// after a reload, and Escape ends the game. Exit code 0 when every check passes.
import { phone, startServer, launchBrowser, waitForGame, waitForStorage } from './lib.mjs';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

// The demo scene's layout (src/app/DemoScene.h): camera half-height 8 world units, centred.
const cameraSize = 8;
const islandNodes = [[-2, -2], [2, -2], [-2, 2], [2, 2]];
const background = [0.11, 0.13, 0.22].map((c) => Math.round(c * 255));

function cssOf([x, y]) {
  const perUnit = phone.height / (2 * cameraSize);
  return [phone.width / 2 + x * perUnit, phone.height / 2 - y * perUnit];
}

// Pixels of the shown canvas at CSS positions (the page keeps its frame readable).
async function pixelsAt(page, points) {
  return page.evaluate((cssPoints) => {
    const canvas = Module.canvas;
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d', { willReadFrequently: true });
    context.drawImage(canvas, 0, 0);
    const scale = canvas.width / canvas.getBoundingClientRect().width;
    return cssPoints.map(([x, y]) => Array.from(context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data));
  }, points);
}

// The demo logs each swipe as "Swipe <Direction> from (x, y) to (x, y)" (after the log's prefix).
function swipeMessages(messages) {
  return messages.map((m) => (m.match(/\bSwipe \w+ from .*$/) || [null])[0]).filter((m) => m !== null);
}

async function waitForMessage(messages, count, timeout = 20000) {
  const end = Date.now() + timeout;
  while (swipeMessages(messages).length < count && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
}

// A quick stroke: a swipe must end within a second of frame time, and a loaded machine draws
// slowly, so the events of a stroke are sent all at once (the browser keeps their order).
function strokePoints(from, to, steps) {
  return Array.from({ length: steps + 1 }, (_, i) => [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
}

async function touchSwipe(client, fingers, from, to, steps = 4) {
  const points = strokePoints(from, to, steps).map(([x, y]) => fingers.map(([dx, dy], id) => ({ x: x + dx, y: y + dy, id })));
  await Promise.all([
    client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points[0] }),
    ...points.slice(1).map((touchPoints) => client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints })),
    client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  ]);
}

async function mouseDrag(client, from, to, steps = 4) {
  const points = strokePoints(from, to, steps);
  const last = points[points.length - 1];
  const mouse = (type, [x, y], buttons) => client.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons, clickCount: 1 });
  await Promise.all([
    mouse('mouseMoved', points[0], 0),
    mouse('mousePressed', points[0], 1),
    ...points.slice(1).map((point) => mouse('mouseMoved', point, 1)),
    mouse('mouseReleased', last, 0),
  ]);
}

const server = await startServer();
const browser = await launchBrowser();
let messagesSeen = [];
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const errors = [];
  const messages = [];
  messagesSeen = messages;
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    messages.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));

  // 0. The server gives the page's files and nothing else of the build.
  const served = await Promise.all(['index.wasm', 'CMakeCache.txt', '../CMakeCache.txt', 'CMakeFiles/', 'libweb.a'].map(
    async (name) => {
      const response = await fetch(server.url + name);
      return [name, response.status, response.headers.get('content-type')];
    }));
  check(served[0][1] === 200 && served[0][2] === 'application/wasm', `the wasm is served as application/wasm (${served[0]})`);
  check(served.slice(1).every(([, status]) => status === 404), `nothing else of the build is served (${served.slice(1).map(([n, st]) => `${n} ${st}`).join(', ')})`);

  // 1. A first start: no errors, the built-in pack copied and stored.
  await page.goto(`${server.url}?preserve-drawing`);
  await waitForGame(page);
  check(errors.length === 0, `the page starts without console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  const firstFiles = await page.evaluate(() => FS.readdir('/tarvex'));
  check(firstFiles.includes('SavedLevels.yaml'), `the first start writes the saved pack (${firstFiles.join(', ')})`);

  // 2. The canvas shows the scene: the background in the corners, orange nodes at their places.
  const corners = await pixelsAt(page, [[2, 2], [phone.width - 3, 2], [2, phone.height - 3], [phone.width - 3, phone.height - 3]]);
  for (const p of corners) {
    check(p.slice(0, 3).every((c, i) => Math.abs(c - background[i]) <= 4), `background in a corner (${p.slice(0, 3)})`);
  }
  const nodes = await pixelsAt(page, islandNodes.map(cssOf));
  for (const p of nodes) {
    check(p[0] > 150 && p[0] > p[1] + 40 && p[1] > p[2] + 20, `an orange node at its grid point (${p.slice(0, 3)})`);
  }
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === phone.width * 3 && size[1] === phone.height * 3, `the canvas draws at the screen's density (${size})`);

  // A GL context the browser takes away and gives back: the game draws the scene again.
  await page.evaluate(async () => {
    const lose = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    lose.loseContext();
    await new Promise((r) => setTimeout(r, 300));
    lose.restoreContext();
  });
  await page.waitForFunction((count) => Module.tarvexFigures.frameMs.length > count + 20, { timeout: 30000 },
    await page.evaluate(() => Module.tarvexFigures.frameMs.length));
  const restored = await pixelsAt(page, [cssOf(islandNodes[0]), [2, 2]]);
  check(restored[0][0] > 150 && restored[0][0] > restored[0][1] + 40 && restored[1].slice(0, 3).every((c, i) => Math.abs(c - background[i]) <= 4),
    `after a lost GL context is given back the scene is drawn again (${restored[0].slice(0, 3)}; ${restored[1].slice(0, 3)})`);

  // 3. A touch swipe and a mouse drag along the same path are the same swipe.
  const client = await page.target().createCDPSession();
  const from = [phone.width * 0.3, phone.height * 0.5];
  const right = [phone.width * 0.8, phone.height * 0.5];
  await touchSwipe(client, [[0, 0]], from, right);
  await waitForMessage(messages, 1);
  await mouseDrag(client, from, right);
  await waitForMessage(messages, 2);
  const swipes = swipeMessages(messages);
  check(swipes.length === 2, `one swipe each from the touch and the mouse (${swipes.join(' | ')})`);
  check(swipes.length === 2 && swipes[0] === swipes[1] && swipes[0].startsWith('Swipe Right'),
    'the touch swipe and the mouse drag report the same swipe, to the right');
  const up = [phone.width * 0.3, phone.height * 0.2];
  await touchSwipe(client, [[0, 0]], from, up);
  await waitForMessage(messages, 3);
  check((swipeMessages(messages)[2] || '').startsWith('Swipe Up'), `a touch swipe upwards is one upwards (${swipeMessages(messages)[2]})`);
  // Two fingers are two pointers: the demo's one-finger swipe does not take a two-finger stroke.
  await touchSwipe(client, [[0, 0], [0, 80]], from, right);
  await new Promise((r) => setTimeout(r, 500));
  check(swipeMessages(messages).length === 3, 'a stroke of two fingers is no one-finger swipe');

  // 4. Sound: a suspended audio context (as a phone keeps it until the user's gesture) stays so
  // while a finger is down and resumes when it lifts; a key press resumes it too.
  const audioState = () => page.evaluate(() => AL.currentCtx.audioCtx.state);
  const suspend = () => page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  await suspend();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 20, y: 20 }] });
  await new Promise((r) => setTimeout(r, 200));
  const whileDown = await audioState();
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', { timeout: 5000 }).catch(() => {});
  const afterTouch = await audioState();
  check(whileDown === 'suspended' && afterTouch === 'running', `the sound resumes when the touch ends (${whileDown}, then ${afterTouch})`);
  await suspend();
  await page.keyboard.press('Space');
  await page.waitForFunction(() => AL.currentCtx.audioCtx.state === 'running', { timeout: 5000 }).catch(() => {});
  check((await audioState()) === 'running', 'the sound resumes on a key press');
  const sources = await page.evaluate(() => Object.keys(AL.currentCtx.sources).length);
  check(sources > 0, `the page has its sound sources (${sources})`);

  // 5. What was played is back after a reload: the preferences and the saved pack, as the scene
  // left them, come back from the browser's storage (the demo's three swipes are in both).
  const stores = () => page.evaluate(() => {
    const read = (path) => { try { return FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return ''; } };
    return { preferences: read('/tarvex/Preferences.txt'), pack: read('/tarvex/SavedLevels.yaml') };
  });
  await waitForStorage(page);
  const played = await stores();
  await page.reload();
  await waitForGame(page, 10);
  const kept = await stores();
  check(played.pack.length > 0 && kept.pack === played.pack,
    `the saved pack is back after a reload (${(kept.pack.match(/^currentLevel: .*$/m) || ['no currentLevel'])[0]})`);
  check(kept.preferences === played.preferences, `the preferences are back after a reload (${kept.preferences.trim()})`);
  // 6. Escape is the back key: the game ends, the page says so and draws no more frames.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('ended'), { timeout: 10000 }).catch(() => {});
  const ended = await page.evaluate(() => [document.getElementById('status').textContent, Module.tarvexFigures.frameMs.length]);
  await new Promise((r) => setTimeout(r, 300));
  const framesLater = await page.evaluate(() => Module.tarvexFigures.frameMs.length);
  check(ended[0].includes('ended') && framesLater === ended[1], `Escape ends the game ("${ended[0]}", ${framesLater - ended[1]} frames after)`);

  check(errors.length === 0, `no console errors through the run${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures > 0) console.log(`The page's log:\n${messagesSeen.join('\n')}`);
console.log(failures === 0 ? 'All browser checks passed' : `${failures} browser checks FAILED`);
process.exit(failures === 0 ? 0 : 1);
