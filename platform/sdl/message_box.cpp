// Message boxes. The start-up question comes before KitInit, so a box must
// work without the game's window: the video subsystem is started for the
// box alone (without it SDL only tries external helper programs).
#include <cstdio>
#include <string>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

using namespace sdlkit;

int ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind) {
  std::string message = SjisToUtf8(text);
  std::string title = SjisToUtf8(caption);
  const SDL_MessageBoxButtonData yesNo[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerYes, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerNo, "No"},
  };
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
       kAnswerOk, "OK"},
  };
  bool question = kind == kMessageYesNoQuestion;
  SDL_MessageBoxData box{};
  box.flags = question ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR;
  box.window = Window();
  box.title = title.c_str();
  box.message = message.c_str();
  box.numbuttons = question ? 2 : 1;
  box.buttons = question ? yesNo : ok;
  bool startVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (startVideo) SDL_InitSubSystem(SDL_INIT_VIDEO);
  int answer = -1;
  int shown = SDL_ShowMessageBox(&box, &answer);
  if (startVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (shown != 0 || answer < 0) {
    // No display to ask on: say it on stderr and take the safe answer
    // (a window rather than taking over the screen).
    std::fprintf(stderr, "%s: %s (no message box: %s)\n", title.c_str(), message.c_str(),
                 SDL_GetError());
    return question ? kAnswerNo : kAnswerOk;
  }
  return answer;
}
