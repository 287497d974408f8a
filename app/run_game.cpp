/*
 * Holds the two ways the program runs. Both set the language, start the kit, show the splash and
 * load the shared assets, in that order. A game then enters the endless scene sequence, while a
 * watched replay plays one pass, prints its outcome line and shuts the kit down.
 */
#include <cstdio>

#include "app/replay_pass.h"
#include "app/scene_sequence.h"
#include "app/startup.h"
#include "platform/kit.h"

int RunGame() {
  SetStartLanguage();
  if (StartKit(AskFullScreen()) == -1) return -1;
  StartupSplash();
  LoadSharedAssets();
  TellWhereFilesAreKept();
  RunSceneSequence(GameSceneSteps());
}

int WatchReplay(const char* replayFile) {
  static ReplayHeader header{};
  static uint8_t record[kReplayInputBytes];
  // Any read result other than kLoaded ends with code 1 before a window is opened.
  if (ReadReplayFile(replayFile, &header, record) != ReplayRead::kLoaded) {
    std::fprintf(stderr, "pellunato: %s is no playable replay file\n", replayFile);
    return 1;
  }
  SetStartLanguage();
  // A watched replay always runs windowed, so no question is asked.
  if (StartKit(false) == -1) return -1;
  StartupSplash();
  LoadSharedAssets();
  RunReplayPass(header, record);
  std::printf("%s\n", ReplayOutcomeLine(FinishedReplayOutcome()).c_str());
  // The outcome line is flushed before the kit shuts down.
  std::fflush(stdout);
  KitEnd();
  return 0;
}
