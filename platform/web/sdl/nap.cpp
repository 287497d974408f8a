// The nap in a browser: the page's one thread must go back to the browser
// now and then, or nothing is ever drawn, heard or pressed. The game's
// frame loops run as they are: the nap unwinds them to the browser's event
// loop and rewinds them a millisecond later (Asyncify).
//
// The millisecond timer hands over to a message before the game goes on: a
// timer started from inside a timer, five deep, waits at least 4 ms, which
// would turn a 17 ms frame wait into up to 20 ms; a message starts a fresh
// chain.
#include <emscripten.h>

#include "platform/sdl/nap.h"

namespace {

EM_ASYNC_JS(void, YieldToBrowser, (), {
  if (!Module.napChannel) {
    Module.napChannel = new MessageChannel();
    Module.napChannel.port1.onmessage = function() {
      var wake = Module.napWake;
      Module.napWake = null;
      if (wake) wake();
    };
  }
  await new Promise(function(wake) {
    Module.napWake = wake;
    setTimeout(function() { Module.napChannel.port2.postMessage(0); }, 1);
  });
});

}  // namespace

namespace sdlkit {

void NapBriefly() { YieldToBrowser(); }

}  // namespace sdlkit
