// What the browser tests and the benchmark share: headless Chromium from
// Debian with a fresh profile, the stand-in server (serve.py), and looking
// at the canvas.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const here = path.dirname(new URL(import.meta.url).pathname);

// Debian's chromium with the flags that keep it from calling out. Without
// `gpu` it draws WebGL in software and composes the page in software, which
// copies each shown canvas back from WebGL; with it, SwiftShader stands in
// for a GPU and the page is composed as on a machine that has one.
export async function launchBrowser({gpu = false} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pellunato-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    defaultViewport: {width: 640, height: 480},
    protocolTimeout: 600000,
    args: [...(gpu ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-gpu']),
           '--headless', '--no-sandbox', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--window-size=640,480'],
  });
  // Chromium may still be writing its cache as it goes.
  browser.process().once('exit', () => {
    try {
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
    } catch (error) {
      console.warn(`could not remove ${profile}: ${error.message}`);
    }
  });
  return browser;
}

// serve.py on a free loopback port; resolves to its address.
export async function startServer(site, replays, work) {
  const portFile = path.join(work, 'port');
  fs.rmSync(portFile, {force: true});
  const server = spawn('python3', [path.join(here, 'serve.py'), site, replays, portFile],
                       {stdio: 'inherit'});
  const port = await waitFor(() => fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8'),
                             30000, 'the test server to listen');
  return {origin: `http://127.0.0.1:${port}`, stop: () => server.kill()};
}

// Polls `probe` (sync or async) until it gives something truthy.
export async function waitFor(probe, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// The page's 640x480 canvas as a PNG file.
export async function captureCanvas(page, file) {
  await page.screenshot({path: file, clip: {x: 0, y: 0, width: 640, height: 480}});
  return file;
}

// RMS difference, 0 to 1, between a region of a capture and a region (by
// default the same) of a picture (ImageMagick, as the desktop end-to-end
// tests compare).
export function distance(capture, region, picture, pictureRegion = region) {
  try {
    return Number(execFileSync('convert', [
      capture, '-crop', region, '+repage', '(', picture, '-crop', pictureRegion, '+repage', ')',
      '-metric', 'RMSE', '-compare', '-format', '%[distortion]', 'info:'],
      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}));
  } catch {
    return 1;
  }
}

// Keeps the lines the game prints, for the failure messages.
export function collectConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  return lines;
}
