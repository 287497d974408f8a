// Browser tests of the web edition, in headless Chromium:
//   node --test web_test.mjs
// Environment: PELLUNATO_WEB_SITE (the site folder scripts/build-web made),
// PELLUNATO_NATIVE_BUILD (the native build: its loose data to compare the
// screen with, and replay_verify), PELLUNATO_WEB_WORK (a scratch folder).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {captureCanvas, collectConsole, distance, launchBrowser, startServer, waitFor} from './browser.mjs';

const site = process.env.PELLUNATO_WEB_SITE;
const native = process.env.PELLUNATO_NATIVE_BUILD;
const work = process.env.PELLUNATO_WEB_WORK;
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const data = path.join(native, 'game/data');
const replays = path.join(work, 'replays');

// The scenes, told apart by what each leaves of its background picture
// (the same regions the desktop end-to-end tests look at). The page speaks
// the browser's language, English here, and shows the worded pictures of
// data/en/ where there are some.
const picture = (name) => [path.join(data, 'en', name + '.bmp'), path.join(data, name + '.bmp')]
  .find((file) => fs.existsSync(file));
const scenes = {
  title: (shot) => distance(shot, '120x100+0+0', picture('title')) < 0.02,
  characterSelect: (shot) => distance(shot, '512x180+64+300', picture('syoukai'), '512x180+0+8') < 0.1,
  story: (shot) => distance(shot, '120x100+0+0', picture('text_bg')) < 0.02,
  stage: (shot) => distance(shot, '120x120+0+260', picture('waku')) < 0.02,
};

// Something is drawn: the canvas is not black.
function lit(shot) {
  return Number(execFileSync('convert', [shot, '-format', '%[fx:mean]', 'info:'], {encoding: 'utf8'})) > 0.03;
}

let browser;
let server;
let shots = 0;

async function waitScene(page, name, timeoutMs) {
  const file = path.join(work, 'now.png');
  await waitFor(async () => scenes[name](await captureCanvas(page, file)), timeoutMs, `the ${name} scene`)
    .catch((error) => {
      fs.copyFileSync(file, path.join(work, `failed_${name}.png`));
      throw error;
    });
  shots += 1;
  fs.copyFileSync(file, path.join(work, `${String(shots).padStart(2, '0')}_${name}.png`));
}

async function press(page, key) {
  await page.keyboard.down(key);
  await new Promise((resolve) => setTimeout(resolve, 150));
  await page.keyboard.up(key);
  await new Promise((resolve) => setTimeout(resolve, 250));
}

// Presses the key until the scene has gone (a loaded machine may miss a
// press while the next scene loads).
async function leave(page, key, name, timeoutMs) {
  const file = path.join(work, 'now.png');
  await waitFor(async () => {
    await press(page, key);
    return !scenes[name](await captureCanvas(page, file));
  }, timeoutMs, `${key} to leave the ${name} scene`);
}

// The files of the save folder as IndexedDB holds them, read by a page of
// the same origin that runs no game.
async function storedSaveFiles() {
  const page = await browser.newPage();
  try {
    await page.goto(`${server.origin}/play/LICENSE.txt`);
    return await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/save');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
        const files = {};
        const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = () => {
          const entry = cursor.result;
          if (!entry) return resolve(files);
          if (entry.value.contents) files[entry.key] = Array.from(entry.value.contents);
          entry.continue();
        };
      };
    }));
  } finally {
    await page.close();
  }
}

before(async () => {
  fs.mkdirSync(replays, {recursive: true});
  server = await startServer(site, replays, work);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the game in the page', () => {
  let page;
  let consoleLines;

  before(async () => {
    page = await browser.newPage();
    consoleLines = collectConsole(page);
  });
  after(async () => page.close());

  test('reaches the title, as the desktop game shows it', async () => {
    const opened = Date.now();
    await page.goto(`${server.origin}/play/`);
    await waitScene(page, 'title', 240000).catch((error) => {
      throw new Error(`${error.message}\n${consoleLines.join('\n')}`);
    });
    console.log(`page load to title: ${((Date.now() - opened) / 1000).toFixed(1)} s`);
  });

  test('keys start a game, and the stage scrolls', async () => {
    await leave(page, 'KeyZ', 'title', 90000);
    await waitScene(page, 'characterSelect', 90000);
    await press(page, 'KeyZ');
    await waitScene(page, 'story', 90000);
    await press(page, 'KeyX');
    await waitScene(page, 'stage', 120000);
    const first = await captureCanvas(page, path.join(work, 'stage_a.png'));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const second = await captureCanvas(page, path.join(work, 'stage_b.png'));
    // The play field (inside the frame) moves; the frame stays.
    assert.ok(distance(first, '300x200+170+100', second) > 0.02, 'the play field stood still');
    assert.ok(distance(first, '120x120+0+260', second) < 0.02, 'the frame moved');
  });

  test('a save survives a reload', async () => {
    // The first start made the ranking file; it must be in IndexedDB, not
    // only in the page's memory.
    const inMemory = await page.evaluate(() => {
      const files = {};
      for (const name of Module.FS.readdir('/save')) {
        const file = '/save/' + name;
        if (Module.FS.isFile(Module.FS.stat(file).mode)) files[file] = Array.from(Module.FS.readFile(file));
      }
      return files;
    });
    assert.ok(Object.keys(inMemory).length > 0, 'the game saved nothing');
    await page.goto('about:blank');
    const stored = await storedSaveFiles();
    for (const [file, bytes] of Object.entries(inMemory)) {
      assert.deepEqual(stored[file], bytes, `${file} in IndexedDB`);
    }
    // A new start reads them back rather than making new ones.
    await page.goto(`${server.origin}/play/`);
    await waitScene(page, 'title', 240000);
    const reread = await page.evaluate(() => Module.FS.readdir('/save'));
    for (const file of Object.keys(inMemory)) assert.ok(reread.includes(path.basename(file)), file);
  });
});

// Two characters' scripted runs, one a story game and one a score attack.
const watched = [
  {id: 101, character: 1, mode: 0},
  {id: 102, character: 0, mode: 1},
];

describe('the replay theatre', () => {
  for (const replay of watched) {
    test(`plays character ${replay.character}'s replay to the line replay_verify prints`, async () => {
      const file = path.join(replays, `${replay.id}.dat`);
      execFileSync('python3', [path.join(source, 'tools/replay_verify/make_replay.py'), file,
                               '--character', String(replay.character), '--mode', String(replay.mode)]);
      // C held from the start, as replay_verify --fast-forward holds it: the
      // fast-forward cycle is part of the world the hash covers.
      const expected = execFileSync(path.join(native, 'tools/replay_verify/replay_verify'),
                                    ['--fast-forward', path.join(native, 'game'), file],
                                    {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).trim();
      const page = await browser.newPage();
      const consoleLines = collectConsole(page);
      try {
        await page.goto(`${server.origin}/play/?watch=${replay.id}`);
        // The game reads keys once its canvas shows (the splash).
        await waitFor(async () => lit(await captureCanvas(page, path.join(work, 'now.png'))), 240000,
                      'the splash').catch((error) => {
          throw new Error(`${error.message}\n${consoleLines.join('\n')}`);
        });
        await page.keyboard.down('KeyC');
        const line = await waitFor(() => page.$eval('#replay-result', (e) => !e.hidden && e.textContent),
                                   900000, 'the outcome line');
        assert.equal(line, expected);
      } finally {
        await page.close();
      }
    });
  }
});
