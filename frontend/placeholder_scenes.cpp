// Stand-in scenes so the program runs through its whole sequence while the
// real scenes are written. Each shows its name with the system font and
// returns a result the sequence can go on with. A scene that gets its own
// file removes itself from here.
#include <algorithm>
#include <cstdio>

#include "core/config.h"
#include "core/frame_service.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "stage/world_state.h"

namespace {

enum PlaceholderAnswer { kTimedOut = 0, kConfirmed = 1, kCancelled = 2 };

// Shows the name until Shot (confirm) or Slow (cancel) is pressed, or until
// `frames` frames have passed (0: no limit). Presses count only after every
// pad bit was released once, as in every menu.
int ShowPlaceholder(const char* name, int frames) {
  bool waitForRelease = true;
  const uint32_t white = MakeColor(255, 255, 255);
  for (int frame = 0; frames == 0 || frame < frames; ++frame) {
    DrawText(32, 32, name, white);
    DrawText(32, 64, "(placeholder)  Shot: OK  Slow: cancel", white);
    const int pad = ReadPadState(kPadAndKeyboard);
    EndFrame();
    if (pad == 0) {
      waitForRelease = false;
    } else if (!waitForRelease) {
      if (pad & ButtonMap[1]) return kConfirmed;
      if (pad & ButtonMap[2]) return kCancelled;
    }
  }
  return kTimedOut;
}

constexpr int kMoment = 60;

}  // namespace

void StageResults() {
  ShowPlaceholder("StageResults", kMoment);
  CurrentGame.stagePos += 1;
  const int mode = std::clamp<int>(ModeIndex, 0, 6);
  const int position = std::clamp<int>(CurrentGame.stagePos - 1, 0, 7);
  const int next = StageSequence[mode][position];
  if (next == kStageSequenceEnd || next == 0) {
    if (mode == 0 && !ReplayPlayback) GameCleared = 1;
    StageLoopEnd = 1;
    GameEnded = 1;
  } else {
    CurrentStage = next;
  }
}

void GameOverScreen() { ShowPlaceholder("GameOverScreen", kMoment); }

void StoryPlayer(const char* scriptPath) {
  char title[160];
  std::snprintf(title, sizeof title, "StoryPlayer %s", scriptPath ? scriptPath : "");
  ShowPlaceholder(title, kMoment);
}
