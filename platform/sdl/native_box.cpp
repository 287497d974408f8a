// The host's own message box: SDL's, which on X11 draws a plain box of its
// own and on Wayland asks the desktop.
#include "platform/sdl/backend.h"

namespace sdlkit {

bool NativeBoxFirst() { return false; }

int ShowNativeBox(const std::string& title, const std::string& message, const DialogButton* buttons,
                  int count, int escapeAnswer, int focusAnswer) {
  SDL_MessageBoxButtonData data[2];
  for (int i = 0; i < count; ++i) {
    Uint32 flags = buttons[i].answer == focusAnswer ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    if (buttons[i].answer == escapeAnswer) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data[i] = SDL_MessageBoxButtonData{flags, buttons[i].answer, buttons[i].label};
  }
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = Window();
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = count;
  box.buttons = data;
  int answer = -1;
  return SDL_ShowMessageBox(&box, &answer) == 0 ? answer : -1;
}

}  // namespace sdlkit
