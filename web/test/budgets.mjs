// Measures the web build against its budgets and prints the figures (no pass or fail: timings
// depend on the machine): the gzipped download, the first frame after navigation on loopback, and
// the browser's frame rate while level 1 plays, over its frame callback.
// Usage: node web/test/budgets.mjs [SITE_DIR] [SECONDS]
import path from 'node:path';
import { call, gzippedSize, open, sleep } from './page.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const seconds = Number(process.argv[3] || 10);
const { browser, url, close } = await open(site);
try {
  console.log(`download: ${(gzippedSize(site) / 1048576).toFixed(2)} MB gzipped (budget 5 MB)`);
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.bellstrikeFirstFrameAt !== undefined', { timeout: 30000 });
  console.log(`first frame: ${(await page.evaluate(() => window.bellstrikeFirstFrameAt)).toFixed(0)} ms after navigation (budget 2000 ms)`);
  await page.waitForFunction("Module.ccall('bellstrike_hero_running','number',[],[]) === 0", { timeout: 15000 });
  await sleep(1000);
  await page.touchscreen.tap(270, 600);
  await page.waitForFunction("Module.ccall('bellstrike_hero_running','number',[],[]) === 1", { timeout: 5000 });
  const frames0 = await call(page, 'bellstrike_frames');
  const { intervals, work } = await page.evaluate((s) => new Promise((resolve) => {
    const out = [];
    const work = [];
    let last = performance.now();
    const end = last + s * 1000;
    const tick = (now) => {
      out.push(now - last);
      work.push(Module.ccall('bellstrike_last_work_ms', 'number', [], []));
      last = now;
      if (now < end) requestAnimationFrame(tick); else resolve({ intervals: out, work });
    };
    requestAnimationFrame(tick);
  }), seconds);
  const frames = (await call(page, 'bellstrike_frames')) - frames0;
  const sorted = [...intervals].sort((a, b) => a - b);
  const late = intervals.filter((ms) => ms > 1000 / 60 * 1.5).length;
  console.log(`level 1: ${(frames / seconds).toFixed(1)} game frames/s over ${seconds} s (budget 60); ` +
              `frame interval median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, ` +
              `slowest ${sorted[sorted.length - 1].toFixed(1)} ms, ${late} of ${intervals.length} over 25 ms; ` +
              `the game's own work a frame: mean ${(work.reduce((a, b) => a + b, 0) / work.length).toFixed(1)} ms`);
} finally {
  await close();
}
