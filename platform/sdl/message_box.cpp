// Message boxes. The start-up question comes before KitInit, so a box must
// work without the game's window: the box starts the video subsystem when
// the kit has not, and the kit goes on with it (StartVideo). The box is our
// own dialog in the Japanese system font; SDL's native box is the second
// choice, and on a driver that shows nothing (chosen in SDL_VIDEODRIVER;
// without a display the program has ended already) the text goes to stderr
// with the safe answer (a window rather than taking over the screen). A quit
// signal while the box waits gives -1.
#include <cstdio>
#include <string>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

using namespace sdlkit;

namespace {

std::string yesLabel = "Yes";
std::string noLabel = "No";

}  // namespace

void SetQuestionButtonTexts(const char* yes, const char* no) {
  yesLabel = SjisToUtf8(yes);
  noLabel = SjisToUtf8(no);
}

int ShowMessageBox(const char* text, const char* caption, MessageBoxKind kind, int defaultAnswer) {
  std::string message = SjisToUtf8(text);
  std::string title = SjisToUtf8(caption);
  const DialogButton kYesNo[] = {{kAnswerYes, yesLabel.c_str()}, {kAnswerNo, noLabel.c_str()}};
  static constexpr DialogButton kOk[] = {{kAnswerOk, "OK"}};
  bool question = kind == kMessageYesNoQuestion;
  const DialogButton* buttons = question ? kYesNo : kOk;
  int count = question ? 2 : 1;
  int escapeAnswer = question ? kAnswerNo : kAnswerOk;
  int focusAnswer = defaultAnswer != 0 ? defaultAnswer : buttons[0].answer;

  const bool beforeKit = Window() == nullptr;
  const bool haveVideo = StartVideo() == 0;
  int answer = -1;
  if (NativeBoxFirst()) answer = ShowNativeBox(title, message, buttons, count, escapeAnswer, focusAnswer);
  if (answer < 0 && haveVideo && !QuitRequested()) {
    answer = ShowDrawnDialog(title, message, buttons, count, escapeAnswer, focusAnswer);
  }
  if (answer < 0 && !NativeBoxFirst() && !QuitRequested()) {
    answer = ShowNativeBox(title, message, buttons, count, escapeAnswer, focusAnswer);
  }
  // What the box was sent (a key's release, the quit that closing the last
  // window posts) is not for the game's window that follows.
  if (beforeKit && haveVideo) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (QuitRequested()) return -1;
  if (answer < 0) {
    std::fprintf(stderr, "%s: %s (no message box: %s)\n", title.c_str(), message.c_str(),
                 SDL_GetError());
    answer = escapeAnswer;
  }
  return answer;
}
