// The browser test of the web build: serves build/web/site on loopback, opens it in headless Chromium
// (Debian's, through puppeteer-core) and plays it through the real page: the first frame, a tap that
// starts level 1, a drag that steers the hero, the pause of a hidden page, progress kept over a
// reload, and the start screen against the native build's screenshot.
// Usage: node web/test/browser-test.mjs SITE_DIR [NATIVE_START_SCREEN_PNG]
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { call, gzippedSize, open, probeCounts, setNetworkDown, sleep, text } from './page.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const nativeShot = process.argv[3];
const budgetBytes = 5 * 1024 * 1024;
// The frame rate level 1 must keep in the browser's frame callback. Chromium draws it with
// SwiftShader, on the processor, so the rate depends on the machine: 30-47 frames/s on 15 busy
// cores, 11-18 on 2 of them (the whole test held there with taskset while other builds ran). Half
// of the lowest means the page or the build got slower, not the machine; BELLSTRIKE_WEB_MIN_FPS
// sets the floor for a known machine.
const minimumFps = Number(process.env.BELLSTRIKE_WEB_MIN_FPS || 6);
// As played, with the scene drawn smaller while frames run slow: 37-54 frames/s on 15 busy cores,
// 24-37 on 2 of them; half of the lowest again (BELLSTRIKE_WEB_MIN_PLAYED_FPS for a known machine).
const minimumPlayedFps = Number(process.env.BELLSTRIKE_WEB_MIN_PLAYED_FPS || 12);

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
    Module.ccall('bellstrike_test_scene_scale', null, ['number'], [1]);  // the scene at full size, as natively
    return true;
  }, { timeout: 15000, polling: 'raf' }).then(() => true, () => false);
  check(startScreen, 'level 1 waits on its start screen');
  // The house float ad loads at its own pace and is not there yet in the native first frame: it is
  // set aside for the picture (two frames drawn without it), then put back.
  const floatAd = await call(page, 'bellstrike_test_float_ad', 0);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = PNG.sync.read(await page.screenshot({ type: 'png' }));
  await call(page, 'bellstrike_test_float_ad', 1);
  if (floatAd) console.log('     (the house float ad was showing; it is left out of the comparison)');
  await call(page, 'bellstrike_test_hold', 0);
  await call(page, 'bellstrike_test_scene_scale', 0);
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

  // Level 1 for two seconds at a time: how fast the browser's frame callback comes, how much of each
  // frame is the page's own work (the game's update and its WebGL calls) and how large the 3D scene
  // is drawn. Under SwiftShader the GPU process rasterises on the processor, and that, not the page,
  // sets the rate here; the page's share must fit a 60 fps frame with room to spare. First with the
  // scene held at full size, then as the page plays it: drawn smaller while frames run slow.
  const measure = () => page.evaluate(() => new Promise((resolve) => {
    const work = [], scales = [];
    const frames0 = Module.ccall('bellstrike_frames', 'number', [], []);
    const start = performance.now();
    const tick = (now) => {
      work.push(Module.ccall('bellstrike_last_work_ms', 'number', [], []));
      scales.push(Module.ccall('bellstrike_scene_scale', 'number', [], []));
      if (now - start < 2000) return requestAnimationFrame(tick);
      const frames = Module.ccall('bellstrike_frames', 'number', [], []) - frames0;
      // Medians, so a frame the machine took the processor away from does not count as work.
      const median = (a) => a.sort((x, y) => x - y)[Math.floor(a.length / 2)];
      resolve({ fps: frames / ((now - start) / 1000), work: median(work), scale: median(scales) });
    };
    requestAnimationFrame(tick);
  }));
  await call(page, 'bellstrike_test_scene_scale', 1);
  const full = await measure();
  await call(page, 'bellstrike_test_scene_scale', 0);
  await sleep(1500);  // a slow start drops the scale within a window of frames; a step up takes seconds
  const pace = await measure();
  console.log(`     level 1 at full size: ${full.fps.toFixed(1)} frames/s in the browser's frame callback, the page's ` +
              `own work ${full.work.toFixed(1)} ms a frame (median; the rest is SwiftShader's rasterising)`);
  console.log(`     level 1 as played: ${pace.fps.toFixed(1)} frames/s with the scene drawn at ${pace.scale.toFixed(2)} ` +
              `of the canvas's size (median), the page's own work ${pace.work.toFixed(1)} ms`);
  check(full.work < 12, `the page's own work fits a 60 fps frame (${full.work.toFixed(1)} ms of 16.7)`);
  check(full.fps >= minimumFps, `level 1 plays on at ${full.fps.toFixed(1)} frames/s at full size under SwiftShader (${minimumFps} at least)`);
  check(pace.fps >= minimumPlayedFps, `level 1 plays at ${pace.fps.toFixed(1)} frames/s as played (${minimumPlayedFps} at least)`);
  // Frames well short of 60 a second at full size must bring the scene's size down, and that must
  // make the game faster, not slower (half the side draws a quarter of the pixels: 1.5 times the
  // rate on 2 loaded cores); on time at full size, it stays about full.
  if (full.fps < 50) {
    check(pace.scale < 1, `slow frames draw the scene smaller (${pace.scale.toFixed(2)} of the canvas)`);
    check(pace.fps >= full.fps * 1.1, `the smaller scene plays faster (${pace.fps.toFixed(1)} against ${full.fps.toFixed(1)} frames/s)`);
  } else if (full.fps >= 57) {
    check(pace.scale >= 0.8, `frames on time keep the scene near full size (${pace.scale.toFixed(2)})`);
  }

  // The drawing buffer follows the device's pixels per CSS pixel, up to two: a phone's third would
  // more than double what each frame shades. Each is [device pixels per CSS pixel, buffer width].
  const viewport = page.viewport();
  for (const [ratio, width] of [[1.5, 810], [3, 1080], [1, 540]]) {
    await page.setViewport({ ...viewport, deviceScaleFactor: ratio });
    const ok = await waitFor(page, (w) => document.getElementById('canvas').width === w, 3000, `a buffer ${width} wide`, width);
    const got = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(ok && got[1] === Math.round(got[0] * 16 / 9),
          `at ${ratio} device pixels per CSS pixel the drawing buffer is ${got[0]}x${got[1]} (${width} wide expected)`);
  }

  // Hidden for real (another tab brought to the front, as a player switching tabs does), the game
  // pauses and its time stands; brought back, it goes on.
  const otherTab = await browser.newPage();
  await otherTab.bringToFront();
  check(await waitFor(page, "document.visibilityState === 'hidden' && Module.ccall('bellstrike_paused','number',[],[]) === 1", 4000,
                      'the pause'), 'a page hidden behind another tab pauses the game');
  const t0 = await call(page, 'bellstrike_game_time');
  await sleep(500);
  check((await call(page, 'bellstrike_game_time')) === t0, 'no game time passes while hidden');
  await page.bringToFront();
  await otherTab.close();
  await sleep(300);
  check((await call(page, 'bellstrike_paused')) === 0 && (await call(page, 'bellstrike_game_time')) > t0,
        'visible again, the game goes on');

  // Web requests from the page keep the engine's rules: the size limit, the time limits, redirects,
  // errors and the schemes that may be fetched. Each is [path or URL, body limit, time limit,
  // connect timeout, redirects allowed].
  const requests = {
    small: ['probe/small', 1024, 5000, 5000, 3],
    large: ['probe/large', 1048576, 5000, 5000, 3],
    missing: ['probe/missing', 1024, 5000, 5000, 3],
    silent: ['probe/silent', 1024, 5000, 600, 3],
    trickle: ['probe/trickle', 1048576, 900, 600, 3],
    redirectOnce: ['probe/redirect-once', 1024, 5000, 5000, 3],
    redirectRefused: ['probe/redirect-once', 1024, 5000, 5000, 0],
    redirectLoop: ['probe/redirect-loop', 1024, 5000, 5000, 3],
    scheme: ['ftp://127.0.0.1/x', 1024, 5000, 5000, 3],
  };
  const fetches = await page.evaluate((base, all) => {
    const started = {};
    for (const [k, [where, ...limits]] of Object.entries(all))
      started[k] = Module.ccall('bellstrike_test_fetch', 'number', ['string', 'number', 'number', 'number', 'number'],
                                [where.includes('://') ? where : base + where, ...limits]);
    window.bellstrikeFetchStart = performance.now();
    return started;
  }, url, requests);
  const result = (id) => page.evaluate((i) => Module.ccall('bellstrike_test_fetch_result', 'string', ['number'], [i]), id);
  // When each ended, in ms after the start, as the page sees it.
  await page.evaluate((ids) => new Promise((resolve) => {
    window.bellstrikeFetchEnd = {};
    const tick = () => {
      for (const [k, i] of Object.entries(ids))
        if (!(k in window.bellstrikeFetchEnd) && Module.ccall('bellstrike_test_fetch_result', 'string', ['number'], [i]) !== 'pending')
          window.bellstrikeFetchEnd[k] = performance.now() - window.bellstrikeFetchStart;
      if (Object.keys(window.bellstrikeFetchEnd).length === Object.keys(ids).length ||
          performance.now() - window.bellstrikeFetchStart > 6000) resolve();
      else setTimeout(tick, 20);
    };
    tick();
  }), fetches);
  const ended = await page.evaluate(() => window.bellstrikeFetchEnd);
  const r = {};
  for (const [k, id] of Object.entries(fetches)) r[k] = await result(id);
  check(r.small === 'done 200 5 ', `a small answer arrives whole (${r.small})`);
  check(/^done \d+ 0 Body larger than the limit of 1048576 bytes/.test(r.large), `a body over the limit is refused (${r.large})`);
  check(r.missing === 'done 404 0 HTTP error 404', `an HTTP error is one (${r.missing})`);
  check(/^done 0 0 Could not fetch: no answer within the connect timeout of 600 ms/.test(r.silent) && ended.silent < 2000,
        `a server that never answers is given up at the connect timeout (${r.silent}, after ${ended.silent?.toFixed(0)} ms)`);
  check(/^done 200 0 Timed out after 900 ms/.test(r.trickle) && ended.trickle >= 800 && ended.trickle < 2500,
        `a body that never ends is cut off at the time limit, not the connect timeout (${r.trickle}, after ${ended.trickle?.toFixed(0)} ms)`);
  check(r.redirectOnce === 'done 200 5 ', `a redirect within the limit is followed (${r.redirectOnce})`);
  check(/^done 0 0 Could not fetch/.test(r.redirectRefused), `with no redirects allowed, one is refused (${r.redirectRefused})`);
  check(/^done 0 0 Could not fetch/.test(r.redirectLoop) && ended.redirectLoop < 4000 && probeCounts.loop <= 21,
        `a redirect loop ends in an error well within the time limit (${r.redirectLoop}; ${probeCounts.loop} hops, after ${ended.redirectLoop?.toFixed(0)} ms)`);
  check(/^done 0 0 Refused URL/.test(r.scheme), `other schemes are refused (${r.scheme})`);

  // The full-screen house ad plays its promotional clip through a <video> element into the ad's
  // render texture: frames keep arriving while it shows.
  const uploads0 = await call(page, 'bellstrike_video_uploads');
  const adShown = await waitFor(page, (before) => {
    Module.ccall('bellstrike_test_show_house_ad', null, [], []);
    return Module.ccall('bellstrike_video_uploads', 'number', [], []) >= before + 10;
  }, 10000, 'the house ad\'s video', uploads0);
  const uploads1 = await call(page, 'bellstrike_video_uploads');
  check(adShown, `the house ad's video plays into its texture (${uploads1 - uploads0} frames uploaded)`);
  // The clip shows in the ad's middle band (between the game's top bar and the install button):
  // its golden bell is there, and the picture moves from one moment to the next.
  const band = async () => {
    const shot = await page.screenshot({ type: 'png' });
    const png = PNG.sync.read(shot);
    return { shot, png, top: Math.floor(png.height * 0.25), bottom: Math.floor(png.height * 0.62) };
  };
  const first = await band();
  await sleep(400);
  const second = await band();
  fs.writeFileSync(path.join(path.dirname(site), 'browser-house-ad.png'), first.shot);
  let gold = 0, moved = 0;
  for (let y = first.top; y < first.bottom; y++)
    for (let x = 0; x < first.png.width; x++) {
      const i = (y * first.png.width + x) * 4;
      const [r, g, b] = [first.png.data[i], first.png.data[i + 1], first.png.data[i + 2]];
      if (r > 200 && g > 150 && b < 90) gold++;
      if (Math.abs(r - second.png.data[i]) + Math.abs(g - second.png.data[i + 1]) + Math.abs(b - second.png.data[i + 2]) > 60) moved++;
    }
  check(gold > 2000 && moved > 500, `the clip is on screen and moving (${gold} pixels of bell gold, ${moved} changed in 0.4 s)`);

  // A rewarded video (the ad network's) plays to its end and the reward comes to the game.
  check(await waitFor(page, () => Module.ccall('bellstrike_test_rewarded', 'number', ['number'], [1.5]) === 1, 10000,
                      'a rewarded video to be ready'), 'a rewarded video is shown');
  check(await waitFor(page, () => Module.ccall('bellstrike_test_reward', 'number', [], []) === 1, 8000, 'the reward'),
        'the reward comes once it has played');

  const summary = await text(page, 'bellstrike_frame_summary');
  console.log(`     frames in the browser's frame callback: ${summary}`);

  // Progress survives a reload: a player who reached level 7 comes back to level 7. The progress is
  // written as the game writes it on a win; the page keeps it in IndexedDB.
  await call(page, 'bellstrike_test_reach_level', 7);
  check(await waitFor(page, '!Module.bellstrikeSyncPending()', 5000, 'the save'), 'the save reaches IndexedDB');
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'window.bellstrikeFirstFrameAt !== undefined', 30000, 'the first frame after the reload');
  console.log(`     first frame after the reload ${(await page.evaluate(() => window.bellstrikeFirstFrameAt)).toFixed(0)} ms`);
  await waitFor(page, "Module.ccall('bellstrike_active_scene','string',[],[]) === '7'", 10000, 'level 7');
  check((await call(page, 'bellstrike_pref_int', 'LevelNumber', -1)) === 7 && (await text(page, 'bellstrike_active_scene')) === '7',
        'progress survives a reload: level 7 is played again');

  // Offline after the first visit: the service worker has kept the page's files, so with the
  // network gone the page still loads and the game still starts, with its progress.
  const kept = await waitFor(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1) return false;
    return (await (await caches.open(names[0])).keys()).length >= 5;
  }, 10000, 'the offline copy');
  check(kept, "the page's files are kept for offline play");
  setNetworkDown(true);
  try {
    await page.reload({ waitUntil: 'load' });
    check(await waitFor(page, 'window.bellstrikeFirstFrameAt !== undefined', 30000, 'the first frame offline') &&
          await waitFor(page, "Module.ccall('bellstrike_active_scene','string',[],[]) === '7'", 10000, 'level 7 offline'),
          'offline, the page loads from its copy and level 7 is played again');
  } finally {
    setNetworkDown(false);
  }
  check(errors.length === 0, 'no errors on the page' + (errors.length ? ': ' + errors.join(' | ') : ''));
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await close();
}
console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
process.exit(failures ? 1 : 0);
