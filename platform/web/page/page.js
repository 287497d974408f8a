// The page around the game: loads it, passes a watched replay to it, and
// keeps the page's own events in step with what the game expects.
//
//   index.html              the game, saved files kept in this browser
//   index.html?watch=ID     the replay theatre: verified replay ID from the
//                           ranking server that served this page; when it
//                           ends, its outcome line shows in #replay-result
'use strict';

var watchedReplay = new URLSearchParams(location.search).get('watch');
var statusLine = document.getElementById('status');
var resultLine = document.getElementById('replay-result');
var outcomePattern = /^score -?\d+ hash [0-9a-f]{16} frames \d+ /;

function showStatus(text) {
  statusLine.textContent = text;
}

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: [],
  preRun: [],
  print: function(text) {
    console.log(text);
    if (watchedReplay !== null && outcomePattern.test(text)) {
      resultLine.textContent = text;
      resultLine.hidden = false;
    }
  },
  printErr: function(text) {
    console.warn(text);
  },
  setStatus: function(text) {
    showStatus(text.replace(/\(\d+\/\d+\)/, ''));
  },
  onAbort: function(what) {
    showStatus('The game stopped: ' + what);
  },
};

// The server keeps verified replays at <its address>replays/<id>.dat, and
// this page at <its address>play/.
function loadWatchedReplay() {
  if (!/^[1-9][0-9]{0,14}$/.test(watchedReplay)) {
    showStatus('No such replay: ' + watchedReplay);
    throw new Error('bad replay id');
  }
  Module.arguments = ['--watch', '/watched.dat'];
  Module.preRun.push(function() {
    Module.addRunDependency('watched-replay');
    fetch(new URL('../replays/' + watchedReplay + '.dat', location.href), {cache: 'no-cache'})
      .then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function(bytes) {
        Module.FS.writeFile('/watched.dat', new Uint8Array(bytes));
        Module.removeRunDependency('watched-replay');
      })
      .catch(function(error) {
        showStatus('Replay ' + watchedReplay + ' could not be loaded: ' + error.message);
      });
  });
}

if (watchedReplay !== null) loadWatchedReplay();

// A hidden tab pauses a stage as a window that loses the focus does: the
// game reads the focus, which a hidden page need not lose.
document.addEventListener('visibilitychange', function() {
  window.dispatchEvent(new FocusEvent(document.hidden ? 'blur' : 'focus'));
});

// The keys go to the game from the start, without a click first.
Module.canvas.focus();
