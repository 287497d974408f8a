// replay_verify: plays a saved replay headless, as fast as the machine
// allows, and prints its final score and a hash of the world state.
//
//   replay_verify <game folder> <slot file>
//
// <game folder> holds data\ and sound\ (the game folder of a build). The
// replay runs through the same scenes as in the game: every stage of its
// mode in turn with the results between them, no story and no continue. Two
// runs of one file on the same data print the same line, in either language
// (taken from the locale, as the game takes it).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/scene_sequence.h"
#include "frontend/shop_catalogue.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "records/replay_file.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"

namespace {

constexpr int kTitleReplay = 2;

// Start-up without the splash, the configuration file, the player name or
// the ranking file: nothing of the game folder's save\ is read or written.
bool StartHeadlessGame(const std::string& folder) {
  headless::Reset();
  SetGameFolder(folder);
  if (KitInit() != 0) return false;
  SetLanguage(SystemLanguage());
  LoadPlayAssets();
  BuildShopCatalogue();
  return true;
}

// The title hands over to the replay menu, which finds the file loaded.
int ChooseReplay() { return kTitleReplay; }
int ReplayAlreadyLoaded() { return 1; }

void PrintNotices() {
  for (const auto& box : headless::MessageBoxes()) {
    std::fprintf(stderr, "replay_verify: %s (%s)\n", box.text.c_str(), box.caption.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: replay_verify <game folder> <slot file>\n");
    return 2;
  }
  ReplayHeader header{};
  if (ReadReplayFile(argv[2], &header, ReplayInputRecord) != 0) {
    std::fprintf(stderr, "replay_verify: %s is no playable replay file\n", argv[2]);
    return 2;
  }
  try {
    if (!StartHeadlessGame(argv[1])) {
      std::fprintf(stderr, "replay_verify: the kit did not start\n");
      return 1;
    }
    ApplyReplayHeader(header);
    SceneSteps steps = GameSceneSteps();
    steps.titleMenu = ChooseReplay;
    steps.replayLoadMenu = ReplayAlreadyLoaded;
    RunScenePass(steps);
  } catch (const KitExitRequest& exit) {
    PrintNotices();
    std::fprintf(stderr, "replay_verify: the game ended with code %d (missing data?)\n", exit.code);
    return 1;
  }
  std::printf("score %d hash %016llx frames %d stage %d mode %d character %d aborted %d\n",
              CurrentGame.score, static_cast<unsigned long long>(WorldStateHash()), RunFrameCounter,
              CurrentStage, ModeIndex, CurrentGame.character, GameAborted);
  return 0;
}
