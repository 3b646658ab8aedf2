// The page around the game, as a phone meets it in headless Chromium: a shared link plays, a
// cold visit stays within its budget before the first frame, the page is labelled, takes the
// whole screen at the first tap and is installable, a repeat visit costs next to nothing, a bad
// game option is said on the page, a browser without WebGL 2 is told why, and after one visit
// the game plays with the network off. Usage: node site_test.mjs SITE_FOLDER SCREENSHOT_FOLDER
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { bytesBeforeFirstFrame, checks, launch, listAnswers, phone, serve, sleep, waitForFrames, watchErrors }
  from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../../build/web/site'));
const shots = path.resolve(process.argv[3] ?? path.join(here, '../../build/web/screenshots'));
mkdirSync(shots, { recursive: true });

const coldBudget = 1_500_000;  // bytes on the wire before the first frame
const repeatBudget = 50_000;   // bytes on the wire for a whole repeat visit
const sharedLink = '?utm_source=share&utm_medium=social&fbclid=IwAR2xYz0&seed=3';

const run = checks();
const served = await serve(site);
const browser = await launch();
// A console error is a failure, except the game's own line about the bad option asked for.
let expectedError = null;
const page = await browser.newPage();
await page.setViewport(phone);
watchErrors(page, (text) => { if (!expectedError || !expectedError.test(text)) run.problem(text); });
const said = [];
page.on('console', (message) => { if (message.type() === 'info') said.push(message.text()); });
const cdp = await page.createCDPSession();

try {
  await run.run('a shared link plays, within budget before its first frame', async () => {
    const since = served.answers.length;
    await page.goto(served.url + sharedLink);
    await waitForFrames(page, 30);
    const bytes = await bytesBeforeFirstFrame(page, served, since);
    console.log(`  cold visit: ${bytes} bytes before the first frame`);
    if (bytes > coldBudget) throw new Error(`${bytes} bytes before the first frame (budget ${coldBudget})`);
    if (!said.some((line) => line.includes('utm_source, utm_medium, fbclid')))
      throw new Error('the ignored link parameters were not named in the console: ' + JSON.stringify(said));
    if (await page.$eval('#message', (panel) => !panel.hidden)) throw new Error('the page shows a message');
    await page.screenshot({ path: path.join(shots, 'title.png') });
  });

  await run.run('the game is labelled for screen readers and the page can be zoomed by choice', async () => {
    const facts = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const news = document.querySelector('[aria-live]');
      return {
        role: canvas.getAttribute('role'), label: canvas.getAttribute('aria-label'),
        live: news && news.getAttribute('aria-live'),
        description: document.querySelector('meta[name="description"]')?.content ?? '',
        viewport: document.querySelector('meta[name="viewport"]').content,
      };
    });
    if (!facts.role || !facts.label) throw new Error('the canvas has no role or no label: ' + JSON.stringify(facts));
    if (facts.live !== 'polite') throw new Error('there is no polite live region for the level news');
    if (!facts.description) throw new Error('the page has no description');
    if (/user-scalable\s*=\s*no|maximum-scale/.test(facts.viewport))
      throw new Error('the viewport forbids zooming: ' + facts.viewport);
  });

  await run.run('the first tap takes the whole screen', async () => {
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.3);
    await page.waitForFunction(() => document.fullscreenElement, { timeout: 5_000 });
  });

  await run.run('the browser finds the page installable', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 20_000 });
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length)
      throw new Error('installability errors: ' + installabilityErrors.map((e) => e.errorId).join(', '));
  });

  await run.run('a repeat visit costs next to nothing', async () => {
    const before = served.sent, since = served.answers.length;
    await page.goto(served.url + '?seed=3');
    await waitForFrames(page, 30);
    await sleep(1000);  // the browser's check for a newer service worker
    const bytes = served.sent - before;
    console.log(`  repeat visit: ${bytes} bytes (${listAnswers(served.answers.slice(since)) || 'nothing asked'})`);
    if (bytes > repeatBudget) throw new Error(`${bytes} bytes (budget ${repeatBudget})`);
  });

  await run.run('a bad game option is said on the page, with a way to play', async () => {
    expectedError = /--seed must be a whole number/;
    await page.goto(served.url + '?seed=abc&utm_source=share');
    await page.waitForSelector('#message:not([hidden])', { timeout: 20_000 });
    const text = await page.$eval('#message p', (p) => p.textContent);
    if (!text.includes('--seed') || !text.includes('"abc"')) throw new Error('the message says: ' + text);
    await page.screenshot({ path: path.join(shots, 'bad-link.png') });
    await page.tap('#message button');
    await waitForFrames(page, 30);
    if (new URL(page.url()).searchParams.has('seed')) throw new Error('the game started again with the bad option');
    expectedError = null;
  });

  await run.run('without WebGL 2 the page says what the browser says', async () => {
    const plain = await launch(['--disable-webgl2']);
    try {
      const bare = await plain.newPage();
      await bare.setViewport(phone);
      await bare.goto(served.url);
      await bare.waitForSelector('#message:not([hidden])', { timeout: 10_000 });
      const text = await bare.$eval('#message p', (p) => p.textContent);
      if (!/WebGL 2, and the browser says: “.+”/.test(text)) throw new Error('the message says: ' + text);
    } finally {
      await plain.close();
    }
  });

  await run.run('after a first visit a reload plays with the network off', async () => {
    served.server.kill();
    await new Promise((resolve) => served.server.once('exit', resolve));
    await page.reload();
    await waitForFrames(page, 60);
    await page.screenshot({ path: path.join(shots, 'offline.png') });
  });
} finally {
  await browser.close();
  served.server.kill();
}
run.report();
