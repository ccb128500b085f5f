import { open, sleep } from './page.mjs';
const { browser, url, close } = await open('/work/wt/i21/build/web/site');
const page = await browser.newPage();
page.on('console', (m) => console.log('console:', m.type(), m.text().slice(0, 200)));
await page.goto(url);
await page.waitForFunction('window.bellstrikeFirstFrameAt !== undefined', { timeout: 30000 });
await sleep(4000);
console.log(await page.evaluate(() => new TextDecoder().decode(FS.readFile('/data/bellstrike.log'))));
await close();
