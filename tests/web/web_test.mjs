// Browser tests of the web edition, in headless Chromium, on the real ranking
// server (which serves the site at /play/, keeps scores and verifies replays):
//   node --test web_test.mjs
// Environment: PELLUNATO_WEB_SITE (the site folder scripts/build-web made),
// PELLUNATO_NATIVE_BUILD (the native build: its loose data to compare the
// screen with, replay_verify and the ranking server), PELLUNATO_WEB_WORK (a
// scratch folder), PELLUNATO_SERVER (optional: another ranking server binary).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {captureCanvas, collectConsole, distance, launchBrowser, waitFor} from './browser.mjs';
import {runFigures, startRankingServer} from './ranking_server.mjs';

const site = process.env.PELLUNATO_WEB_SITE;
const native = process.env.PELLUNATO_NATIVE_BUILD;
const work = process.env.PELLUNATO_WEB_WORK;
const serverBinary = process.env.PELLUNATO_SERVER || path.join(native, 'server/pellunato-ranking-server');
const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const game = path.join(native, 'game');
const data = path.join(game, 'data');
const replays = path.join(work, 'replays');

// The scenes, told apart by what each leaves of its background picture
// (the same regions the desktop end-to-end tests look at). The page speaks
// the browser's language and shows the worded pictures of data/en/ in
// English where there are some.
const picture = (name, language) => [
  ...(language === 'en' ? [path.join(data, 'en', name + '.bmp')] : []), path.join(data, name + '.bmp')]
  .find((file) => fs.existsSync(file));
const sceneChecks = (language) => ({
  title: (shot) => distance(shot, '120x100+0+0', picture('title', language)) < 0.02,
  characterSelect: (shot) =>
    distance(shot, '512x180+64+300', picture('syoukai', language), '512x180+0+8') < 0.1,
  story: (shot) => distance(shot, '120x100+0+0', picture('text_bg', language)) < 0.02,
  stage: (shot) => distance(shot, '120x120+0+260', picture('waku', language)) < 0.02,
  rankingMenu: (shot) => distance(shot, '200x60+420+420', picture('wall', language)) < 0.02,
});

function brightest(shot, region) {
  return Number(execFileSync('convert', [shot, '-crop', region, '+repage', '-format', '%[fx:maxima]', 'info:'],
                              {encoding: 'utf8'}));
}

// Something is drawn: the canvas is not black.
function lit(shot) {
  return Number(execFileSync('convert', [shot, '-format', '%[fx:mean]', 'info:'], {encoding: 'utf8'})) > 0.03;
}

// A held stage: dark lines over every other row of the play field, the rows
// between still showing the stage, and PAUSE in its middle.
function pauseMark(shot) {
  return brightest(shot, '400x1+120+100') < 0.05 && brightest(shot, '400x1+120+101') >= 0.1 &&
         brightest(shot, '60x16+290+232') >= 0.5;
}

const playField = '400x480+120+0';

let browser;
let server;
let englishTitle;
let shots = 0;

// The game in a new page of the shared browser, in the given language.
async function openGame(language, url = `${server.origin}/play/`) {
  const page = await browser.newPage();
  if (language === 'ja') {
    // What a browser set to Japanese tells the page (navigator.languages).
    const session = await page.createCDPSession();
    await session.send('Emulation.setUserAgentOverride',
                       {userAgent: await browser.userAgent(), acceptLanguage: 'ja-JP,ja'});
  }
  const consoleLines = collectConsole(page);
  const scenes = sceneChecks(language);
  const keep = (file, name) => {
    shots += 1;
    fs.copyFileSync(file, path.join(work, `${String(shots).padStart(2, '0')}_${language}_${name}.png`));
  };
  const capture = () => captureCanvas(page, path.join(work, `now_${language}.png`));
  const self = {
    page, consoleLines, scenes, capture,
    async waitScene(name, timeoutMs) {
      let file;
      await waitFor(async () => scenes[name](file = await capture()), timeoutMs, `the ${name} scene`)
        .catch((error) => {
          if (file) fs.copyFileSync(file, path.join(work, `failed_${language}_${name}.png`));
          throw new Error(`${error.message}\n${consoleLines.join('\n')}`);
        });
      keep(file, name);
      return file;
    },
    async load(timeoutMs = 240000) {
      await page.goto(url);
      return self.waitScene('title', timeoutMs);
    },
    // The title once its opening has played (the menu reads keys then); a
    // copy of it in the work folder.
    async titleSettled() {
      await self.waitScene('title', 60000);
      await waitFor(async () => scenes.title(await capture()) && (await still(self)), 60000,
                    'the title to settle');
      const file = path.join(work, `title_${language}.png`);
      fs.copyFileSync(await capture(), file);
      return file;
    },
    async press(...keys) {
      for (const key of keys) {
        await page.keyboard.down(key);
        await new Promise((resolve) => setTimeout(resolve, 150));
        await page.keyboard.up(key);
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
    },
    // Presses the key until the scene has gone (a loaded machine may miss a
    // press while the next scene loads).
    async leave(key, name, timeoutMs) {
      await waitFor(async () => {
        await self.press(key);
        return !scenes[name](await capture());
      }, timeoutMs, `${key} to leave the ${name} scene`);
    },
    // From the title to stage 1 of a story game with the first character.
    async toStage() {
      await self.leave('KeyZ', 'title', 90000);
      await self.waitScene('characterSelect', 90000);
      await self.press('KeyZ');
      await self.waitScene('story', 90000);
      await self.press('KeyX');
      return self.waitScene('stage', 120000);
    },
    keep,
  };
  return self;
}

// How much two captures half a second apart differ in the region.
async function change(game, region) {
  const before = path.join(work, 'before.png');
  fs.copyFileSync(await game.capture(), before);
  await new Promise((resolve) => setTimeout(resolve, 500));
  return distance(before, region, await game.capture());
}
const moving = async (game, region) => (await change(game, region)) > 0.02;
// Nothing changes on the whole screen (a fading logo changes little).
const still = async (game) => (await change(game, '640x480+0+0')) < 0.005;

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

// A slot file of the scripted player (tools/replay_verify/make_replay.py)
// that claims the score its playback reaches; returns its path and the line
// replay_verify prints for it (with C held throughout when fastForward).
function makeReplay(name, options, fastForward = false) {
  const file = path.join(replays, `${name}.dat`);
  const make = (score) => execFileSync('python3', [
    path.join(source, 'tools/replay_verify/make_replay.py'), file, '--score', String(score),
    ...Object.entries(options).flatMap(([option, value]) => [`--${option}`, String(value)])]);
  const verify = (...flags) => execFileSync(path.join(native, 'tools/replay_verify/replay_verify'),
                                            [...flags, game, file],
                                            {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).trim();
  make(0);
  make(runFigures(verify()).score);
  return {file, line: verify(...(fastForward ? ['--fast-forward'] : []))};
}

// The ranking file with one first place in the story table and nothing
// else: 100 rows of 2144 bytes, then the sum over table 6 (empty, so 0).
function rankFileWithFirstPlace({score, name, character, frameRate, date}) {
  const rows = Buffer.alloc(2144 * 100);
  rows.writeInt32LE(score, 4);
  rows.writeInt32LE(character, 32);
  rows.writeInt32LE(frameRate, 60);
  rows.write(name, 200, 'latin1');
  rows.write(date, 263, 'latin1');
  return Buffer.concat([rows, Buffer.from('0')]);
}

// Plays a watched replay in the theatre until its outcome line shows.
async function outcomeLine(page, consoleLines) {
  return waitFor(() => page.$eval('#replay-result', (e) => !e.hidden && e.textContent), 900000,
                 'the outcome line').catch((error) => {
    throw new Error(`${error.message}\n${consoleLines.join('\n')}`);
  });
}

before(async () => {
  fs.mkdirSync(replays, {recursive: true});
  server = await startRankingServer({binary: serverBinary, site, gameData: game, work});
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the game in the page', () => {
  let game;

  before(async () => {
    game = await openGame('en');
  });
  after(async () => game.page.close());

  test('reaches the title in its window, as the desktop game shows it', async () => {
    const opened = Date.now();
    await game.load();
    console.log(`page load to title: ${((Date.now() - opened) / 1000).toFixed(1)} s`);
    // No start-up question held the page: it is still in its window.
    assert.equal(await game.page.evaluate(() => document.fullscreenElement), null);
    englishTitle = await game.titleSettled();
  });

  test('F11 and Alt+Enter fill the screen and give it back', async () => {
    const {page} = game;
    const fullScreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
    // A browser lets a page fill the screen only from a key or click: a
    // request the game makes after the keys went up waits for the next one,
    // a click (which the game itself does not read).
    const switchTo = async (want, ...chord) => {
      for (const key of chord) await page.keyboard.down(key);
      await new Promise((resolve) => setTimeout(resolve, 150));
      for (const key of chord.toReversed()) await page.keyboard.up(key);
      await waitFor(async () => (await fullScreen()) === want || page.mouse.click(320, 240).then(() => false),
                    60000, `${chord.join('+')} to ${want ? 'fill the screen' : 'leave full screen'}`);
    };
    await switchTo('canvas', 'F11');
    await switchTo(null, 'F11');
    await switchTo('canvas', 'Alt', 'Enter');
    await switchTo(null, 'Alt', 'Enter');
    // The browser's own way out (Esc) leaves the game ready to fill the
    // screen again at the next press.
    await switchTo('canvas', 'F11');
    await page.evaluate(() => document.exitFullscreen());
    await waitFor(async () => (await fullScreen()) === null, 60000, 'the browser to leave full screen');
    await switchTo('canvas', 'F11');
    await switchTo(null, 'F11');
    // Back in its window, the game is drawn as before.
    await game.waitScene('title', 60000);
  });

  test('keys start a game, and the stage scrolls', async () => {
    const shot = await game.toStage();
    const first = path.join(work, 'stage_a.png');
    fs.copyFileSync(shot, first);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const second = await game.capture();
    // The play field (inside the frame) moves; the frame stays.
    assert.ok(distance(first, '300x200+170+100', second) > 0.02, 'the play field stood still');
    assert.ok(distance(first, '120x120+0+260', second) < 0.02, 'the frame moved');
  });

  test('a hidden tab holds the stage, which goes on when the tab shows again', async () => {
    // What the browser does when the player turns to another tab.
    const setHidden = (hidden) => game.page.evaluate((hidden) => {
      for (const [property, value] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']]) {
        Object.defineProperty(document, property, {configurable: true, get: () => value});
      }
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const held = await waitFor(async () => {
      const shot = await game.capture();
      return pauseMark(shot) && shot;
    }, 60000, 'the PAUSE mark');
    game.keep(held, 'stage_held');
    const heldCopy = path.join(work, 'held.png');
    fs.copyFileSync(held, heldCopy);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.ok(distance(heldCopy, playField, await game.capture()) < 0.005, 'the held stage moved');
    await setHidden(false);
    await waitFor(async () => !pauseMark(await game.capture()) && (await moving(game, playField)), 60000,
                  'the stage to go on');
  });

  test('a save survives a reload', async () => {
    const {page} = game;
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
    await game.load();
    const reread = await page.evaluate(() => Module.FS.readdir('/save'));
    for (const file of Object.keys(inMemory)) assert.ok(reread.includes(path.basename(file)), file);
  });

  test('the ranking menu uploads a first place that a verified replay marks; "watch" plays it', async () => {
    // A run of the scripted player with the usual settings, sent through the
    // leaderboard's form as a player would send a slot file.
    const run = makeReplay('verified', {character: 3, mode: 0, invuln: 3, name: 'WEB'});
    const {page} = game;
    const board = await browser.newPage();
    let verdict;
    try {
      await board.goto(`${server.origin}/`);
      await (await board.$('form input[type=file]')).uploadFile(run.file);
      await Promise.all([board.waitForNavigation(), board.click('form button[type=submit]')]);
      verdict = await board.$eval('body', (body) => body.innerText.trim());
    } finally {
      await board.close();
    }
    assert.match(verdict, /^verified replay \d+: WEB table 0 /);
    const verified = runFigures(verdict);
    assert.deepEqual(verified, runFigures(run.line), 'the server verified what replay_verify reaches');

    // The player's own first place of the story table, that score.
    const first = {score: verified.score, name: 'WEB', character: 3, frameRate: 60, date: '2026/12/14'};
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      Module.FS.writeFile('/save/rank_list2.dat', new Uint8Array(bytes));
      Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), [...rankFileWithFirstPlace(first)]);
    await game.load();

    // Title menu: Ranking; ranking menu: high-score upload.
    await game.titleSettled();
    await game.press('ArrowDown', 'ArrowDown', 'ArrowDown', 'KeyZ');
    await game.waitScene('rankingMenu', 60000);
    await game.press('ArrowDown', 'ArrowDown', 'ArrowDown', 'KeyZ');
    // One request per table, to the server that served the page.
    const uploads = await waitFor(() => {
      const lines = server.logged(/ GET \/save_korvu_v101\.cgi\?/);
      return lines.length >= 7 && lines;
    }, 120000, 'seven uploads');
    assert.ok(uploads.every((line) => / 200 /.test(line)), uploads.join('\n'));
    assert.deepEqual(await server.list(0), [`${first.score},WEB,3,60,2026/12/14`, '0,,0,0,']);
    for (const t of [1, 2, 3, 4, 5, 6]) assert.deepEqual(await server.list(t), ['0,,0,0,', '0,,0,0,'], `table ${t}`);

    // On the leaderboard the first place carries the verified mark; its
    // "watch" link plays the run in the page to what the server verified.
    await page.goto(`${server.origin}/`);
    const watch = await page.$('#table-0 tr:nth-child(2) a.watch');
    assert.ok(watch, 'no watch link on the story table\'s first place');
    await Promise.all([page.waitForNavigation(), watch.click()]);
    const line = await outcomeLine(page, game.consoleLines);
    assert.deepEqual(runFigures(line), verified, line);
  });
});

describe('the game in Japanese', () => {
  test('speaks Japanese when the browser does', async () => {
    const game = await openGame('ja');
    try {
      await game.load();
      // The title's logo and items are worded pictures of their own language.
      const title = await game.titleSettled();
      assert.ok(englishTitle, 'no English title to compare with');
      assert.ok(distance(title, '640x480+0+0', englishTitle) > 0.02, 'the title looks as in English');
      await game.leave('KeyZ', 'title', 90000);
      await game.waitScene('characterSelect', 90000);
      await game.press('KeyZ');
      await game.waitScene('story', 90000);
      // The browser's C library converts the texts with its own tables.
      const unshown = game.consoleLines.filter((line) => /cannot show/.test(line));
      assert.deepEqual(unshown, [], 'texts with characters shown as ?');
    } finally {
      await game.page.close();
    }
  });
});

// Two characters' scripted runs, one a story game and one a score attack,
// sent to the server and watched from it with C held from the start, as
// replay_verify --fast-forward holds it (the fast-forward cycle is part of
// the world the hash covers).
const watched = [
  {character: 1, mode: 0},
  {character: 0, mode: 1},
];

describe('the replay theatre', () => {
  for (const options of watched) {
    test(`plays character ${options.character}'s replay to the line replay_verify prints`, async () => {
      const run = makeReplay(`theatre_${options.character}`, {...options, invuln: 999}, true);
      const id = /^verified replay (\d+):/.exec(await server.uploadReplay(run.file))[1];
      const page = await browser.newPage();
      const consoleLines = collectConsole(page);
      try {
        await page.goto(`${server.origin}/play/?watch=${id}`);
        // The game reads keys once its canvas shows (the splash).
        await waitFor(async () => lit(await captureCanvas(page, path.join(work, 'now.png'))), 240000,
                      'the splash').catch((error) => {
          throw new Error(`${error.message}\n${consoleLines.join('\n')}`);
        });
        await page.keyboard.down('KeyC');
        assert.equal(await outcomeLine(page, consoleLines), run.line);
      } finally {
        await page.close();
      }
    });
  }
});
