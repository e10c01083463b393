// The browser build played in headless Chromium as a phone player would: the
// page loads, taps go through the start-up and the menu, a switch is flipped in
// the settings, PLAY opens the level and a shot is dragged with touch events;
// the settings store must come back whole after a reload and in a new tab, and a
// damaged store must be set aside. Screenshots go to the output folder.
//
//   node web/browser-test.mjs [PAGE_DIR [OUT_DIR]]    (defaults: build/web build/web-test)
//
// Chromium is the one on PATH (chromium, chromium-browser, google-chrome) or $CHROMIUM.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const pageDir = resolve(process.argv[2] || join(root, 'build/web'));
const outDir = resolve(process.argv[3] || join(root, 'build/web-test'));
const storePath = '/libsdl/Discfall/Discfall/settings.db';
const phone = { width: 412, height: 915 };  // CSS pixels of a common phone, portrait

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
  }, { data: png.toString('base64'), x: at.x, y: at.y, ratio: 2 });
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

async function open(page, args) {
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  await page.goto(`${baseUrl}/?${query}`);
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

// One shot the way a finger makes it: press on the table, pull back, let go.
async function dragShot(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }],
  });
  await touch('touchStart', from);
  for (let i = 1; i <= 10; i += 1) {
    await touch('touchMove', { x: from.x + ((to.x - from.x) * i) / 10, y: from.y + ((to.y - from.y) * i) / 10 });
    await page.waitForTimeout(16);
  }
  await touch('touchEnd', to);
  await cdp.detach();
}

mkdirSync(outDir, { recursive: true });
const server = await serve(pageDir, 0);
const baseUrl = `http://127.0.0.1:${server.address().port}`;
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
  viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
function watch(page) {
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => {
    logLines.push(m.text());
    if (m.text().includes('no game data')) missingData.push(m.text());
  });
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

  // 2. Reloaded: start-up, then the menu, with the same level and coins.
  await open(page, ['--ads', 'instant', '--seed', '5']);
  await shot(page, '2-startup.png');
  const reloaded = await readStore(page);
  check(reloaded.LevelIndex === played.LevelIndex && reloaded.Currency === played.Currency,
    'a reload keeps the level and the coins', JSON.stringify({ played, reloaded }));
  check(await waitForScreen(page, '3-menu.png', PLAY, isOrange),
    'the start-up opens the menu with PLAY');

  // 3. A tap on SETTINGS and one on the sound switch: the choice is saved.
  await page.touchscreen.tap(SETTINGS.x, SETTINGS.y);
  await waitForScreen(page, '4-settings.png', SOUND, isGreen, 5);
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : 'no audio context'));
  check(audio === 'running', 'after a touch the game plays through a running audio context', audio);
  await page.touchscreen.tap(SOUND.x, SOUND.y);
  const muted = await waitForStore(page, (s) => s.SoundOn === '0', 5);
  check(muted.SoundOn === '0', 'a tap on the sound switch saves it off', JSON.stringify(muted));
  await page.waitForTimeout(300);
  await shot(page, '5-sound-off.png');
  await page.touchscreen.tap(BACK.x, BACK.y);
  await waitForScreen(page, null, PLAY, isOrange, 5);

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
  await dragShot(page, cue, { x: cue.x, y: cue.y + 70 });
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
  const tee = { x: phone.width / 2, y: 662 };  // Meadow's first tee, from its screenshot
  const teeFace = { x: tee.x - 3, y: tee.y };
  const teed = await waitForScreen(page, '12-course-hole.png', teeFace, isWhite, 10);
  await page.waitForTimeout(500);
  await dragShot(page, tee, { x: tee.x, y: tee.y + 50 });
  const putted = await waitForScreen(page, '13-course-putt.png', teeFace, (c) => !isWhite(c), 5);
  check(teed && putted, 'a putt dragged by touch sends the ball from the tee');
  await page.waitForTimeout(3000);
  await shot(page, '14-course-after-putt.png');
  await open(page, ['--ads', 'instant']);  // back to the start, as a player reopening the page
  await waitForScreen(page, null, PLAY, isOrange);

  // 7. Turned to landscape, the play area keeps 9:16 between bars and takes the mouse.
  const wide = { width: 915, height: 412 };
  await page.setViewportSize(wide);
  await page.waitForTimeout(700);
  const turned = await shot(page, '15-landscape.png');
  const bar = await pixel(page, turned, { x: 40, y: wide.height / 2 });
  check(isOrange(await pixel(page, turned, onScreen(0, 40, wide))) && bar.r + bar.g + bar.b < 90,
    'in landscape the menu sits between bars', JSON.stringify(bar));
  const settingsAt = onScreen(200, -390, wide);
  const soundAt = onScreen(0, -240, wide);
  await page.mouse.click(settingsAt.x, settingsAt.y);
  await waitForScreen(page, '16-landscape-settings.png', soundAt, (c) => c.r + c.g + c.b > 300, 5);
  await page.mouse.click(soundAt.x, soundAt.y);
  const unmuted = await waitForStore(page, (st) => st.SoundOn === '1', 5);
  check(unmuted.SoundOn === '1', 'mouse clicks turn the sound back on', JSON.stringify(unmuted));
  await page.setViewportSize(phone);
  await settled(page);

  // F11 is the browser's full screen, in and out, and the page is whole after it.
  const fullscreen = async (id) => {
    await page.waitForFunction((want) => ((document.fullscreenElement || {}).id || null) === want,
      id, { timeout: 5000 }).catch(() => {});
    return page.evaluate(() => (document.fullscreenElement || {}).id || null);
  };
  await page.keyboard.press('F11');
  const entered = await fullscreen('canvas');
  await page.keyboard.press('F11');
  const left = await fullscreen(null);
  check(entered === 'canvas' && left === null, 'F11 puts the game in full screen and back',
    JSON.stringify({ entered, left }));

  // 8. A damaged store is set aside and play starts afresh.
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
