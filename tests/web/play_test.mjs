// Plays the web build in headless Chromium as a phone would: touch events only, from a link
// that sharing decorated. Taps Play, taps the track, sets off with a rightward drag and steers
// until the level is won, taps the win panel, reloads and checks that the next level is the
// one that starts; then turns the phone sideways, where the page asks for it upright and the
// game waits. Fails on any console error. Usage: node play_test.mjs SITE_FOLDER SCREENSHOT_FOLDER
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { checks, launch, phone, serve, sleep, waitForFrames, watchErrors } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../../build/web/site'));
const shots = path.resolve(process.argv[3] ?? path.join(here, '../../build/web/screenshots'));
mkdirSync(shots, { recursive: true });

const levelTimeoutMs = 240_000;  // real time the attempts may take, on a software GPU

// The game's trace, one object per line, read from the page's own file system.
async function trace(page) {
  const text = await page.evaluate(() => {
    try { return FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch { return ''; }
  });
  return text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

async function waitForTrace(page, what, predicate, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const found = (await trace(page)).find(predicate);
    if (found) return found;
    await sleep(200);
  }
  throw new Error('timed out waiting for ' + what);
}

// Points are fractions of the screen, so the test does not depend on the phone's size.
const at = (x, y) => [Math.round(phone.width * x), Math.round(phone.height * y)];
async function tap(page, x, y) {
  await page.touchscreen.tap(...at(x, y));
  await sleep(400);
}
async function drag(page, fromX, toX, y, steps = 8) {
  await page.touchscreen.touchStart(...at(fromX, y));
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(...at(fromX + ((toX - fromX) * i) / steps, y));
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
}

// Taps at one point until the trace holds an event that `predicate(event, index)` accepts.
async function tapUntil(page, x, y, predicate, what) {
  for (const until = Date.now() + 20_000; !(await trace(page)).some(predicate);) {
    if (Date.now() > until) throw new Error('timed out tapping ' + what);
    await tap(page, x, y);
    await sleep(600);
  }
}

async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const playingSounds = (page) => page.evaluate(() =>
  Object.values(AL.currentCtx.sources).filter((s) => s.state === 0x1012 /* AL_PLAYING */).length);

// A hidden page stands still: no game time passes and the sound is paused.
async function checkHiddenPageWaits(page) {
  const lastTime = async () => (await trace(page)).at(-1).time;
  await setHidden(page, true);
  const hiddenAt = await lastTime();
  await sleep(1500);
  const stillAt = await lastTime();
  const playing = await playingSounds(page);
  await setHidden(page, false);
  if (stillAt !== hiddenAt) throw new Error(`game time went on while hidden (${hiddenAt} s to ${stillAt} s)`);
  if (playing) throw new Error(playing + ' sounds played on while hidden');
}

// One attempt from the trace line `since`: tap the track until the level begins, set off with
// a rightward drag, then sweep left and right until the level ends. Returns its level event.
async function playAttempt(page, since, until) {
  const after = (test) => (e, i) => i >= since && test(e);
  // The title slides away first; then a tap on the track begins the level.
  await tapUntil(page, 0.5, 0.6, after((e) => e.event === 'state' && e.to === 'Playing'), 'the track');
  await drag(page, 0.4, 0.6, 0.7);
  const ended = after((e) => e.event === 'level_event' && (e.name === 'GameWon' || e.name === 'GameLost'));
  for (let sweep = 0; Date.now() < until; ++sweep) {
    const right = sweep % 2 === 0;
    await drag(page, right ? 0.45 : 0.55, right ? 0.55 : 0.45, 0.7, 4);
    const events = await trace(page);
    if (sweep === 2 && since === 0) {
      await page.screenshot({ path: path.join(shots, 'running.png') });
      await checkHiddenPageWaits(page);
    }
    const at = events.findIndex(ended);
    if (at >= 0) return { name: events[at].name, at };
  }
  throw new Error('the level did not end in time');
}

// Turned sideways the page asks for the phone upright and the game waits, quiet; upright
// again it goes on, and the canvas keeps one device pixel per pixel it draws.
async function checkSideways(page) {
  for (const turned of [{ ...phone, width: phone.height, height: phone.width }, phone]) {
    await page.setViewport(turned);
    const frames = await page.evaluate(() => window.stackrunFrames.count);
    await waitForFrames(page, frames + 10);
    const sideways = turned.width > turned.height;
    const seen = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth,
               hint: getComputedStyle(document.getElementById('turn')).display !== 'none' };
    });
    const ratio = turned.deviceScaleFactor;
    if (seen.height !== turned.height * ratio || Math.abs(seen.width - seen.cssWidth * ratio) > ratio)
      throw new Error(`at ${turned.width}x${turned.height} the canvas is ${JSON.stringify(seen)}`);
    if (seen.hint !== sideways) throw new Error(`sideways ${sideways}, yet the hint is ${seen.hint ? 'up' : 'away'}`);
    const playing = await playingSounds(page);
    if (sideways && playing) throw new Error(playing + ' sounds played on behind the sideways hint');
    if (!sideways && !playing) throw new Error('upright again, the music did not go on');
    if (sideways) await page.screenshot({ path: path.join(shots, 'sideways.png') });
  }
}

const run = checks();
const served = await serve(site);
const browser = await launch();
try {
  await run.run('a level is won by touch from a shared link, and the next one starts after a reload', async () => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    watchErrors(page, run.problem);

    const game = served.url + '?utm_source=share&fbclid=IwAR2xYz0&seed=3&trace=/trace.jsonl';
    await page.goto(game);
    await waitForFrames(page, 30);
    const firstFrameMs = await page.evaluate(() => window.stackrunFrames.firstAt);
    console.log(`  first frame ${Math.round(firstFrameMs)} ms after the page began loading`);

    const startLevel = (await waitForTrace(page, 'the first level', (e) => e.event === 'scene_load' && e.index > 0, 10_000)).index;
    await tap(page, 0.5, 0.63);  // Play
    // A lost attempt is retried from its panel: the same layout is rebuilt.
    const until = Date.now() + levelTimeoutMs;
    let outcome = await playAttempt(page, 0, until);
    for (let attempt = 2; outcome.name === 'GameLost' && attempt <= 3; ++attempt) {
      console.log('  attempt ' + (attempt - 1) + ' lost; retrying');
      const reload = (e, i) => i > outcome.at && e.event === 'scene_load';
      await tapUntil(page, 0.5, 0.7, reload, 'the lose panel to retry');
      outcome = await playAttempt(page, outcome.at, until);
    }
    if (outcome.name !== 'GameWon') throw new Error('the level was not won');
    console.log('  level ' + startLevel + ' won');

    // The win panel: tap it to store the next level.
    await sleep(4000);
    const news = await page.$eval('[aria-live]', (region) => region.textContent);
    if (news !== `Level ${startLevel} won`) throw new Error(`the live region says "${news}"`);
    await page.screenshot({ path: path.join(shots, 'won.png') });
    const next = startLevel + 1;
    const stored = (e) => e.event === 'setting' && e.key === 'levelCount' && e.value === next;
    await tapUntil(page, 0.5, 0.7, stored, 'Continue on the win panel');
    await sleep(500);  // the copy to IndexedDB

    await page.reload();
    await waitForFrames(page, 30);
    const reloaded = await waitForTrace(page, 'a level after the reload', (e) => e.event === 'scene_load' && e.index > 0, 10_000);
    if (reloaded.index !== next)
      throw new Error(`after the reload level ${reloaded.index} started, not level ${next}`);
    console.log('  after the reload level ' + reloaded.index + ' started');
    await waitForTrace(page, 'the music', (e, i) => e.event === 'sound' && e.clip === 'background_music', 10_000);
    await page.screenshot({ path: path.join(shots, 'reloaded.png') });
    await checkSideways(page);
  });
} finally {
  await browser.close();
  served.server.kill();
}
run.report();
