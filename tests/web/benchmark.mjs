// The web edition's figures in headless Chromium (a benchmark, not a test):
//   node benchmark.mjs [--no-gpu] <site folder> <native build folder> <work folder> [seconds]
// Chromium composes the page as it does on a machine with a GPU, SwiftShader
// standing in for one; --no-gpu composes it in software instead, which no
// player's browser does and which copies every shown canvas back from WebGL.
// - page load to the title;
// - frames per second and the 99th percentile frame time while the theatre
//   plays a stage-6 replay at normal speed (a frame is a present: the swap
//   of the canvas's buffers, at which emscripten's EGL asks WebGL whether
//   the context was lost), with what each frame asks of WebGL;
// - the sound over the same time: the page's audio started by a click, as a
//   player's first click starts it, and every block the game's mixer handed
//   to Web Audio counted, with those that came too late to be heard in time
//   and those the browser never asked for because the page was busy (each
//   is a gap or a repeat the listener hears);
// - the transfer size: every file of the site as its .gz twin.
// It exits with status 1 when the sound had gaps, so that a script can tell.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {captureCanvas, distance, launchBrowser, startServer, waitFor} from './browser.mjs';

const options = process.argv.slice(2);
const gpu = !options.includes('--no-gpu');
const [site, native, work, secondsText] = options.filter((option) => option !== '--no-gpu');
const seconds = Number(secondsText || 60);
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const replays = path.join(work, 'replays');
fs.mkdirSync(replays, {recursive: true});
const data = path.join(native, 'game/data');

// WebGL calls counted per frame: the draw calls, the uploads, and the calls
// that make the page wait for the GPU.
const countedCalls = ['drawArrays', 'drawElements', 'bufferData', 'bufferSubData', 'texImage2D',
                      'texSubImage2D', 'useProgram', 'bindTexture', 'bindFramebuffer', 'checkFramebufferStatus',
                      'getError', 'getParameter', 'readPixels', 'finish'];

// Runs in the page before its own scripts.
function instrumentPage(counted) {
  window.presents = [];
  window.glCalls = {};
  const gl = WebGLRenderingContext.prototype;
  for (const name of counted) {
    const call = gl[name];
    window.glCalls[name] = 0;
    gl[name] = function(...args) {
      window.glCalls[name] += 1;
      return call.apply(this, args);
    };
  }
  const lost = gl.isContextLost;
  gl.isContextLost = function() {
    window.presents.push(performance.now());
    return lost.call(this);
  };
  // A block of sound is late when the time it was meant to start playing
  // has passed by the time the game has filled it.
  window.sound = {blocks: 0, late: 0, frames: 0, rate: 0, context: null};
  const record = (context, playbackTime, frames) => {
    window.sound.blocks += 1;
    window.sound.frames = frames;
    window.sound.rate = context.sampleRate;
    window.sound.context = context;
    if (context.currentTime > playbackTime) window.sound.late += 1;
  };
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    get() { return handler.get.call(this); },
    set(fill) {
      const context = this.context;
      handler.set.call(this, fill && function(event) {
        fill.call(this, event);
        record(context, event.playbackTime, event.outputBuffer.length);
      });
    },
  });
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

const snapshot = () => ({presents: window.presents.length, calls: {...window.glCalls},
                         sound: {...window.sound, context: undefined,
                                 time: window.sound.context ? window.sound.context.currentTime : 0}});

async function theatreFrames(browser, origin) {
  execFileSync('python3', [path.join(source, 'tools/replay_verify/make_replay.py'),
                           path.join(replays, '601.dat'), '--character', '2', '--mode', '6']);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrumentPage, countedCalls);
  await page.goto(`${origin}/play/?watch=601`);
  await waitFor(async () => distance(await captureCanvas(page, path.join(work, 'now.png')), '120x120+0+260',
                                     path.join(data, 'waku.bmp')) < 0.02, 240000, 'the stage');
  // A click starts the page's sound; the replay scene takes no mouse input.
  await page.click('#canvas');
  await waitFor(() => page.evaluate(() => window.sound.blocks > 0), 30000, 'the sound to start');
  const from = await page.evaluate(snapshot);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const to = await page.evaluate(snapshot);
  const times = await page.evaluate((start) => window.presents.slice(start), from.presents);
  await page.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const frames = times.length;
  const perFrame = Object.fromEntries(countedCalls.map((name) => [name, (to.calls[name] - from.calls[name]) / frames]));
  return {
    fps: (frames - 1) / ((times[frames - 1] - times[0]) / 1000),
    p99: gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * 0.99))],
    frames,
    perFrame,
    sound: {blocks: to.sound.blocks - from.sound.blocks, late: to.sound.late - from.sound.late,
            frames: to.sound.frames, rate: to.sound.rate,
            // (One block either way is where the two readings fall between blocks.)
            missing: Math.max(0, Math.floor((to.sound.time - from.sound.time) * to.sound.rate / to.sound.frames) -
                                 (to.sound.blocks - from.sound.blocks) - 1)},
  };
}

function transferBytes() {
  return fs.readdirSync(site, {recursive: true})
    .filter((name) => name.endsWith('.gz'))
    .reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
}

const server = await startServer(site, replays, work);
const browser = await launchBrowser({gpu});
let soundGaps = 0;
try {
  const title = await loadToTitle(browser, server.origin);
  const frames = await theatreFrames(browser, server.origin);
  console.log(`page load to title: ${title.toFixed(1)} s`);
  console.log(`stage-6 replay, ${seconds} s: ${frames.fps.toFixed(1)} frames/s, ` +
              `p99 frame time ${frames.p99.toFixed(1)} ms (${frames.frames} frames)`);
  console.log('WebGL calls per frame: ' + Object.entries(frames.perFrame)
    .filter(([, count]) => count > 0).map(([name, count]) => `${name} ${count.toFixed(1)}`).join(', '));
  const {blocks, late, missing, frames: blockFrames, rate} = frames.sound;
  console.log(`sound: ${blocks} blocks of ${blockFrames} frames at ${rate} Hz, ${late} late, ` +
              `${missing} never asked for`);
  soundGaps = blocks === 0 ? 1 : late + missing;
  console.log(`transfer size (gzip): ${(transferBytes() / 1e6).toFixed(1)} MB`);
} finally {
  await browser.close();
  server.stop();
}
if (soundGaps > 0) {
  console.log('sound had gaps');
  process.exitCode = 1;
}
