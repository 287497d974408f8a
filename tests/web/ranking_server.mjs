// The real ranking server for the browser tests: scores in SQLite in the
// work folder, replays verified on the native game data, the site at /play/.
// One test run asks far more than one player would, so the budgets per
// client are lifted.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {waitFor} from './browser.mjs';

export async function startRankingServer({binary, site, gameData, work}) {
  const log = path.join(work, 'server.log');
  const out = fs.openSync(log, 'w');
  const server = spawn(binary, [
    '--listen', '127.0.0.1:0', '--db', `sqlite:${path.join(work, 'ranking.sqlite')}`,
    '--game-data', gameData, '--web-root', site,
    '--rate-limit', '0', '--upload-limit', '0', '--replay-limit', '0',
    // A whole story run played back on a busy machine.
    '--verify-seconds', '900'], {stdio: ['ignore', out, out]});
  fs.closeSync(out);
  let exited = null;
  server.once('exit', (code, signal) => { exited = signal ?? code; });
  const address = await waitFor(() => {
    if (exited !== null) throw new Error(`the ranking server ended (${exited}):\n${fs.readFileSync(log, 'utf8')}`);
    return /^listening on (http:\S+)$/m.exec(fs.readFileSync(log, 'utf8'))?.[1];
  }, 120000, 'the ranking server to listen');
  const origin = new URL(address).origin;
  return {
    origin,
    // The request lines the server logged that match `pattern`.
    logged: (pattern) => fs.readFileSync(log, 'utf8').split('\n').filter((line) => pattern.test(line)),
    // A replay file sent as pellunato-send-replay sends it; the answer's text.
    uploadReplay: async (file) => {
      const answer = await fetch(`${origin}/replays`, {method: 'POST', body: fs.readFileSync(file)});
      const text = (await answer.text()).trim();
      if (!answer.ok) throw new Error(`replay ${file} refused (${answer.status}): ${text}`);
      return text;
    },
    // The first lines of the list file of table t, as the game downloads it.
    list: async (t, lines = 2) => (await (await fetch(`${origin}/korvu_v101_0${t}.log`)).text())
      .split('\n').slice(0, lines),
    stop: () => server.kill(),
  };
}

// "verified replay 7: NAME table 0 score S hash H frames F character C (...)"
// or the theatre's "score S hash H frames F stage ...": the numbers both say.
export function runFigures(line) {
  const figures = /score (-?\d+) hash ([0-9a-f]{16}) frames (\d+)/.exec(line);
  if (!figures) throw new Error(`no score, hash and frames in "${line}"`);
  return {score: Number(figures[1]), hash: figures[2], frames: Number(figures[3])};
}
