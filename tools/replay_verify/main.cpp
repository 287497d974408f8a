// replay_verify: plays a saved replay headless, as fast as the machine
// allows, and prints its final score and a hash of the world state.
//
//   replay_verify [--fast-forward] [--sounds <log file>] <game folder> <slot file>
//
// <game folder> holds data\ and sound\ (the game folder of a build). The
// replay runs through the same scenes as in the game: every stage of its
// mode in turn with the results between them, no story and no continue. Two
// runs of one file on the same data print the same line.
//
// --fast-forward holds the fast-forward button all through, as a player
// watching the replay may. --sounds writes every sound call of the run, one
// a line: "<presented frame> <call> <handle> <value> <from start> <game path>"
// (call: load, play, stop, volume, loopstart, free), to play the run's sound
// through the real mixer elsewhere.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/scene_sequence.h"
#include "core/config.h"
#include "frontend/shop_catalogue.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "records/replay_file.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"
#include "tools/common/cli_args.h"

namespace {

constexpr int kTitleReplay = 2;

// Start-up without the splash, the configuration file, the player name or
// the ranking file: nothing of the game folder's save\ is read or written.
bool StartHeadlessGame(const std::string& folder) {
  headless::Reset();
  SetGameFolder(folder);
  if (KitInit() != 0) return false;
  LoadPlayAssets();
  BuildShopCatalogue();
  return true;
}

// The title hands over to the replay menu, which finds the file loaded.
int ChooseReplay() { return kTitleReplay; }
int ReplayAlreadyLoaded() { return 1; }

constexpr int kPadFastForwardButton = 0x40;

struct Options {
  bool fastForward = false;
  std::string soundLog;
  std::string game;
  std::string slot;
};

Options Parse(const cli::Arguments& args) {
  Options o;
  int i = 0;
  for (; i < args.Count() && args[i][0] == '-'; ++i) {
    const std::string option = args[i];
    if (option == "--fast-forward") {
      o.fastForward = true;
    } else if (option == "--sounds" && i + 1 < args.Count()) {
      o.soundLog = args[++i];
    } else {
      args.Fail("unknown option " + option);
    }
  }
  if (args.Count() - i != 2) args.Fail("a game folder and a slot file are needed");
  o.game = args[i];
  o.slot = args[i + 1];
  return o;
}

void HoldFastForward() {
  headless::QueuePad(kPadFastForwardButton);
  headless::SetFrameHook([](int) { headless::QueuePad(kPadFastForwardButton); });
}

bool WriteSoundLog(const std::string& path) {
  static const char* const kCallNames[] = {"load", "play", "stop", "volume", "loopstart", "free"};
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    std::fprintf(out, "%d %s %d %d %d %s\n", call.frame, kCallNames[static_cast<int>(call.op)],
                 call.sound, call.value, call.fromStart, call.path.c_str());
  }
  return std::fclose(out) == 0;
}

void PrintNotices() {
  for (const auto& box : headless::MessageBoxes()) {
    std::fprintf(stderr, "replay_verify: %s (%s)\n", box.text.c_str(), box.caption.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(
      argc, argv, "replay_verify [--fast-forward] [--sounds <log file>] <game folder> <slot file>");
  const Options o = Parse(args);
  ReplayHeader header{};
  if (ReadReplayFile(o.slot, &header, ReplayInputRecord) != 0) {
    args.Fail(o.slot + " is no playable replay file");
  }
  try {
    if (!StartHeadlessGame(o.game)) {
      std::fprintf(stderr, "replay_verify: the kit did not start\n");
      return 1;
    }
    // The game's start-up applies the configured volumes; with the default
    // configuration that is what a player hears, and what the log must carry.
    if (!o.soundLog.empty()) ApplyVolumes();
    headless::KeepSoundLog(!o.soundLog.empty());
    if (o.fastForward) HoldFastForward();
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
  if (!o.soundLog.empty() && !WriteSoundLog(o.soundLog)) {
    std::fprintf(stderr, "replay_verify: cannot write %s\n", o.soundLog.c_str());
    return 1;
  }
  std::printf("score %d hash %016llx frames %d stage %d mode %d character %d aborted %d\n",
              CurrentGame.score, static_cast<unsigned long long>(WorldStateHash()), RunFrameCounter,
              CurrentStage, ModeIndex, CurrentGame.character, GameAborted);
  return 0;
}
