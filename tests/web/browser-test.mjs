// The game's page in Debian's headless chromium: only the page's files are served; it starts
// without console errors; the canvas draws the board (also after a lost GL context); a touch swipe
// on a node does what a mouse drag does (the same moves, logged alike); level 0 is played to its
// win with touch swipes (the level tool's solution) and the game goes on to level 1; the sound
// resumes when the first touch ends; a move and a settings switch are back after a reload; Escape
// ends the game. Exit code 0 when every check passes.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { phone, top, startServer, launchBrowser, waitForGame, waitForStorage } from './lib.mjs';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The fewest swipes of each level, as the level tool gives them (built for wasm beside the page).
function solutions() {
  const tool = process.env.TARVEX_LEVEL_TOOL || join(top, 'build/web/tools/tarvex-levels.js');
  const pack = join(top, 'assets/levels/BeginnerLevels.yaml');
  const command = tool.endsWith('.js') ? [process.execPath, ['--no-experimental-fetch', tool, 'solve', pack]] : [tool, ['solve', pack]];
  const text = execFileSync(command[0], command[1], { encoding: 'utf8' });
  const levels = [];
  let swipes = null;
  const lines = text.split('\n');
  for (let i = 0; i < lines.length; i += 1) {
    if (/^level \d+ /.test(lines[i])) levels.push((swipes = []));
    if (/^\s+- parent:/.test(lines[i]) && swipes) {
      const x = Number(lines[i + 1].trim().replace(/^- /, ''));
      const y = Number(lines[i + 2].trim().replace(/^- /, ''));
      const direction = lines[i + 3].trim().replace(/^direction: /, '');
      swipes.push({ x, y, direction });
    }
  }
  return levels;
}

// A swipe travels this far on the page, in CSS pixels (a finger's short flick on a phone).
const travel = 45;
const towards = { Up: [0, -1], Down: [0, 1], Left: [-1, 0], Right: [1, 0] };

// A quick stroke: a swipe must end within a second of frame time, and a loaded machine draws
// slowly, so the events of a stroke are sent all at once (the browser keeps their order).
function strokePoints(from, to, steps) {
  return Array.from({ length: steps + 1 }, (_, i) => [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
}

async function touchStroke(client, fingers, from, to, steps = 4) {
  const points = strokePoints(from, to, steps).map(([x, y]) => fingers.map(([dx, dy], id) => ({ x: x + dx, y: y + dy, id })));
  await Promise.all([
    client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points[0] }),
    ...points.slice(1).map((touchPoints) => client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints })),
    client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }),
  ]);
}

const touchSwipe = (client, from, to) => touchStroke(client, [[0, 0]], from, to);

async function mouseStroke(client, from, to, steps = 4) {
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

async function tap(client, [x, y]) {
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The game's own record of a swipe that moved an arc: "Pull" or "Push" (after the log's prefix).
function moveLines(messages) {
  return messages.map((m) => (m.match(/\] (Pull|Push)$/) || [null, null])[1]).filter((m) => m !== null);
}

async function until(condition, timeout = 20000) {
  const end = Date.now() + timeout;
  while (!(await condition()) && Date.now() < end) await sleep(50);
  return condition();
}

// A page of the game in a browser context of its own (its own IndexedDB), with its console kept.
async function openGame(context, url) {
  const page = await context.newPage();
  await page.setViewport(phone);
  const game = { page, errors: [], messages: [] };
  page.on('console', (message) => {
    if (message.type() === 'error') game.errors.push(message.text());
    game.messages.push(message.text());
  });
  page.on('pageerror', (error) => game.errors.push(error.message));
  await page.goto(url);
  await waitForGame(page);
  game.client = await page.target().createCDPSession();
  await settle(game);
  return game;
}

// Waits until the played board stands still (its appear wave is over).
async function settle(game) {
  let last = null;
  await until(async () => {
    const now = JSON.stringify(await game.page.evaluate(() => Module.tarvexGame.node(0, 0)));
    const still = now === last && !now.includes('null');
    last = now;
    if (!still) await sleep(300);
    return still;
  }, 30000);
}

const nodeAt = (game, x, y) => game.page.evaluate((gx, gy) => Module.tarvexGame.node(gx, gy), x, y);
const level = (game) => game.page.evaluate(() => Module.tarvexGame.level());

// Plays swipes on the board, waiting after each for the game's record of it; `stroke` is the
// touch or the mouse.
async function playSwipes(game, swipes, stroke) {
  for (const swipe of swipes) {
    const from = await nodeAt(game, swipe.x, swipe.y);
    const [dx, dy] = towards[swipe.direction];
    const before = moveLines(game.messages).length;
    await stroke(game.client, from, [from[0] + dx * travel, from[1] + dy * travel]);
    await until(async () => moveLines(game.messages).length > before, 10000);
    // The arc's slide ends before the next swipe.
    await sleep(700);
  }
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
    const rect = canvas.getBoundingClientRect();
    const scale = canvas.width / rect.width;
    return cssPoints.map(([x, y]) => Array.from(context.getImageData(Math.round((x - rect.left) * scale), Math.round((y - rect.top) * scale), 1, 1).data));
  }, points);
}

const difference = (a, b) => Math.max(...[0, 1, 2].map((i) => Math.abs(a[i] - b[i])));

const stores = (page) => page.evaluate(() => {
  const read = (path) => { try { return FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return ''; } };
  return { preferences: read('/tarvex/Preferences.txt'), pack: read('/tarvex/SavedLevels.yaml'), analytics: read('/tarvex/analytics.jsonl') };
});

const levels = solutions();
check(levels.length > 1 && levels[0].length > 0, `the level tool solves the built-in pack (${levels.length} levels; level 0: ${JSON.stringify(levels[0])})`);

const server = await startServer();
const browser = await launchBrowser();
const games = [];
try {
  // 0. The server gives the page's files and nothing else of the build.
  const served = await Promise.all(['index.wasm', 'CMakeCache.txt', '../CMakeCache.txt', 'CMakeFiles/', 'libweb.a'].map(
    async (name) => {
      const response = await fetch(server.url + name);
      return [name, response.status, response.headers.get('content-type')];
    }));
  check(served[0][1] === 200 && served[0][2] === 'application/wasm', `the wasm is served as application/wasm (${served[0]})`);
  check(served.slice(1).every(([, status]) => status === 404), `nothing else of the build is served (${served.slice(1).map(([n, st]) => `${n} ${st}`).join(', ')})`);

  // 1. A first start: no errors, the built-in pack copied and stored, level 0 played.
  const touch = await openGame(browser.defaultBrowserContext(), `${server.url}?preserve-drawing&ad-game-id=1234567`);
  games.push(touch);
  const { page, client } = touch;
  check(touch.errors.length === 0, `the page starts without console errors${touch.errors.length ? ': ' + touch.errors.join(' | ') : ''}`);
  const firstFiles = await page.evaluate(() => FS.readdir('/tarvex'));
  check(firstFiles.includes('SavedLevels.yaml'), `the first start writes the saved pack (${firstFiles.join(', ')})`);
  check((await level(touch)) === 0, 'a first start plays level 0');

  // 2. The canvas draws the board: a node stands out from the background in the corner.
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === phone.width * 3 && size[1] === phone.height * 3, `the canvas draws at the screen's density (${size})`);
  const nodeAndCorner = async () => pixelsAt(page, [await nodeAt(touch, 0, 0), [phone.width / 2, phone.height - 3]]);
  const [node, corner] = await nodeAndCorner();
  check(difference(node, corner) > 40, `a node of the board stands out from the background (${node.slice(0, 3)} on ${corner.slice(0, 3)})`);

  // A GL context the browser takes away and gives back: the game draws the board again.
  await page.evaluate(async () => {
    const lose = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    lose.loseContext();
    await new Promise((r) => setTimeout(r, 300));
    lose.restoreContext();
  });
  await page.waitForFunction((count) => Module.tarvexFigures.frameMs.length > count + 20, { timeout: 30000 },
    await page.evaluate(() => Module.tarvexFigures.frameMs.length));
  await tap(client, [phone.width / 2, phone.height - 20]); // a touch: the frame is drawn anew
  await sleep(500);
  const [nodeAgain, cornerAgain] = await nodeAndCorner();
  check(difference(nodeAgain, cornerAgain) > 40 && difference(cornerAgain, corner) <= 12,
    `after a lost GL context is given back the board is drawn again (${nodeAgain.slice(0, 3)}; ${cornerAgain.slice(0, 3)})`);

  // 3. Sound: a suspended audio context (as a phone keeps it until the user's gesture) stays so
  // while a finger is down and runs once it lifts.
  const audioState = () => page.evaluate(() => AL.currentCtx.audioCtx.state);
  await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: phone.width / 2, y: phone.height - 20 }] });
  await sleep(200);
  const whileDown = await audioState();
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await until(async () => (await audioState()) === 'running', 5000);
  const afterTouch = await audioState();
  check(whileDown === 'suspended' && afterTouch === 'running', `the sound runs once the touch ends (${whileDown}, then ${afterTouch})`);
  const sources = await page.evaluate(() => Object.keys(AL.currentCtx.sources).length);
  check(sources > 0, `the game plays through its sound sources (${sources})`);

  // 4. Level 0 to its win with touch swipes, and on to level 1.
  await playSwipes(touch, levels[0], touchSwipe);
  const touchMoves = moveLines(touch.messages);
  check(touchMoves.length === levels[0].length, `each touch swipe of the solution moves an arc (${touchMoves.join(', ')})`);
  const next = await until(async () => (await level(touch)) === 1, 30000);
  check(next, `the win of level 0 goes on to level 1 (level ${await level(touch)})`);

  // 5. The same swipes with the mouse on a game of its own do the same.
  const mouseContext = await browser.createBrowserContext();
  const mouse = await openGame(mouseContext, `${server.url}`);
  games.push(mouse);
  await playSwipes(mouse, levels[0], mouseStroke);
  const mouseMoves = moveLines(mouse.messages);
  check(mouseMoves.join(',') === touchMoves.join(','), `a mouse drag does what a touch swipe does (mouse: ${mouseMoves.join(', ')}; touch: ${touchMoves.join(', ')})`);
  check(await until(async () => (await level(mouse)) === 1, 30000), 'the mouse\'s win goes on to level 1 too');
  await waitForStorage(mouse.page);
  await waitForStorage(page);
  const movesOf = (pack) => (pack.match(/^\s*(moves|movesBestScore|winCount): .*$/gm) || []).map((l) => l.trim()).join(' ');
  const touchPack = (await stores(page)).pack;
  const mousePack = (await stores(mouse.page)).pack;
  check(movesOf(touchPack) !== '' && movesOf(touchPack) === movesOf(mousePack), `the touch's and the mouse's saved moves agree (${movesOf(touchPack)})`);
  await mouseContext.close();

  // 6. A move on level 1 and a settings switch are back after a reload.
  await settle(touch);
  const beforeMove = await stores(page);
  const onLevel1 = levels[1].slice(0, 2); // a pull and the push that follows it
  await playSwipes(touch, onLevel1, touchSwipe);
  await waitForStorage(page);
  check((await stores(page)).pack !== beforeMove.pack, 'the move on level 1 is in the saved pack');
  const button = (type) => page.evaluate((t) => Module.tarvexGame.button(t), type);
  const before = await stores(page);
  // The menu offers the level list for a video; once it is watched the menu opens the list, and
  // its back face the settings panel, whose music switch is then tapped.
  await tap(client, await button(0));
  await sleep(1500);
  await tap(client, await button(5));
  await until(async () => touch.messages.some((m) => m.includes('finished')), 15000);
  await sleep(1000);
  await tap(client, await button(0));
  await sleep(2000);
  await tap(client, await button(2));
  await sleep(1500);
  await tap(client, await button(3));
  await until(async () => (await stores(page)).preferences !== before.preferences, 5000);
  await waitForStorage(page);
  const played = await stores(page);
  check(played.preferences !== before.preferences, `the music switch changes the preferences (${before.preferences.trim()} -> ${played.preferences.trim()})`);
  touch.messages.length = 0;
  await page.reload();
  await waitForGame(page, 10);
  const kept = await stores(page);
  check(played.pack.length > 0 && kept.pack === played.pack,
    `the saved pack is back after a reload (${(kept.pack.match(/^currentLevel: .*$/m) || ['no currentLevel'])[0]})`);
  check(kept.preferences === played.preferences, `the preferences are back after a reload (${kept.preferences.trim()})`);
  check((await level(touch)) === 1, `the reloaded game plays level 1 (level ${await level(touch)})`);
  const events = kept.analytics.split('\n').filter((line) => line !== '');
  check(kept.analytics === played.analytics && events.length === 1 && events[0].includes('"event":"tarvex.level.complete"') && events[0].includes('"level.name":"First Pull"'),
    `the analytics' line of the win is kept whole across a reload (${events.join(' | ')})`);

  // 7. Escape is the back key: the game ends, the page says so and draws no more frames.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('ended'), { timeout: 10000 }).catch(() => {});
  const ended = await page.evaluate(() => [document.getElementById('status').textContent, Module.tarvexFigures.frameMs.length]);
  await sleep(300);
  const framesLater = await page.evaluate(() => Module.tarvexFigures.frameMs.length);
  check(ended[0].includes('ended') && framesLater === ended[1], `Escape ends the game ("${ended[0]}", ${framesLater - ended[1]} frames after)`);

  const errors = games.flatMap((g) => g.errors);
  check(errors.length === 0, `no console errors through the run${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
if (failures > 0) console.log(`The pages' logs:\n${games.map((g) => g.messages.join('\n')).join('\n---\n')}`);
console.log(failures === 0 ? 'All browser checks passed' : `${failures} browser checks FAILED`);
process.exit(failures === 0 ? 0 : 1);
