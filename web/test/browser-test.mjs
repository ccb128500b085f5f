// The browser test of the web build: serves build/web/site on loopback, opens it in headless Chromium
// (Debian's, through puppeteer-core) and plays it through the real page: the first frame, a tap that
// starts level 1, a drag that steers the hero, the pause of a hidden page, progress kept over a
// reload, and the start screen against the native build's screenshot.
// Usage: node web/test/browser-test.mjs SITE_DIR [NATIVE_START_SCREEN_PNG]
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { call, gzippedSize, open, sleep, text } from './page.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const nativeShot = process.argv[3];
const budgetBytes = 5 * 1024 * 1024;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

async function waitFor(page, expression, timeoutMs, what, ...args) {
  try {
    await page.waitForFunction(expression, { timeout: timeoutMs, polling: 50 }, ...args);
    return true;
  } catch {
    console.log(`     (timed out waiting for ${what})`);
    return false;
  }
}

// Compares two RGBA images of one size by layout: each is reduced to cells of 20x20 pixels (their mean
// colour), so animations and a few pixels of rasterisation differences do not count, but anything
// that moved, appeared or changed colour does.
function layoutDifference(a, b) {
  const cell = 20;
  let compared = 0, differing = 0;
  for (let cy = 0; cy + cell <= a.height; cy += cell)
    for (let cx = 0; cx + cell <= a.width; cx += cell) {
      const mean = (img) => {
        const sum = [0, 0, 0];
        for (let y = cy; y < cy + cell; y++)
          for (let x = cx; x < cx + cell; x++) {
            const i = (y * img.width + x) * 4;
            for (let c = 0; c < 3; c++) sum[c] += img.data[i + c];
          }
        return sum.map((s) => s / (cell * cell));
      };
      const ma = mean(a), mb = mean(b);
      compared++;
      if (Math.max(...ma.map((v, c) => Math.abs(v - mb[c]))) > 40) differing++;
    }
  return differing / compared;
}

const { browser, url, close } = await open(site);
let page;
try {
  const size = gzippedSize(site);
  check(size <= budgetBytes, `initial download ${(size / 1048576).toFixed(2)} MB gzipped (budget 5 MB)`);

  page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  // The probes' refused answers are meant; anything else the page reports as an error is not.
  page.on('console', (m) => { if (m.type() === 'error' && !(m.location()?.url || '').includes('/probe/')) errors.push(m.text()); });
  await page.goto(url, { waitUntil: 'load' });
  const firstFrame = await waitFor(page, 'window.bellstrikeFirstFrameAt !== undefined', 30000, 'the first frame');
  check(firstFrame, 'the first frame comes');
  if (!firstFrame) throw new Error('no first frame: ' + errors.join(' | '));
  const firstFrameMs = await page.evaluate(() => window.bellstrikeFirstFrameAt);
  console.log(`     first frame ${firstFrameMs.toFixed(0)} ms after navigation (budget 2000 ms on loopback)`);

  // The start screen: level 1 loaded and waiting for a tap. It is held still at its first frames for
  // the screenshot, as the native one is taken at the level's first frame.
  const startScreen = await page.waitForFunction(() => {
    if (Module.ccall('bellstrike_active_scene', 'string', [], []) !== '1' ||
        Module.ccall('bellstrike_hero_running', 'number', [], []) !== 0) return false;
    Module.ccall('bellstrike_test_hold', null, ['number'], [1]);
    return true;
  }, { timeout: 15000, polling: 'raf' }).then(() => true, () => false);
  check(startScreen, 'level 1 waits on its start screen');
  const shot = PNG.sync.read(await page.screenshot({ type: 'png' }));
  await call(page, 'bellstrike_test_hold', 0);
  await sleep(1500);
  check((await call(page, 'bellstrike_hero_running')) === 0, 'nothing starts without a tap');
  fs.writeFileSync(path.join(path.dirname(site), 'browser-start-screen.png'), PNG.sync.write(shot));
  if (nativeShot && fs.existsSync(nativeShot)) {
    const native = PNG.sync.read(fs.readFileSync(nativeShot));
    if (native.width !== shot.width || native.height !== shot.height) {
      check(false, `the start screen is ${shot.width}x${shot.height} like the native ${native.width}x${native.height}`);
    } else {
      const diff = layoutDifference(shot, native);
      check(diff <= 0.05, `the start screen matches the native one in layout (${(diff * 100).toFixed(1)} % of cells differ, 5 % allowed)`);
    }
  } else {
    console.log('     (no native screenshot given: the start screen is not compared)');
  }

  // A tap (a touch, as on a phone) starts the run.
  await page.touchscreen.tap(270, 600);
  check(await waitFor(page, "Module.ccall('bellstrike_hero_running','number',[],[]) === 1", 5000, 'the run'),
        'a tap starts level 1');
  const z0 = await call(page, 'bellstrike_hero_z');
  await sleep(500);
  check((await call(page, 'bellstrike_hero_z')) !== z0, 'the hero runs on its own');

  // A drag to the right steers the hero right, then one to the left steers it back.
  const x0 = await call(page, 'bellstrike_hero_x');
  await page.touchscreen.touchStart(200, 700);
  for (let i = 1; i <= 10; i++) {
    await page.touchscreen.touchMove(200 + i * 12, 700);
    await sleep(16);
  }
  await sleep(200);
  const x1 = await call(page, 'bellstrike_hero_x');
  await page.touchscreen.touchEnd();
  check(x1 > x0 + 0.2, `a drag to the right steers the hero right (x ${x0.toFixed(2)} -> ${x1.toFixed(2)})`);
  await page.mouse.move(330, 700);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) {
    await page.mouse.move(330 - i * 12, 700);
    await sleep(16);
  }
  await sleep(200);
  const x2 = await call(page, 'bellstrike_hero_x');
  await page.mouse.up();
  check(x2 < x1 - 0.2, `a mouse drag to the left steers it left (x ${x1.toFixed(2)} -> ${x2.toFixed(2)})`);

  // Hidden, the game pauses and its time stands; visible again, it goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  check((await call(page, 'bellstrike_paused')) === 1, 'a hidden page pauses the game at once');
  const t0 = await call(page, 'bellstrike_game_time');
  await sleep(500);
  check((await call(page, 'bellstrike_game_time')) === t0, 'no game time passes while hidden');
  await setHidden(false);
  await sleep(300);
  check((await call(page, 'bellstrike_paused')) === 0 && (await call(page, 'bellstrike_game_time')) > t0,
        'visible again, the game goes on');

  // Web requests from the page keep the engine's rules: the size limit, the time limit, errors and
  // the schemes that may be fetched.
  const fetches = {
    small: await page.evaluate((u) => Module.ccall('bellstrike_test_fetch', 'number', ['string', 'number', 'number'], [u, 1024, 5000]), url + 'probe/small'),
    large: await page.evaluate((u) => Module.ccall('bellstrike_test_fetch', 'number', ['string', 'number', 'number'], [u, 1048576, 5000]), url + 'probe/large'),
    missing: await page.evaluate((u) => Module.ccall('bellstrike_test_fetch', 'number', ['string', 'number', 'number'], [u, 1024, 5000]), url + 'probe/missing'),
    silent: await page.evaluate((u) => Module.ccall('bellstrike_test_fetch', 'number', ['string', 'number', 'number'], [u, 1024, 700]), url + 'probe/silent'),
    scheme: await page.evaluate(() => Module.ccall('bellstrike_test_fetch', 'number', ['string', 'number', 'number'], ['ftp://127.0.0.1/x', 1024, 5000])),
  };
  const result = (id) => page.evaluate((i) => Module.ccall('bellstrike_test_fetch_result', 'string', ['number'], [i]), id);
  await waitFor(page, (ids) => Object.values(ids).every((i) => Module.ccall('bellstrike_test_fetch_result', 'string', ['number'], [i]) !== 'pending'),
                5000, 'the web requests', fetches);
  const r = {};
  for (const [k, id] of Object.entries(fetches)) r[k] = await result(id);
  check(r.small === 'done 200 5 ', `a small answer arrives whole (${r.small})`);
  check(/^done \d+ 0 Body larger than the limit of 1048576 bytes/.test(r.large), `a body over the limit is refused (${r.large})`);
  check(r.missing === 'done 404 0 HTTP error 404', `an HTTP error is one (${r.missing})`);
  check(/^done 0 0 Could not fetch/.test(r.silent), `a silent server is given up at the time limit (${r.silent})`);
  check(/^done 0 0 Refused URL/.test(r.scheme), `other schemes are refused (${r.scheme})`);

  const summary = await text(page, 'bellstrike_frame_summary');
  console.log(`     frames in the browser's frame callback: ${summary}`);

  // Progress survives a reload: a player who reached level 7 comes back to level 7. The progress is
  // written as the game writes it on a win; the page keeps it in IndexedDB.
  await call(page, 'bellstrike_test_reach_level', 7);
  check(await waitFor(page, '!Module.bellstrikeSyncPending()', 5000, 'the save'), 'the save reaches IndexedDB');
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'window.bellstrikeFirstFrameAt !== undefined', 30000, 'the first frame after the reload');
  await waitFor(page, "Module.ccall('bellstrike_active_scene','string',[],[]) === '7'", 10000, 'level 7');
  check((await call(page, 'bellstrike_pref_int', 'LevelNumber', -1)) === 7 && (await text(page, 'bellstrike_active_scene')) === '7',
        'progress survives a reload: level 7 is played again');
  check(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join(' | ') : ''));
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await close();
}
console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
