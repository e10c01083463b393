// The browser build played in headless Chromium as a phone player would: the
// page loads, taps go through the start-up and the menu, a switch is flipped in
// the settings, PLAY opens the level and a shot is dragged with touch events;
// the settings store must come back whole after a reload and in a new tab, and a
// damaged store must be set aside. Text is typed by touch alone (through the page's
// hidden text box, as a phone keyboard types), the page is installable and plays
// offline once visited, and the loading bar counts every download. Screenshots go
// to the output folder.
//
//   node web/browser-test.mjs [PAGE_DIR [OUT_DIR]]    (defaults: build/web build/web-test)
//
// Chromium is the one on PATH (chromium, chromium-browser, google-chrome) or $CHROMIUM.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const pageDir = resolve(process.argv[2] || join(root, 'build/web'));
const outDir = resolve(process.argv[3] || join(root, 'build/web-test'));
const storePath = '/libsdl/Discfall/Discfall/settings.db';
const phone = { width: 390, height: 844 };  // CSS pixels of a common phone, portrait
const ratio = 3;  // its device pixels per CSS pixel

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok - ${what}`);
  } else {
    failed += 1;
    console.log(`not ok - ${what}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH; set CHROMIUM');
}

// A point of the game's 1080x1920 reference canvas (origin at its centre, y up)
// in page pixels: the game keeps a 9:16 play area centred in the window.
function onScreen(x, y, view = phone) {
  const width = Math.min(view.width, (view.height * 9) / 16);
  const height = (width * 16) / 9;
  const scale = height / 1920;
  return { x: view.width / 2 + x * scale, y: (view.height - height) / 2 + (960 - y) * scale };
}
const PLAY = onScreen(0, 40);
const SETTINGS = onScreen(200, -390);
const SOUND = onScreen(0, -240);  // the settings card's switch
const BACK = onScreen(0, -480);

// The store as the page holds it, read with the sqlite3 tool.
async function readStore(page) {
  const bytes = await page.evaluate(
    (path) => (Module.FS.analyzePath(path).exists ? Array.from(Module.FS.readFile(path)) : null),
    storePath,
  );
  if (bytes === null) return {};
  const dir = mkdtempSync(join(tmpdir(), 'discfall-web-'));
  try {
    writeFileSync(join(dir, 'settings.db'), Buffer.from(bytes));
    const rows = execFileSync('sqlite3', ['-separator', '\t', join(dir, 'settings.db'),
      'SELECT key, value FROM settings']).toString();
    return Object.fromEntries(rows.split('\n').filter(Boolean).map((l) => l.split('\t')));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The colour at a page point of a screenshot, decoded by the browser itself.
async function pixel(page, png, at) {
  return page.evaluate(async ({ data, x, y, ratio }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const [r, g, b] = context.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data;
    return { r, g, b };
  }, { data: png.toString('base64'), x: at.x, y: at.y, ratio });
}
const isOrange = (c) => c.r > 200 && c.g > 90 && c.g < 190 && c.b < 90;
const isWhite = (c) => c.r > 200 && c.g > 200 && c.b > 200;

// Frame times as the page measured them: animation-frame intervals, and the
// game's own work inside each.
function report(what, frames) {
  const f = (s) => (s ? `p50 ${s.p50.toFixed(1)} mean ${s.mean.toFixed(1)} p95 ${s.p95.toFixed(1)} ` +
    `max ${s.max.toFixed(1)} ms over ${s.count}` : 'none');
  console.log(`web: ${what}: frame interval ${f(frames.intervalMs)}; game work ${f(frames.workMs)}`);
}

async function shot(page, name) {
  const png = await page.screenshot({ path: join(outDir, name) });
  return png;
}

// Screenshots until the colour at `at` passes `test` (a slow machine runs the
// game's clock slower); the last one is saved as `name`.
async function waitForScreen(page, name, at, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const png = await page.screenshot();
    const ok = test(await pixel(page, png, at));
    if (ok || Date.now() > until) {
      if (name) writeFileSync(join(outDir, name), png);
      return ok;
    }
    await page.waitForTimeout(250);
  }
}
const isGreen = (c) => c.g > 150 && c.r < 150 && c.b < 150;

async function open(page, args, url = baseUrl) {
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  await page.goto(`${url}/?${query}`);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
}

async function waitForStore(page, test, seconds) {
  for (let i = 0; i < seconds * 2; i += 1) {
    const store = await readStore(page);
    if (test(store)) return store;
    await page.waitForTimeout(500);
  }
  return readStore(page);
}

// Everything changed has reached IndexedDB.
async function settled(page) {
  await page.waitForFunction(() => Module.filesSettled(), null, { timeout: 10000 });
}

// A finger pressed, moved to `to` in `steps` even moves a frame apart, and lifted: a shot's
// pull-back, or a stroke across the editor's grid.
async function fingerDrag(page, from, to, steps = 10) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }],
  });
  await touch('touchStart', from);
  for (let i = 1; i <= steps; i += 1) {
    await touch('touchMove', { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await page.waitForTimeout(16);
  }
  await touch('touchEnd', to);
  await cdp.detach();
}

// What the server answered, file by file (for the 304s of a reload).
const answers = [];
async function startServer(port, dir = pageDir) {
  const started = await serve(dir, port);
  started.on('request', (req, res) => res.on('finish', () => answers.push({ url: req.url, status: res.statusCode })));
  return started;
}
function stopServer(running) {
  running.closeAllConnections();
  return new Promise((done) => running.close(done));
}

mkdirSync(outDir, { recursive: true });
let server = await startServer(0);
const port = server.address().port;
const baseUrl = `http://127.0.0.1:${port}`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // The closed network here refuses Chromium's own background connections.
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'],
});
const pageErrors = [];
const logLines = [];
const missingData = [];
const context = await browser.newContext({
  viewport: phone, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
});
function watch(page) {
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => {
    logLines.push(m.text());
    if (m.text().includes('no game data')) missingData.push(m.text());
  });
}

// Points of the editor and the hot-seat page on the reference canvas, read off screenshots.
const EDITOR = { create: [0, 141], par: [-138, 874], name: [160, 874], save: [458, 874],
  hole1: [-325, 742], tile1: [-325, -655], laneTop: [0, 321], laneBottom: [0, -211] };
const HOT_SEAT = { button: [219, -640], player1: [-191, 340], play: [0, -601] };
const tapAt = (page, [x, y]) => {
  const p = onScreen(x, y);
  return page.touchscreen.tap(p.x, p.y);
};
const clickAt = (page, [x, y], view) => {
  const p = onScreen(x, y, view);
  return page.mouse.click(p.x, p.y);
};
const courseFile = (name) => `/libsdl/Discfall/Discfall/courses/${name}.xml`;
const savedCourse = (page, name) => page.waitForFunction((path) => (Module.FS.analyzePath(path).exists
  ? new TextDecoder().decode(Module.FS.readFile(path)) : null), courseFile(name), { timeout: 5000 })
  .then((h) => h.jsonValue()).catch(() => null);

// What a phone keyboard does to the focused text box, with no key event the game could read:
// text put in as a suggestion or a typed letter is, a backspace, and the done key.
async function keyboardTypes(page, text) {
  await page.keyboard.insertText(text);
  await page.waitForTimeout(150);
}
async function keyboardDeletes(page) {
  await page.evaluate(() => document.execCommand('delete'));
  await page.waitForTimeout(150);
}
async function keyboardDone(page) {
  const cdp = await page.context().newCDPSession(page);
  for (const type of ['keyDown', 'keyUp']) {
    await cdp.send('Input.dispatchKeyEvent', { type, key: 'Enter', code: '', windowsVirtualKeyCode: 13 });
  }
  await cdp.detach();
  await page.waitForTimeout(300);
}
const entryState = (page) => page.evaluate(() => Module.textEntry.state());
// The cells of a saved course that hold a picture, as "picture@x,y".
const paintedCells = (course) => [...course.matchAll(
  /<spriteName>([^<]+)<\/spriteName>\s*<position>\s*<x>([^<]+)<\/x>\s*<y>([^<]+)<\/y>/g)]
  .map((m) => `${m[1]}@${m[2]},${m[3]}`).sort();

async function typing(page) {
  await open(page, ['--ads', 'none', '--scene', 'CourseEditor']);
  await page.waitForTimeout(2500);
  await tapAt(page, EDITOR.create);
  await page.waitForTimeout(800);
  // A lane down the middle column, rows 2 to 8, in one quick stroke of three moves: two cells
  // a move, each painted.
  await tapAt(page, EDITOR.tile1);
  await page.waitForTimeout(300);
  await fingerDrag(page, onScreen(...EDITOR.laneTop), onScreen(...EDITOR.laneBottom), 3);
  await page.waitForTimeout(300);
  await shot(page, 'editor-lane.png');
  await tapAt(page, EDITOR.name);
  await page.waitForTimeout(400);
  const name = await entryState(page);
  const tapped = onScreen(...EDITOR.name);
  const over = name.box[0] < tapped.x && tapped.x < name.box[2] &&
    name.box[1] < tapped.y && tapped.y < name.box[3];
  check(name.active && name.focused && name.keyboard === 'text' && over,
    'a tap on the course name focuses the hidden text box over it, for a text keyboard',
    JSON.stringify({ name, tapped }));
  await keyboardTypes(page, 'Windmill');
  await keyboardTypes(page, ' Lanes');
  await keyboardDeletes(page);
  await shot(page, 'editor-typing-name.png');
  await keyboardDone(page);
  const ended = await entryState(page);
  check(!ended.active && !ended.focused, 'the done key ends editing and lets go of the box',
    JSON.stringify(ended));

  await tapAt(page, EDITOR.hole1);
  await page.waitForTimeout(300);
  await tapAt(page, EDITOR.par);
  await page.waitForTimeout(400);
  const par = await entryState(page);
  check(par.active && par.focused && par.keyboard === 'numeric',
    'a tap on PAR asks for a numeric keyboard', JSON.stringify(par));
  await keyboardTypes(page, '4');
  await keyboardDone(page);
  await tapAt(page, EDITOR.save);
  const saved = await savedCourse(page, 'Windmill Lane');
  await shot(page, 'editor-saved.png');
  check(saved !== null && saved.includes('Windmill Lane') && /par="4"|<par>4</.test(saved),
    'the course typed by touch is saved with its name and par', (saved || 'no file').slice(0, 300));
  const lane = ['4.5', '3', '1.5', '0', '-1.5', '-3', '-4.5'].map((y) => `Course_1@0,${y}`).sort();
  const painted = saved ? paintedCells(saved) : [];
  check(JSON.stringify(painted) === JSON.stringify(lane),
    'one finger drag paints every cell of the lane it crosses, and no other', painted.join(' '));
  await settled(page);

  await open(page, ['--ads', 'none', '--scene', 'Menu']);
  await page.waitForTimeout(2500);
  const first = onScreen(0, 530);
  await page.touchscreen.tap(first.x, first.y);
  await page.waitForTimeout(600);
  await tapAt(page, HOT_SEAT.button);
  await page.waitForTimeout(800);
  await tapAt(page, HOT_SEAT.player1);
  await page.waitForTimeout(400);
  const player = await entryState(page);
  await keyboardTypes(page, 'Ada');
  await shot(page, 'hot-seat-name.png');
  await keyboardDone(page);
  await tapAt(page, HOT_SEAT.play);
  const named = await waitForStore(page, (st) => st.Player0Name === 'Ada', 5);
  check(player.active && player.keyboard === 'text' && named.Player0Name === 'Ada',
    'a hot-seat name typed by touch is the player\'s name', JSON.stringify({ player, named }));
  await settled(page);
  await open(page, ['--ads', 'instant']);
  await waitForScreen(page, null, PLAY, isOrange);
}

async function desktop() {
  const wide = { width: 915, height: 412 };
  const desk = await browser.newContext({ viewport: wide, deviceScaleFactor: ratio });
  const page = await desk.newPage();
  watch(page);
  await open(page, ['--ads', 'instant']);
  // A first visit in a context of its own: the start-up may take long on a busy machine.
  await waitForScreen(page, null, onScreen(0, 40, wide), isOrange, 90);
  const turned = await shot(page, '16-landscape.png');
  const bar = await pixel(page, turned, { x: 40, y: wide.height / 2 });
  const hint = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  check(hint === 'none' && isOrange(await pixel(page, turned, onScreen(0, 40, wide))) &&
    bar.r + bar.g + bar.b < 90,
  'in a wide window with a mouse the menu sits between bars, with no hint',
  JSON.stringify({ bar, hint }));
  const settingsAt = onScreen(200, -390, wide);
  const soundAt = onScreen(0, -240, wide);
  await page.mouse.click(settingsAt.x, settingsAt.y);
  await waitForScreen(page, '17-landscape-settings.png', soundAt, (c) => c.r + c.g + c.b > 300, 5);
  await page.mouse.click(soundAt.x, soundAt.y);
  const muted = await waitForStore(page, (st) => st.SoundOn === '0', 5);
  check(muted.SoundOn === '0', 'mouse clicks turn the sound off', JSON.stringify(muted));
  const fullscreen = async (id) => {
    await page.waitForFunction((want) => ((document.fullscreenElement || {}).id || null) === want,
      id, { timeout: 5000 }).catch(() => {});
    return page.evaluate(() => (document.fullscreenElement || {}).id || null);
  };
  // Held as a finger holds a key: the page makes the request in the next key event, the
  // release, once the game's frame has seen the press.
  const pressF11 = async () => {
    await page.keyboard.down('F11');
    await page.waitForTimeout(400);
    await page.keyboard.up('F11');
  };
  await pressF11();
  const entered = await fullscreen('canvas');
  await pressF11();
  const left = await fullscreen(null);
  check(entered === 'canvas' && left === null, 'F11 puts the game in full screen and back',
    JSON.stringify({ entered, left }));

  // A hardware keyboard types into the same box once: no letter twice, Backspace and Return
  // stay SDL's. An upright window, where the editor has its portrait layout.
  const tall = { width: 540, height: 960 };
  await page.setViewportSize(tall);
  await open(page, ['--ads', 'none', '--scene', 'CourseEditor']);
  await page.waitForTimeout(2500);
  await clickAt(page, EDITOR.create, tall);
  await page.waitForTimeout(800);
  await clickAt(page, EDITOR.name, tall);
  await page.waitForTimeout(400);
  await page.keyboard.type('Desk Lanes', { delay: 30 });
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(200);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  await clickAt(page, EDITOR.save, tall);
  const typed = await savedCourse(page, 'Desk Lane');
  await shot(page, '18-desktop-typed.png');
  check(typed !== null, 'keys typed on a hardware keyboard reach the field once each',
    (typed || 'no file').slice(0, 200));
  await desk.close();
}

// A page of a fresh phone browser that keeps no service worker, watched, with its DevTools line.
async function phoneWithoutWorker() {
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: ratio,
    isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  watch(page);
  return { context, page, cdp: await context.newCDPSession(page) };
}

// The loading bar on a slow network, without the service worker: it fills as the script,
// the .wasm and the data arrive; a second visit gets 304s; a file that cannot come is named
// in words.
async function loadingBar() {
  const { context: slow, page, cdp } = await phoneWithoutWorker();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 400000, uploadThroughput: 100000 });
  await page.goto(`${baseUrl}/?arg=--ads&arg=instant`);
  const seen = [];
  let pictured = false;
  for (let i = 0; i < 200; i += 1) {
    const now = await page.evaluate(() => ({
      percent: Number(document.getElementById('bar').getAttribute('aria-valuenow')),
      words: document.getElementById('loading-text').textContent,
      gone: document.getElementById('loading').classList.contains('gone') }));
    seen.push(now.percent);
    if (!pictured && now.percent >= 30 && now.percent <= 80) {
      await shot(page, 'loading-bar.png');
      pictured = true;
      console.log(`web: loading bar at ${now.percent} %: "${now.words}"`);
    }
    if (now.gone) break;
    await page.waitForTimeout(100);
  }
  const rising = seen.every((p, i) => i === 0 || p >= seen[i - 1]);
  check(pictured && rising && seen.includes(100),
    'the loading bar fills as every download arrives', seen.join(' '));
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });

  answers.length = 0;
  await open(page, ['--ads', 'instant']);
  const again = Object.fromEntries(answers.map((a) => [a.url.split('?')[0], a.status]));
  check(['/discfall.js', '/discfall.wasm', '/discfall.data'].every((f) => again[f] === 304),
    'a second visit gets 304 for the script, the .wasm and the data', JSON.stringify(again));


  await page.route('**/discfall.wasm', (route) => route.abort('connectionrefused'));
  await page.goto(`${baseUrl}/`);
  const failed = await page.waitForFunction(() => window.discfallFailed || null, null,
    { timeout: 10000 }).then((h) => h.jsonValue()).catch(() => null);
  await shot(page, 'loading-failed.png');
  check(failed !== null && failed.includes('discfall.wasm'),
    'a download that fails is told in words', String(failed));
  await slow.close();
}

// The menu with the CPU slowed four times: over its first seconds, just after the start-up has
// painted the later scenes' pictures (the browser has no threads for them), and 20 s on.
async function slowedFrames() {
  const { context: alone, page, cdp } = await phoneWithoutWorker();
  await open(page, ['--ads', 'instant']);
  await page.waitForTimeout(6000);  // past the start-up, on the menu
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  for (const [moment, wait] of [['6 s after the start', 0], ['20 s on', 10000]]) {
    await page.waitForTimeout(wait);
    await page.evaluate(() => discfallFrames.reset());
    await page.waitForTimeout(5000);
    report(`menu, 390x844 at 3x, CPU slowed four times, ${moment}`,
      await page.evaluate(() => discfallFrames.report()));
  }
  await alone.close();
}

try {
  // 1. A first visit played by the built-in player until a level is cleared.
  let page = await context.newPage();
  watch(page);
  const downloads = [];
  page.on('requestfinished', (request) => downloads.push(request.sizes()));
  await open(page, ['--ads', 'instant', '--seed', '5', '--autoplay']);
  const sizes = await Promise.all(downloads);
  const sent = sizes.reduce((sum, size) => sum + size.responseBodySize, 0);
  console.log(`web: first download ${sent} bytes as sent (gzip) in ${sizes.length} files`);
  check(sent > 0 && sent <= 6 * 1024 * 1024, 'the first download is at most 6 MiB', String(sent));
  await page.waitForTimeout(10000);  // past the start-up and the menu
  await page.evaluate(() => discfallFrames.reset());
  const played = await waitForStore(page, (s) => Number(s.LevelIndex) >= 2, 150);
  report('level scene, built-in player', await page.evaluate(() => discfallFrames.report()));
  check(Number(played.LevelIndex) >= 2 && Number(played.Currency) > 10,
    'the built-in player clears a level: the store has the next level and the coins',
    JSON.stringify(played));
  await settled(page);
  await shot(page, '1-played.png');
  const firstFrame = await page.evaluate(() => discfallFrames.firstFrameMs);
  console.log(`web: first frame ${Math.round(firstFrame)} ms after the page began to load`);

  // The page can be installed to the home screen: its manifest names the game, portrait and
  // standalone, with the game's icons at 192 and 512 pixels; its service worker holds every
  // file of this build in one cache, and the page asked to keep its stored data.
  const install = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = await Promise.all(manifest.icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      return `${icon.sizes} ${image.width}x${image.height}`;
    }));
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const kept = [];
    for (const name of names) {
      for (const r of await (await caches.open(name)).keys()) kept.push(new URL(r.url).pathname);
    }
    return { name: manifest.name, display: manifest.display, orientation: manifest.orientation,
      icons, active: registration.active !== null, caches: names, kept: kept.sort(),
      persisted: window.discfallOffline.persisted };
  });
  console.log(`web: install ${JSON.stringify(install)}`);
  check(install.name === 'Discfall' && install.display === 'standalone' &&
    install.orientation === 'portrait' &&
    install.icons.join() === '192x192 192x192,512x512 512x512',
  'the manifest names the game, standalone and portrait, with its icons at 192 and 512 px',
  JSON.stringify(install));
  const everyFile = ['/', '/discfall.data', '/discfall.js', '/discfall.wasm', '/icon-192.png',
    '/icon-512.png', '/manifest.webmanifest'];
  check(install.active && install.caches.length === 1 && install.caches[0].startsWith('discfall-') &&
    install.kept.join() === everyFile.join(),
  'the service worker is active and keeps every file of the build in one cache',
  JSON.stringify(install));
  check(typeof install.persisted === 'boolean', 'the page asked for persistent storage',
    String(install.persisted));

  // 2. Reloaded: start-up, then the menu, with the same level and coins.
  await open(page, ['--ads', 'instant', '--seed', '5']);
  await shot(page, '2-startup.png');
  const reloaded = await readStore(page);
  check(reloaded.LevelIndex === played.LevelIndex && reloaded.Currency === played.Currency,
    'a reload keeps the level and the coins', JSON.stringify({ played, reloaded }));
  check(await waitForScreen(page, '3-menu.png', PLAY, isOrange),
    'the start-up opens the menu with PLAY');
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
    'the reloaded page is served by the service worker');

  // Offline: with the server stopped, the page still starts, from the service worker's
  // cache, and finds the stored progress.
  await settled(page);
  await stopServer(server);
  await open(page, ['--ads', 'instant', '--seed', '5']);
  const offline = await readStore(page);
  check(offline.LevelIndex === played.LevelIndex && offline.Currency === played.Currency,
    'offline, the page starts and keeps the level and the coins', JSON.stringify(offline));
  check(await waitForScreen(page, 'offline-start.png', PLAY, isOrange),
    'offline, the start-up reaches the menu');
  server = await startServer(port);

  // A new build (here the same files under another version) is a new service worker, found
  // by the browser on the next visit: it fills a cache of its own and drops the old one. The
  // game is paused meanwhile: drawing at three device pixels per CSS pixel, it leaves headless
  // Chromium's page no idle time for the browser's own update check.
  const nextDir = mkdtempSync(join(tmpdir(), 'discfall-next-'));
  cpSync(pageDir, nextDir, { recursive: true });
  const worker = join(nextDir, 'service-worker.js');
  writeFileSync(worker, readFileSync(worker, 'utf8')
    .replace(/const version = '([^']*)'/, "const version = '$1-next'"));
  await stopServer(server);
  server = await startServer(port, nextDir);
  await open(page, ['--ads', 'instant', '--seed', '5']);
  await page.waitForFunction(() => discfallFrames.frames > 0, null, { timeout: 30000 });
  await page.evaluate(() => Module.pauseMainLoop());
  let kept = [];
  for (let i = 0; i < 60; i += 1) {
    kept = await page.evaluate(() => caches.keys());
    if (kept.length === 1 && kept[0] === `${install.caches[0]}-next`) break;
    await page.waitForTimeout(500);
  }
  check(kept.length === 1 && kept[0] === `${install.caches[0]}-next`,
    'a new build replaces the cache', JSON.stringify(kept));
  await page.evaluate(() => Module.resumeMainLoop());
  await stopServer(server);
  rmSync(nextDir, { recursive: true, force: true });
  server = await startServer(port);
  check(await waitForScreen(page, null, PLAY, isOrange), 'resumed, the game goes on to the menu');


  // 3. A tap on SETTINGS and one on the sound switch: the choice is saved.
  await page.touchscreen.tap(SETTINGS.x, SETTINGS.y);
  await waitForScreen(page, '4-settings.png', SOUND, isGreen, 5);
  // That was the page's first tap: it asked for full screen, which headless Chromium grants.
  const full = await page.evaluate(() => ({ ...window.discfallFullScreen,
    element: document.fullscreenElement ? document.fullscreenElement.tagName : null }));
  check(full.asked && full.granted && full.element === 'HTML',
    'the first tap on a phone puts the page in full screen', JSON.stringify(full));
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : 'no audio context'));
  check(audio === 'running', 'after a touch the game plays through a running audio context', audio);
  await page.touchscreen.tap(SOUND.x, SOUND.y);
  const muted = await waitForStore(page, (s) => s.SoundOn === '0', 5);
  check(muted.SoundOn === '0', 'a tap on the sound switch saves it off', JSON.stringify(muted));
  await page.waitForTimeout(300);
  await shot(page, '5-sound-off.png');
  // Leaving full screen changes nothing for the game: the next taps still go through.
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForTimeout(300);
  await page.touchscreen.tap(BACK.x, BACK.y);
  check(await waitForScreen(page, null, PLAY, isOrange, 5),
    'out of full screen, a tap on BACK reaches the menu');

  // 4. PLAY, a tap that ends the disc's placement, and a shot dragged by touch.
  const cue = onScreen(0, -632);  // where the disc waits on the break line
  const cueFace = { x: cue.x - 5, y: cue.y };  // beside the dot at its centre
  await page.touchscreen.tap(PLAY.x, PLAY.y);
  await waitForScreen(page, '6-level.png', cueFace, isWhite, 10);
  await page.waitForTimeout(1000);  // the break line takes hold of the disc
  await page.touchscreen.tap(phone.width / 2, phone.height / 2);
  await page.waitForTimeout(800);
  const resting = await waitForScreen(page, '7-aimed.png', cueFace, isWhite, 5);
  check(resting, 'the cue disc rests on the break line');
  await page.evaluate(() => discfallFrames.reset());
  await fingerDrag(page, cue, { x: cue.x, y: cue.y + 70 });
  const gone = await waitForScreen(page, '8-shot.png', cueFace, (c) => !isWhite(c), 5);
  check(resting && gone, 'the dragged shot sends the cue disc off');
  await page.waitForTimeout(8000);
  await shot(page, '9-after-shot.png');
  const frames = await page.evaluate(() => discfallFrames.report());
  report('level scene, one shot by touch', frames);
  check(frames.intervalMs && frames.intervalMs.count > 100, 'the level scene keeps drawing frames',
    JSON.stringify(frames));
  await settled(page);

  // 5. The tab closed and a new one opened: everything is still there.
  await page.close();
  page = await context.newPage();
  watch(page);
  await open(page, ['--ads', 'instant']);
  const reopened = await readStore(page);
  check(reopened.LevelIndex === played.LevelIndex && reopened.Currency === played.Currency &&
    reopened.SoundOn === '0', 'a new tab finds the level, the coins and the sound switch',
    JSON.stringify(reopened));
  check(await waitForScreen(page, '10-new-tab-menu.png', PLAY, isOrange),
    'the new tab reaches the menu');

  // 6. The course mode: COURSES lists the shipped courses from the bundle; a course
  // opened from the address line (as --course does) is played by touch.
  const isBlue = (c) => c.b > 200 && c.r < 120;
  const COURSES = onScreen(0, -590);
  const FIRST_COURSE = onScreen(0, 530);
  await page.touchscreen.tap(COURSES.x, COURSES.y);
  check(await waitForScreen(page, '11-courses.png', FIRST_COURSE, isBlue, 10),
    'COURSES lists the shipped courses');
  await open(page, ['--ads', 'instant', '--course', 'Meadow']);
  const tee = onScreen(0, -536);  // Meadow's first tee, from its screenshot
  const teeFace = { x: tee.x - 3, y: tee.y };
  const teed = await waitForScreen(page, '12-course-hole.png', teeFace, isWhite, 10);
  await page.waitForTimeout(500);
  await fingerDrag(page, tee, { x: tee.x, y: tee.y + 50 });
  const putted = await waitForScreen(page, '13-course-putt.png', teeFace, (c) => !isWhite(c), 5);
  check(teed && putted, 'a putt dragged by touch sends the ball from the tee');
  await page.waitForTimeout(3000);
  await shot(page, '14-course-after-putt.png');
  await open(page, ['--ads', 'instant']);  // back to the start, as a player reopening the page
  await waitForScreen(page, null, PLAY, isOrange);

  // 7. Typing by touch alone: the phone keyboard's text reaches the game through the page's
  // hidden text box (inserted as a keyboard's suggestions are, deleted as its backspace does,
  // ended by its done key, which carries no key code): a course name and a par in the editor,
  // saved, and a hot-seat player's name.
  await typing(page);

  // 8. A phone turned sideways shows a hint and pauses the game; upright, it goes on.
  const wide = { width: phone.height, height: phone.width };
  await page.setViewportSize(wide);
  await page.waitForTimeout(500);
  const before = await page.evaluate(() => discfallFrames.frames);
  await page.waitForTimeout(1000);
  const sideways = await page.evaluate(() => ({ frames: discfallFrames.frames,
    hint: getComputedStyle(document.getElementById('turn')).display, paused: discfallPaused() }));
  await shot(page, '15-turn-upright.png');
  check(sideways.hint === 'flex' && sideways.paused && sideways.frames === before,
    'a phone turned sideways shows the hint over the paused game', JSON.stringify({ before, sideways }));
  await page.setViewportSize(phone);
  await page.waitForTimeout(1000);
  const upright = await page.evaluate(() => ({ frames: discfallFrames.frames,
    hint: getComputedStyle(document.getElementById('turn')).display }));
  check(upright.hint === 'none' && upright.frames > sideways.frames,
    'upright again, the hint goes and the game goes on', JSON.stringify(upright));
  await settled(page);

  // 9. A computer's browser in a wide window: no hint, the play area keeps 9:16 between bars
  // and takes the mouse; F11 is the browser's full screen, in and out.
  await desktop();
  await loadingBar();

  // 10. A damaged store is set aside and play starts afresh.
  await page.evaluate((path) => {
    Module.FS.writeFile(path, 'this is not a settings store'.repeat(200));
    Module.persistFiles();
  }, storePath);
  await settled(page);
  logLines.length = 0;
  await open(page, ['--ads', 'instant']);
  const folder = await page.evaluate(() => Module.FS.readdir('/libsdl/Discfall/Discfall'));
  const aside = folder.filter((f) => f.startsWith('settings.db.damaged-'));
  check(aside.length === 1, 'the damaged store is set aside', folder.join(' '));
  check(logLines.some((l) => l.includes('is damaged')), 'the log says so');
  const fresh = await readStore(page);
  check(fresh.LevelIndex === undefined, 'play starts from a fresh store', JSON.stringify(fresh));
  check(await waitForScreen(page, '17-after-damage.png', PLAY, isOrange),
    'the game still reaches the menu');

  // 11. Frame times with the CPU slowed four times, the game alone in the browser (another
  // page's frames share the browser's drawing and would count here).
  await page.goto('about:blank');
  await slowedFrames();

  check(missingData.length === 0, 'the page finds the game data in its bundle', missingData[0]);
  check(pageErrors.length === 0, 'no errors on the page', pageErrors.join(' | '));
} catch (error) {
  check(false, 'the browser session ran to its end', error.stack || String(error));
} finally {
  await browser.close();
  server.close();
}
console.log(`web: screenshots in ${outDir}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
