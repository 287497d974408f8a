// What the program's surroundings ask of it: SIGTERM and SIGINT end it (the
// game leaves at its next message pump, as for a closed window, and a box
// that waits for an answer gives up), and a machine without a display ends
// it at once instead of running invisibly on SDL's offscreen fallback.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

volatile std::sig_atomic_t quitSignal = 0;
bool videoStarted = false;

extern "C" void NoteQuitSignal(int signal) { quitSignal = signal; }

// Drivers that draw nowhere. SDL tries them last when no display answers.
bool DrawsNowhere(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

void CatchQuitSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // SDL would turn the signals into SDL_QUIT only while its event loop runs;
  // our flag is seen by the message box too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef _WIN32
  // Windows has no sigaction; Ctrl+C in a console arrives as SIGINT.
  std::signal(SIGTERM, NoteQuitSignal);
  std::signal(SIGINT, NoteQuitSignal);
#else
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
#endif
}

bool QuitRequested() { return quitSignal != 0; }

void RequestQuit() { quitSignal = SIGTERM; }

int StartVideo() {
  if (videoStarted) return 0;
  CatchQuitSignals();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && DrawsNowhere(driver)) {
    std::fprintf(stderr,
                 "pellunato: no display to show the game on (SDL found only its \"%s\" driver;"
                 " is DISPLAY or WAYLAND_DISPLAY set?)\n",
                 driver);
    SDL_Quit();
    std::exit(kExitNoDisplay);
  }
  return 0;
}

void StopVideo() {
  if (!videoStarted) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
}

}  // namespace sdlkit
