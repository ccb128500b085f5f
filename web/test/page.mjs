// What the browser test and the budget measurement share: a loopback server for the web folder and
// headless Chromium (Debian's) driven by puppeteer-core.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
// How often each counting probe was asked for.
export const probeCounts = {};
// While set, the server drops every connection without an answer, as a lost network does.
const network = { down: false };
export function setNetworkDown(down) { network.down = down; }

// A plain static server, gzip when asked, as a portal's would be.
export function serve(site) {
  const server = http.createServer((req, res) => {
    if (network.down) return req.socket.destroy();
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    // What the request backend is tried against: a small answer, a large one, an error and silence.
    if (name === '/probe/small') return res.end('hello');
    if (name === '/probe/large') return res.end(Buffer.alloc(3 * 1024 * 1024, 65));
    if (name === '/probe/missing') { res.writeHead(404); return res.end('no'); }
    if (name === '/probe/silent') return;  // never answers: the request's time limit ends it
    // Headers at once, then a byte every 100 ms for ever: only the whole transfer's time limit ends it.
    if (name === '/probe/trickle') {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      const timer = setInterval(() => res.write('.'), 100);
      res.on('close', () => clearInterval(timer));
      return;
    }
    // One hop to the small answer, and a loop that never ends (its hops are counted for the test).
    if (name === '/probe/redirect-once') { res.writeHead(302, { Location: '/probe/small' }); return res.end(); }
    if (name === '/probe/redirect-loop') {
      probeCounts.loop = (probeCounts.loop || 0) + 1;
      res.writeHead(302, { Location: `/probe/redirect-loop?hop=${probeCounts.loop}` });
      return res.end();
    }
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 6 });
      headers['Content-Encoding'] = 'gzip';
    }
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What a first visit downloads, gzipped: every file of the folder.
export function gzippedSize(site) {
  let total = 0;
  for (const name of fs.readdirSync(site)) total += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 6 }).length;
  return total;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's read-outs for tests (app/web/BrowserLoop.cpp), by name.
export const call = (page, name, ...args) =>
  page.evaluate((n, a) => Module.ccall(n, 'number', a.map((v) => (typeof v === 'string' ? 'string' : 'number')), a), name, args);
export const text = (page, name) => page.evaluate((n) => Module.ccall(n, 'string', [], []), name);

// Serves `site` and starts Chromium with a fresh profile: a 540x960 touch screen at one device pixel
// per CSS pixel, WebGL 2 on SwiftShader (no GPU needed). close() stops both and removes the profile.
export async function open(site) {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bellstrike-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required', '--window-size=540,960'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
                                           userDataDir: profile,
                                           defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: false } });
  const close = async () => {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, url, close };
}
