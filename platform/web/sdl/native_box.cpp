// Message boxes in a browser. A page has no box a program can wait on
// without stopping the page, and before the game's canvas shows there is
// nothing to draw one on: such a box goes to the browser's console and takes
// its escape answer. For the start-up question that answer is the window,
// the only one a page can give at that point: a browser lets a page fill the
// screen only from a key press or click (F11 or Alt+Enter later). Once the
// canvas shows, boxes are drawn on it.
#include <cstdio>

#include "platform/sdl/backend.h"

namespace sdlkit {

bool NativeBoxFirst() { return true; }

int ShowNativeBox(const std::string& title, const std::string& message, const DialogButton* /*buttons*/,
                  int /*count*/, int escapeAnswer, int /*focusAnswer*/) {
  if (Window() != nullptr) return -1;
  std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  return escapeAnswer;
}

}  // namespace sdlkit
