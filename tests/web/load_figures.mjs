// Prints what loading the built site costs a phone: bytes on the wire before the first frame
// and the time to it, for a first visit and a repeat one, on this machine's network and on a
// slow mobile one (1.6 Mbit/s down, 150 ms round trips, as Lighthouse's mobile profile). A
// measurement, not a test: it fails only when the page does not play.
// Usage: node load_figures.mjs [SITE_FOLDER]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { bytesBeforeFirstFrame, launch, phone, serve, sleep, waitForFrames } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../../build/web/site'));
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

const served = await serve(site);
try {
  for (const [network, conditions] of [['local', null], ['1.6 Mbit/s, 150 ms', slowNetwork]]) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.setViewport(phone);
      const cdp = await page.createCDPSession();
      if (conditions) await cdp.send('Network.emulateNetworkConditions', conditions);
      for (const visit of ['first visit', 'repeat visit']) {
        const since = served.answers.length, before = served.sent;
        await page.goto(served.url);
        await waitForFrames(page, 30, 120_000);
        const bytes = await bytesBeforeFirstFrame(page, served, since);
        const firstFrame = await page.evaluate(() => window.stackrunFrames.firstAt);
        if (visit === 'first visit') await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60_000 });
        await sleep(1000);
        console.log(`${network.padEnd(18)} ${visit.padEnd(13)} first frame ${Math.round(firstFrame)} ms, ` +
                    `${bytes} bytes before it, ${served.sent - before} bytes in all`);
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  served.server.kill();
}
