// The page in headless Chromium, played as a player would: the main menu comes up, 开始游戏 and a
// tap start the run, a touch drag steers the squad, the screenshot shows the track and inked
// Chinese labels, the built-in player (through the page's address) plays a level to its end page
// and claims, and a reload still has the coins; a browser that refuses storage is told so and
// plays on, and one without WebGL 2 is told why. Any console error fails the run. It prints the
// page's figures: time to the first menu frame and the frame time at the final battle.
//   node browser-test.mjs WEB_DIR [--figures FILE]
// Chromium's software renderer takes every core it can get, yet keeps the game at real time on
// one: without --figures it runs on one of the cores this test may use, so the rest of the suite
// keeps the others, and only the pixel checks draw at twice the CSS pixels. --figures measures
// the page as a phone shows it, with every core.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.argv[2];
const figuresFile = process.argv.indexOf('--figures') > 0 ? process.argv[process.argv.indexOf('--figures') + 1] : null;
if (!webDir || !fs.existsSync(path.join(webDir, 'index.html'))) {
  console.error(`usage: browser-test.mjs WEB_DIR: no index.html in "${webDir}" (build it with scripts/web)`);
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); return ok; };

const server = spawn('python3', [path.join(here, '../../scripts/lib/web-serve.py'), webDir, '--port', '0', '--bind', '127.0.0.1'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  server.stdout.on('data', (d) => { const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d)); if (m) resolve(m[0]); });
  server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  setTimeout(() => reject(new Error('the server did not start')), 10000);
});

// The highest of the cores this process may run on (Cpus_allowed_list, e.g. "0-3,8").
function lastAllowedCore() {
  const status = fs.readFileSync('/proc/self/status', 'utf8');
  const list = /^Cpus_allowed_list:\s*(\S+)/m.exec(status);
  if (!list) return null;
  return Math.max(...list[1].split(',').map((range) => Number(range.split('-').pop())));
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'squadrun-chromium-'));
let executablePath = findChromium();
const core = figuresFile ? null : lastAllowedCore();
if (core !== null) {
  // Every process Chromium starts inherits the affinity.
  const wrapper = path.join(profile, 'chromium-on-one-core');
  fs.writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${core} '${executablePath}' "$@"\n`, { mode: 0o755 });
  executablePath = wrapper;
}
const context = await chromium.launchPersistentContext(path.join(profile, 'user-data'), {
  executablePath,
  headless: true,
  viewport: { width: 405, height: 720 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
const consoleErrors = [];
const page = context.pages()[0] || (await context.newPage());
page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', (e) => consoleErrors.push(String(e)));
const log = [];
page.on('console', (m) => log.push(m.text()));

const state = () => page.evaluate(() => window.squadrunPage.state());
async function waitFor(predicate, what, timeoutMs) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const s = await page.evaluate(() => (window.squadrunPage && window.squadrunPage.started ? window.squadrunPage.state() : null));
    if (s && predicate(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(s)})`);
    await page.waitForTimeout(50);
  }
}
const savedCoins = () => page.evaluate(() => { const t = window.squadrunPage.saved('user_data'); return t ? JSON.parse(t).coin : null; });

// The pixels of a screenshot, read back through a 2D canvas.
async function pixelsOf(png) {
  const pixels = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width; c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    // As base64: a JSON array of millions of numbers takes seconds to pass back.
    const bytes = g.getImageData(0, 0, c.width, c.height).data;
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(binary) };
  }, png.toString('base64'));
  return { width: pixels.width, height: pixels.height, data: Buffer.from(pixels.data, 'base64') };
}
function region(pixels, x0, y0, x1, y1, test) {
  let n = 0, total = 0;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(pixels.height, y1); y += 2)
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(pixels.width, x1); x += 2) {
      const i = (y * pixels.width + x) * 4;
      total++;
      if (test(pixels.data[i], pixels.data[i + 1], pixels.data[i + 2])) n++;
    }
  return total ? n / total : 0;
}

// Software rendering at twice the pixels in each direction slows every frame, the loading
// screen's too; the pixel checks need it, the rest does not (--figures keeps it throughout).
async function drawAtOnePixelPerCssPixel(target, session) {
  if (figuresFile) return;
  const cdpSession = session || (await context.newCDPSession(target));
  await cdpSession.send('Emulation.setDeviceMetricsOverride', { width: 405, height: 720, deviceScaleFactor: 1, mobile: true });
  check(await target.evaluate(() => window.devicePixelRatio) === 1, 'the page now draws one device pixel per CSS pixel');
}

let figures = {};
try {
  // 1. The main menu, from a fresh profile.
  await page.goto(url);
  const menu = await waitFor((s) => s.page === 'MainMenu' && s.play, 'the main menu', 30000);
  figures.firstMenuFrameMs = await page.evaluate(() => performance.now());
  figures.firstFrameMs = await page.evaluate(() => window.squadrunPage.firstFrameAt);
  check(true, `first frame after ${figures.firstFrameMs.toFixed(0)} ms, main menu after ${figures.firstMenuFrameMs.toFixed(0)} ms`);

  const shot = await page.screenshot();
  fs.writeFileSync(path.join(os.tmpdir(), 'squadrun-browser-menu.png'), shot);
  const pixels = await pixelsOf(shot);
  const scale = pixels.width / 405;
  const colours = new Set();
  for (let i = 0; i < pixels.data.length; i += 4 * 97) colours.add((pixels.data[i] >> 4) * 256 + (pixels.data[i + 1] >> 4) * 16 + (pixels.data[i + 2] >> 4));
  check(colours.size > 40, `the screenshot is not blank (${colours.size} colours)`);
  // The track: below the title, left of the squad, one road colour (whichever track the level
  // drew) fills most of the view, and it is not the sky's blue or the page's black.
  const [x0, y0, x1, y1] = [pixels.width * 0.1, pixels.height * 0.55, pixels.width * 0.3, pixels.height * 0.7];
  const shares = new Map();
  region(pixels, x0, y0, x1, y1, (r, g, b) => {
    const key = (r >> 5) * 64 + (g >> 5) * 8 + (b >> 5);
    shares.set(key, (shares.get(key) || 0) + 1);
    return false;
  });
  const [roadKey] = [...shares.entries()].sort((a, b) => b[1] - a[1])[0];
  const [rr, rg, rb] = [(roadKey >> 6) * 32 + 16, ((roadKey >> 3) & 7) * 32 + 16, (roadKey & 7) * 32 + 16];
  const road = region(pixels, x0, y0, x1, y1, (r, g, b) => (r >> 5) * 64 + (g >> 5) * 8 + (b >> 5) === roadKey);
  const skyOrBlack = (rb > rr + 40 && rb > rg) || rr + rg + rb < 60;
  check(road > 0.5 && !skyOrBlack, `the track is drawn (${(road * 100).toFixed(0)} % road colour ${rr},${rg},${rb})`);
  // 开始游戏: white strokes on the orange button.
  const [px, py] = menu.play.map((v) => v * scale);
  const box = [px - 60 * scale, py - 15 * scale, px + 60 * scale, py + 15 * scale];
  const ink = region(pixels, ...box, (r, g, b) => r > 220 && g > 220 && b > 220);
  const orange = region(pixels, ...box, (r, g, b) => r > 200 && g > 100 && g < 190 && b < 80);
  check(ink > 0.08 && ink < 0.6 && orange > 0.2, `开始游戏 is inked (${(ink * 100).toFixed(0)} % ink on ${(orange * 100).toFixed(0)} % orange)`);

  // 2. 开始游戏 and the tap to start, by touch.
  const coinsBefore = menu.coins;
  await page.touchscreen.tap(menu.play[0], menu.play[1]);
  const inGame = await waitFor((s) => s.page === 'InGame' && s.tapToStart, 'the tap-to-start page', 10000);
  await page.touchscreen.tap(inGame.tapToStart[0], inGame.tapToStart[1]);
  await waitFor((s) => s.page === 'InGame' && !s.tapToStart && s.squadX !== null, 'the run to start', 10000);

  // 3. A touch drag to the right steers the squad.
  const before = (await state()).squadX;
  const cdp = await context.newCDPSession(page);
  const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y: 500, id: 1 }] });
  await touch('touchStart', 150);
  for (let x = 150; x <= 330; x += 15) { await touch('touchMove', x); await page.waitForTimeout(20); }
  await page.waitForTimeout(200);
  const after = (await state()).squadX;
  await touch('touchEnd', 330);
  check(after - before > 0.5, `a drag to the right moved the squad (x ${before.toFixed(2)} -> ${after.toFixed(2)})`);
  const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
  check(scrolled[0] === 0 && scrolled[1] === 0 && scrolled[2] === 1, `the page neither scrolled nor zoomed (${scrolled})`);

  // What follows reads the game's state, not its pixels: one device pixel per CSS pixel.
  await drawAtOnePixelPerCssPixel(page, cdp);

  // 4. The built-in player plays a level to its end page and claims.
  const autoplayFrom = log.length;
  await page.goto(url + '?autoplay&levels=1');
  await waitFor((s) => s.page === 'MainMenu', 'the autoplay run', 30000);
  let battleSeen = false;
  const playing = () => log.findIndex((line, i) => i >= autoplayFrom && line.includes('game state: Playing'));
  const until = Date.now() + 240000;
  while (!(await page.evaluate(() => window.squadrunPage.ended !== null))) {
    if (!battleSeen && playing() >= 0 && log.some((line, i) => i > playing() && line.includes('Check is here'))) {
      battleSeen = true;
      await page.evaluate(() => window.squadrunPage.clearFrameTimes());
      await page.waitForTimeout(5000);
      figures.battleFrameMs = await page.evaluate(() => ({ p50: window.squadrunPage.frameTime(0.5), p99: window.squadrunPage.frameTime(0.99) }));
    }
    if (Date.now() > until) throw new Error('the autoplay level did not end in 4 minutes');
    await page.waitForTimeout(250);
  }
  const finished = log.find((line) => /autoplay: level 1 finished/.test(line));
  check(Boolean(finished), `the built-in player finished a level: ${finished}`);
  check(await page.evaluate(() => window.squadrunPage.ended === 0), 'the run ended cleanly');
  const coinsWon = await savedCoins();
  check(coinsWon > coinsBefore, `claiming saved the coins (${coinsBefore} -> ${coinsWon})`);
  check(await page.evaluate(() => window.squadrunPage.persist()), 'the saves were written to the browser\'s storage');

  // 5. A reload keeps them.
  // The plain address: reloading the autoplay one would play on and spend the coins.
  await page.goto(url);
  await waitFor((s) => s.page === 'MainMenu' && s.coins !== null, 'the main menu after a reload', 30000);
  // The counter shows large amounts to the hundred.
  const again = await waitFor((s) => Math.abs(s.coins - coinsWon) < 100, 'the coin counter', 5000).catch(() => state());
  const coinsKept = await savedCoins();
  check(coinsKept === coinsWon && Math.abs(again.coins - coinsWon) < 100,
        `the coins survived a reload (saved ${coinsKept}, shown ${again.coins})`);
  check(await page.evaluate(() => window.squadrunPage.storage) === 'persisted', 'the saves are in persisted storage');

  // A hidden tab pauses the loop and sends the app to the background; its return brings it back
  // through the app-open ad path.
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const logFrom = log.length;
  await setHidden(true);
  const hiddenAt = (await state()).frames;
  await page.waitForTimeout(500);
  const stillAt = (await state()).frames;
  await setHidden(false);
  await page.waitForTimeout(500);
  const resumedAt = (await state()).frames;
  const since = log.slice(logFrom).join('\n');
  check(stillAt === hiddenAt && resumedAt > stillAt, `a hidden tab pauses the loop (frames ${hiddenAt}, ${stillAt}, then ${resumedAt})`);
  check(/App State changed to : Background[\s\S]*App State changed to : Foreground/.test(since),
        'hiding and showing the tab goes through the app state (Background, then Foreground)');
  if (figures.battleFrameMs)
    console.log(`frame time at the final battle: p50 ${figures.battleFrameMs.p50.toFixed(2)} ms, p99 ${figures.battleFrameMs.p99.toFixed(2)} ms`);
  else
    check(false, 'the final battle was seen');

  // 6. A browser that refuses storage: said once, and the game plays from memory.
  const privatePage = await context.newPage();
  privatePage.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  await drawAtOnePixelPerCssPixel(privatePage);
  await privatePage.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('storage is off in this window', 'SecurityError'); };
  });
  await privatePage.goto(url);
  await privatePage.waitForFunction(() => window.squadrunPage.started && window.squadrunPage.state().page === 'MainMenu',
    null, { timeout: 30000, polling: 100 });
  const refusal = await privatePage.evaluate(() => [window.squadrunPage.storage, document.getElementById('notice').textContent]);
  check(refusal[0] === 'refused' && /保存/.test(refusal[1]), `refused storage is said and the game runs from memory (${refusal})`);
  await privatePage.close();

  // 7. A browser without WebGL 2 is told so in plain words.
  const oldPage = await context.newPage();
  await oldPage.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) { return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest); };
  });
  await oldPage.goto(url);
  const told = await oldPage.evaluate(() => document.getElementById('message').textContent);
  check(/WebGL 2/.test(told) && /不支持/.test(told), `no WebGL 2 is said in plain words ("${told.slice(0, 30)}...")`);
  await oldPage.close();
} catch (error) {
  check(false, String(error.stack || error));
} finally {
  await context.close().catch(() => {});
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
check(consoleErrors.length === 0, `no console errors${consoleErrors.length ? ': ' + consoleErrors.slice(0, 5).join(' | ') : ''}`);
if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
console.log(`${failures.length === 0 ? 'browser test passed' : 'browser test failed'}: ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
