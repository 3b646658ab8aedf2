// What the web tests share: the site served as a static host serves it, Debian's Chromium
// started headless, and a phone's screen.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves `site` on a free port. `sent` adds up the bytes of every answer, headers and body, as
// the server writes them: what a visit costs on the wire, service worker included; `answers`
// holds each one with the moment it was written.
export function serve(site) {
  const server = spawn('python3', [path.join(here, '../../scripts/serve_web.py'), site, '--port', '0', '--log-bytes'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const served = { server, url: '', sent: 0, answers: [] };
  process.on('exit', () => server.kill());  // whatever way the test ends
  return new Promise((resolve, reject) => {
    server.on('exit', (code) => { if (!served.url) reject(new Error('the server stopped with status ' + code)); });
    let pending = '';
    server.stdout.on('data', (chunk) => {
      pending += chunk.toString();
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const answer = /^serve: sent (\d+) (\d+) (\S+)/.exec(line);
        if (answer) {
          served.sent += Number(answer[2]);
          served.answers.push({ at: Date.now(), status: answer[1], bytes: Number(answer[2]), path: answer[3] });
        }
        const url = /https?:\/\/\S+\//.exec(line);
        if (url && !served.url) {
          served.url = url[0];
          resolve(served);
        }
      }
    });
  });
}

// Software WebGL 2; as root the sandbox cannot start, so only then it is left out.
export function launch(extraArgs = []) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// Bytes the server wrote from answer `since` on, up to the page's first frame.
export async function bytesBeforeFirstFrame(page, served, since) {
  const firstFrame = await page.evaluate(() => performance.timeOrigin + window.stackrunFrames.firstAt);
  return served.answers.slice(since).filter((a) => a.at <= firstFrame).reduce((sum, a) => sum + a.bytes, 0);
}

export const listAnswers = (answers) => answers.map((a) => `${a.path} ${a.status} ${a.bytes}`).join(', ');

export async function waitForFrames(page, count, timeout = 30_000) {
  await page.waitForFunction((n) => window.stackrunFrames && window.stackrunFrames.count >= n,
                             { timeout }, count);
}

// Console errors and uncaught exceptions of a page go to `sink`.
export function watchErrors(page, sink) {
  page.on('console', (message) => { if (message.type() === 'error') sink('console error: ' + message.text()); });
  page.on('pageerror', (error) => sink('page error: ' + error.message));
}

// Runs named checks one after another; each one's problems, thrown or reported through
// `problem`, fail it alone.
export function checks() {
  const results = [];
  let current = null;
  return {
    problem: (text) => (current ?? results.at(-1)?.problems ?? []).push(text),
    async run(name, body) {
      current = [];
      try {
        await body();
      } catch (error) {
        current.push(error.message);
      }
      results.push({ name, problems: current });
      console.log(`${current.length ? 'FAILED' : 'ok    '} ${name}`);
      current = null;
    },
    // Ends the run: each problem, then one line of counts.
    report() {
      const failed = results.filter((r) => r.problems.length);
      for (const r of failed) for (const p of r.problems) console.error(`web test: ${r.name}: ${p}`);
      console.log(`${results.length - failed.length} passed, ${failed.length} failed`);
      process.exit(failed.length ? 1 : 0);
    },
  };
}
