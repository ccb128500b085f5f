// Where a frame of level 1 goes in the browser: counts the WebGL calls the page makes per frame (by
// name), the game's own work per frame, the CPU time Chromium's GPU process spends a frame (under
// SwiftShader it rasterises there), and optionally writes a Chrome performance trace to look at in
// chrome://tracing or the DevTools performance panel. --without leaves one kind of drawing out, to
// see what it costs: meshes (every mesh draw), ui (the UI's quads), sky, or shading (every fragment
// shader made flat, so only rasterising, depth and blending remain). --scale=S holds the 3D scene at
// that share of the canvas's size instead of letting the frame times pick it. Prints figures, checks
// nothing.
// Usage: node web/test/profile.mjs [SITE_DIR] [SECONDS] [TRACE_JSON] [--without=meshes|ui|sky|shading] [--scale=S]
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { call, open, sleep } from './page.mjs';

const flags = process.argv.slice(2).filter((a) => a.startsWith('--'));
const args = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const site = path.resolve(args[0] || 'build/web/site');
const seconds = Number(args[1] || 5);
const tracePath = args[2];
const without = (flags.find((f) => f.startsWith('--without=')) || '').slice('--without='.length);
const heldScale = Number((flags.find((f) => f.startsWith('--scale=')) || '=0').split('=')[1]);
if (without && !['meshes', 'ui', 'sky', 'shading'].includes(without)) throw new Error(`--without=${without}: meshes, ui, sky or shading`);

// CPU seconds so far of this browser's GPU process (Linux's /proc).
function gpuProcessSeconds(browser) {
  const profile = browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir='));
  const line = execSync('ps -e -o pid=,args=').toString().split('\n')
    .find((l) => l.includes('--type=gpu-process') && l.includes(profile));
  if (!line) return NaN;
  const stat = fs.readFileSync(`/proc/${line.trim().split(/\s+/)[0]}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(stat[11]) + Number(stat[12])) / 100;
}

const { browser, url, close } = await open(site);
try {
  const page = await browser.newPage();
  // Every method of the WebGL 2 context counts its calls; the counts are read between frames.
  await page.evaluateOnNewDocument((without) => {
    window.glCalls = {};
    const proto = WebGL2RenderingContext.prototype;
    // The sky (and the pass that scales a smaller scene up) draws three vertices without indices;
    // the UI's quads are the others.
    const drawArrays = proto.drawArrays;
    if (without === 'meshes') proto.drawElements = proto.drawElementsInstanced = function () {};
    if (without === 'sky') proto.drawArrays = function (m, f, n) { if (n !== 3) drawArrays.call(this, m, f, n); };
    if (without === 'ui') proto.drawArrays = function (m, f, n) { if (n === 3) drawArrays.call(this, m, f, n); };
    if (without === 'shading') {
      const shaderSource = proto.shaderSource;
      proto.shaderSource = function (shader, source) {
        if (/gl_Position/.test(source)) return shaderSource.call(this, shader, source);
        const version = source.split('\n')[0];
        return shaderSource.call(this, shader, `${version}\nprecision mediump float; out vec4 flat_; void main() { flat_ = vec4(0.6); }`);
      };
    }
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value !== 'function' || name === 'constructor') continue;
      const original = d.value;
      proto[name] = function (...args) {
        window.glCalls[name] = (window.glCalls[name] || 0) + 1;
        return original.apply(this, args);
      };
    }
  }, without);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.bellstrikeFirstFrameAt !== undefined', { timeout: 30000 });
  await page.waitForFunction("Module.ccall('bellstrike_hero_running','number',[],[]) === 0", { timeout: 15000 });
  await sleep(500);
  await page.touchscreen.tap(270, 600);
  await page.waitForFunction("Module.ccall('bellstrike_hero_running','number',[],[]) === 1", { timeout: 5000 });
  if (heldScale > 0) await page.evaluate((v) => Module.ccall('bellstrike_test_scene_scale', null, ['number'], [v]), heldScale);
  await sleep(heldScale > 0 ? 500 : 2000);  // without a held scale, time for the frame times to pick one
  // The GPU process's own work shows with its categories (under SwiftShader it draws on the CPU).
  if (tracePath) await page.tracing.start({ path: tracePath, categories: ['toplevel', 'gpu', 'gpu.service', 'disabled-by-default-gpu.service', 'viz', 'cc', 'blink', 'v8.execute'] });
  const frames0 = await call(page, 'bellstrike_frames');
  const gpu0 = gpuProcessSeconds(browser);
  const result = await page.evaluate((s) => new Promise((resolve) => {
    window.glCalls = {};
    const work = [];
    const intervals = [];
    const scales = [];
    let last = performance.now();
    const end = last + s * 1000;
    const tick = (now) => {
      intervals.push(now - last);
      last = now;
      work.push(Module.ccall('bellstrike_last_work_ms', 'number', [], []));
      scales.push(Module.ccall('bellstrike_scene_scale', 'number', [], []));
      if (now < end) requestAnimationFrame(tick); else resolve({ calls: window.glCalls, work, intervals, scales });
    };
    requestAnimationFrame(tick);
  }), seconds);
  if (tracePath) await page.tracing.stop();
  const frames = (await call(page, 'bellstrike_frames')) - frames0;
  const gpuMs = (1000 * (gpuProcessSeconds(browser) - gpu0)) / Math.max(frames, 1);
  const mean = (a) => a.reduce((x, y) => x + y, 0) / a.length;
  console.log(`${without ? `without ${without}: ` : ''}${frames} game frames in ${seconds} s (${(frames / seconds).toFixed(1)}/s); ` +
              `frame interval mean ${mean(result.intervals).toFixed(1)} ms; the game's work a frame mean ` +
              `${mean(result.work).toFixed(2)} ms; the GPU process's CPU a frame ${gpuMs.toFixed(1)} ms (all its threads); ` +
              `the scene at ${Math.min(...result.scales).toFixed(2)}-${Math.max(...result.scales).toFixed(2)} of the canvas`);
  const perFrame = Object.entries(result.calls).map(([n, c]) => [n, c / Math.max(frames, 1)]).sort((a, b) => b[1] - a[1]);
  const total = perFrame.reduce((x, [, c]) => x + c, 0);
  console.log(`WebGL calls a frame: ${total.toFixed(0)}`);
  for (const [n, c] of perFrame.slice(0, 25)) console.log(`  ${c.toFixed(1).padStart(8)}  ${n}`);
  if (tracePath) console.log(`trace written to ${tracePath}`);
} finally {
  await close();
}
