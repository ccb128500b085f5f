import { open, sleep, call } from './test/page.mjs';
import fs from 'node:fs';
import { execSync } from 'node:child_process';
// CPU seconds of every Chromium process of this browser, GPU process and renderer separately.
function cpu(rootPid) {
  const out = {};
  const all = execSync('ps -e -o pid=,ppid=,args=').toString().trim().split('\n').map((l) => l.trim().split(/\s+/));
  const mine = new Set([String(rootPid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of all) if (mine.has(ppid) && !mine.has(pid)) { mine.add(pid); grew = true; }
  }
  for (const [pid, , ...args] of all) {
    if (!mine.has(pid)) continue;
    const type = (args.join(' ').match(/--type=([a-z-]+)/) || [, 'other'])[1];
    const st = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    out[type] = (out[type] || 0) + (Number(st[11]) + Number(st[12])) / 100;
  }
  return out;
}
const mode = process.argv[3];
const { browser, url, close } = await open(process.argv[2]);
const page = await browser.newPage();
await page.evaluateOnNewDocument((mode) => {
  const p = WebGL2RenderingContext.prototype;
  if (mode === 'nodraw') { p.drawElements = function () {}; p.drawArrays = function () {}; }
  if (mode === 'quarter') { const v = p.viewport; p.viewport = function (x, y, w, h) { return v.call(this, x, y, w >> 1, h >> 1); }; }
  if (mode === 'nobuffer') { const b = p.bufferData; const seen = new Set(); p.bufferData = function (...a) { return b.apply(this, a); }; }
  if (mode === 'noarrays') { p.drawArrays = function () {}; }
  if (mode === 'nosky') { const d = p.drawArrays; p.drawArrays = function (m, f, c) { if (c !== 3) d.call(this, m, f, c); }; }
  if (mode === 'skyonly') { const d = p.drawArrays; p.drawArrays = function (m, f, c) { if (c === 3) d.call(this, m, f, c); }; }
  if (mode === 'subdata') {
    const bind = p.bindBuffer, data = p.bufferData, sub = p.bufferSubData;
    const bound = {}; const cap = new WeakMap();
    p.bindBuffer = function (t, b) { bound[t] = b; return bind.call(this, t, b); };
    p.bufferData = function (t, d, u, ...rest) {
      const b = bound[t];
      if (typeof d === 'number' || u !== this.STREAM_DRAW || !b) return data.call(this, t, d, u, ...rest);
      const view = rest.length ? new Uint8Array(d.buffer, d.byteOffset + rest[0], rest[1] ?? (d.byteLength - rest[0])) : d;
      const size = view.byteLength;
      if ((cap.get(b) || 0) < size) { const c = Math.max(size * 2, 65536); data.call(this, t, c, u); cap.set(b, c); }
      return sub.call(this, t, 0, view);
    };
  }
  if (mode === 'log') { const d = p.drawArrays; window.arr = []; p.drawArrays = function (m, f, c) { if (window.arr.length < 200) window.arr.push(c); d.call(this, m, f, c); }; }
  if (mode === 'noelements') { p.drawElements = function () {}; }
}, mode);
await page.goto(url, { waitUntil: 'load' });
await page.waitForFunction('window.bellstrikeFirstFrameAt !== undefined', { timeout: 30000 });
await sleep(1500);
await page.touchscreen.tap(270, 600);
await sleep(1000);
const f0 = await call(page, 'bellstrike_frames');
const c0 = cpu(browser.process().pid);
await sleep(3000);
const c1 = cpu(browser.process().pid);
const frames = (await call(page, 'bellstrike_frames')) - f0;
const per = Object.fromEntries(Object.keys(c1).map((k) => [k, (1000 * (c1[k] - (c0[k] || 0)) / frames).toFixed(1)]));
if (mode === 'log') console.log(JSON.stringify(await page.evaluate(() => window.arr)));
console.log(mode, 'game frames/s', (frames / 3).toFixed(1), 'CPU ms a frame', JSON.stringify(per));
await close();
