// The web edition's figures in headless Chromium (a benchmark, not a test):
//   node benchmark.mjs <site folder> <native build folder> <work folder> [seconds]
// - page load to the title;
// - frames per second and the 99th percentile frame time while the theatre
//   plays a stage-6 replay at normal speed (a frame is a present: the game
//   binding the canvas's own framebuffer to draw its finished frame on it);
// - the transfer size: every file of the site as its .gz twin.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {captureCanvas, distance, launchBrowser, startServer, waitFor} from './browser.mjs';

const [site, native, work, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 60);
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const replays = path.join(work, 'replays');
fs.mkdirSync(replays, {recursive: true});
const data = path.join(native, 'game/data');

function recordPresents() {
  window.presents = [];
  const bind = WebGLRenderingContext.prototype.bindFramebuffer;
  WebGLRenderingContext.prototype.bindFramebuffer = function(target, framebuffer) {
    if (framebuffer === null) window.presents.push(performance.now());
    return bind.call(this, target, framebuffer);
  };
}

async function loadToTitle(browser, origin) {
  const page = await browser.newPage();
  const opened = Date.now();
  await page.goto(`${origin}/play/`);
  await waitFor(async () => distance(await captureCanvas(page, path.join(work, 'now.png')), '120x100+0+0',
                                     path.join(data, 'title.bmp')) < 0.02, 240000, 'the title');
  const took = (Date.now() - opened) / 1000;
  await page.close();
  return took;
}

async function theatreFrames(browser, origin) {
  execFileSync('python3', [path.join(source, 'tools/replay_verify/make_replay.py'),
                           path.join(replays, '601.dat'), '--character', '2', '--mode', '6']);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordPresents);
  await page.goto(`${origin}/play/?watch=601`);
  await waitFor(async () => distance(await captureCanvas(page, path.join(work, 'now.png')), '120x120+0+260',
                                     path.join(data, 'waku.bmp')) < 0.02, 240000, 'the stage');
  const from = await page.evaluate(() => window.presents.length);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const times = await page.evaluate((start) => window.presents.slice(start), from);
  await page.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  return {
    fps: (times.length - 1) / ((times[times.length - 1] - times[0]) / 1000),
    p99: gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * 0.99))],
    frames: times.length,
  };
}

function transferBytes() {
  return fs.readdirSync(site, {recursive: true})
    .filter((name) => name.endsWith('.gz'))
    .reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
}

const server = await startServer(site, replays, work);
const browser = await launchBrowser();
try {
  const title = await loadToTitle(browser, server.origin);
  const frames = await theatreFrames(browser, server.origin);
  console.log(`page load to title: ${title.toFixed(1)} s`);
  console.log(`stage-6 replay, ${seconds} s: ${frames.fps.toFixed(1)} frames/s, ` +
              `p99 frame time ${frames.p99.toFixed(1)} ms (${frames.frames} frames)`);
  console.log(`transfer size (gzip): ${(transferBytes() / 1e6).toFixed(1)} MB`);
} finally {
  await browser.close();
  server.stop();
}
