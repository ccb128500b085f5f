// Where a frame of level 1 goes in the browser: counts the WebGL calls the page makes per frame (by
// name), the game's own work per frame, and optionally writes a Chrome performance trace to look at
// in chrome://tracing or the DevTools performance panel. Prints figures, checks nothing.
// Usage: node web/test/profile.mjs [SITE_DIR] [SECONDS] [TRACE_JSON]
import path from 'node:path';
import { call, open, sleep } from './page.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const seconds = Number(process.argv[3] || 5);
const tracePath = process.argv[4];
const { browser, url, close } = await open(site);
try {
  const page = await browser.newPage();
  // Every method of the WebGL 2 context counts its calls; the counts are read between frames.
  await page.evaluateOnNewDocument(() => {
    window.glCalls = {};
    const proto = WebGL2RenderingContext.prototype;
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value !== 'function' || name === 'constructor') continue;
      const original = d.value;
      proto[name] = function (...args) {
        window.glCalls[name] = (window.glCalls[name] || 0) + 1;
        return original.apply(this, args);
      };
    }
  });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.bellstrikeFirstFrameAt !== undefined', { timeout: 30000 });
  await page.waitForFunction("Module.ccall('bellstrike_hero_running','number',[],[]) === 0", { timeout: 15000 });
  await sleep(500);
  await page.touchscreen.tap(270, 600);
  await page.waitForFunction("Module.ccall('bellstrike_hero_running','number',[],[]) === 1", { timeout: 5000 });
  await sleep(500);
  // The GPU process's own work shows with its categories (under SwiftShader it draws on the CPU).
  if (tracePath) await page.tracing.start({ path: tracePath, categories: ['toplevel', 'gpu', 'gpu.service', 'disabled-by-default-gpu.service', 'viz', 'cc', 'blink', 'v8.execute'] });
  const frames0 = await call(page, 'bellstrike_frames');
  const result = await page.evaluate((s) => new Promise((resolve) => {
    window.glCalls = {};
    const work = [];
    const intervals = [];
    let last = performance.now();
    const end = last + s * 1000;
    const tick = (now) => {
      intervals.push(now - last);
      last = now;
      work.push(Module.ccall('bellstrike_last_work_ms', 'number', [], []));
      if (now < end) requestAnimationFrame(tick); else resolve({ calls: window.glCalls, work, intervals });
    };
    requestAnimationFrame(tick);
  }), seconds);
  if (tracePath) await page.tracing.stop();
  const frames = (await call(page, 'bellstrike_frames')) - frames0;
  const mean = (a) => a.reduce((x, y) => x + y, 0) / a.length;
  console.log(`${frames} game frames in ${seconds} s (${(frames / seconds).toFixed(1)}/s); frame interval mean ` +
              `${mean(result.intervals).toFixed(1)} ms; the game's work a frame mean ${mean(result.work).toFixed(2)} ms`);
  const perFrame = Object.entries(result.calls).map(([n, c]) => [n, c / Math.max(frames, 1)]).sort((a, b) => b[1] - a[1]);
  const total = perFrame.reduce((x, [, c]) => x + c, 0);
  console.log(`WebGL calls a frame: ${total.toFixed(0)}`);
  for (const [n, c] of perFrame.slice(0, 25)) console.log(`  ${c.toFixed(1).padStart(8)}  ${n}`);
  if (tracePath) console.log(`trace written to ${tracePath}`);
} finally {
  await close();
}
