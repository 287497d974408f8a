// The host's own message box on Windows: MessageBoxW, the box Windows
// players know, owned by the game's window when there is one.
#include <SDL2/SDL_syswm.h>
#include <windows.h>

#include "platform/sdl/backend.h"
#include "platform/windows/wide_path.h"

namespace sdlkit {
namespace {

HWND OwnerWindow() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (Window() == nullptr || !SDL_GetWindowWMInfo(Window(), &info)) return nullptr;
  return info.info.win.window;
}

}  // namespace

bool NativeBoxFirst() { return true; }

// Two buttons are Yes and No, in that order; one is OK.
int ShowNativeBox(const std::string& title, const std::string& message, const DialogButton* buttons,
                  int count, int /*escapeAnswer*/, int focusAnswer) {
  if (count < 1 || count > 2) return -1;
  UINT style = (count == 2 ? MB_YESNO : MB_OK) | MB_ICONINFORMATION | MB_SETFOREGROUND;
  if (count == 2 && buttons[1].answer == focusAnswer) style |= MB_DEFBUTTON2;
  const int chosen = MessageBoxW(OwnerWindow(), WidePath(message).c_str(), WidePath(title).c_str(),
                                 style);
  switch (chosen) {
    case IDYES:
    case IDOK:
      return buttons[0].answer;
    case IDNO:
      return buttons[1].answer;
    default:
      return -1;
  }
}

}  // namespace sdlkit
