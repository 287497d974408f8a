// stage_run: plays one stage of the game on the headless kit from scripted
// input and prints a hash of the world state every N frames.
//
//   stage_run --game <folder> [--stage 1..6] [--character 0..7] [--frames N]
//             [--every N] [--script file | --replay file] [--draw]
//
// <folder> holds data\ (and sound\); it is the game folder of a build.
// A script is text: each line "<frames> <input byte>" holds that input for
// that many frames (the byte in decimal or 0x hex; # starts a comment). A
// replay is a saved replay file: its character, mode and settings are used
// unless given on the command line. Without either, a built-in weave-and-shoot
// pattern plays.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "records/replay_file.h"
#include "stage/frame_input.h"
#include "stage/play_startup.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"
#include "tools/common/cli_args.h"

namespace {

struct Options {
  std::string game;
  int stage = -1;
  int character = -1;
  int frames = 3600;
  int every = 60;
  std::string script;
  std::string replay;
  bool draw = false;
};

constexpr const char* kUsage =
    "stage_run --game <folder> [--stage 1..6] [--character 0..7] [--frames N] [--every N] "
    "[--script file | --replay file] [--draw]";

int IntArg(const cli::Arguments& args, const char* text, int lo, int hi, const char* what) {
  return static_cast<int>(args.Integer(text, lo, hi, what));
}

Options Parse(const cli::Arguments& args) {
  Options o;
  for (int i = 0; i < args.Count(); ++i) {
    const std::string a = args[i];
    if (a == "--draw") {
      o.draw = true;
      continue;
    }
    if (i + 1 >= args.Count()) args.Fail("missing value after " + a);
    const char* v = args[++i];
    if (a == "--game") o.game = v;
    else if (a == "--stage") o.stage = IntArg(args, v, 1, 6, "--stage");
    else if (a == "--character") o.character = IntArg(args, v, 0, 7, "--character");
    else if (a == "--frames") o.frames = IntArg(args, v, 1, kReplayInputBytes, "--frames");
    else if (a == "--every") o.every = IntArg(args, v, 1, kReplayInputBytes, "--every");
    else if (a == "--script") o.script = v;
    else if (a == "--replay") o.replay = v;
    else args.Fail("unknown option " + a);
  }
  if (o.game.empty()) args.Fail("--game is required");
  return o;
}

std::vector<uint8_t> BuiltInPattern(int frames) {
  std::vector<uint8_t> input(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    int b = kInputShot | ((i / 40) % 2 ? kInputLeft : kInputRight);
    if ((i / 25) % 3 == 0) b |= kInputUp;
    if (i % 97 > 90) b |= kInputSpecial;
    input[size_t(i)] = static_cast<uint8_t>(b);
  }
  return input;
}

// A script of a whole hour, one frame a line, with room for comments.
constexpr size_t kScriptMaxBytes = 64u << 20;

std::vector<uint8_t> ReadScript(const cli::Arguments& args, const std::string& path) {
  std::string text;
  if (ReadRegularFile(path, kScriptMaxBytes, &text) != FileRead::kDone) {
    args.Fail("cannot read the script " + path);
  }
  std::istringstream in(text);
  std::vector<uint8_t> input;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string count, value;
    if (!(fields >> count >> value)) continue;
    const int n = IntArg(args, count.c_str(), 0, kReplayInputBytes, "a frame count in the script");
    const int b = IntArg(args, value.c_str(), 0, 255, "an input byte in the script");
    if (input.size() + size_t(n) > size_t(kReplayInputBytes)) args.Fail("the script is longer than a run");
    input.insert(input.end(), size_t(n), static_cast<uint8_t>(b));
  }
  return input;
}

// The header settings and the record of a replay file; frame n of the record
// is the input of game frame n, so the script starts at byte 1. A story
// replay plays its first stage.
std::vector<uint8_t> ReadReplay(const cli::Arguments& args, const std::string& path, ScriptedRun* run) {
  static uint8_t record[kReplayInputBytes];
  ReplayHeader header{};
  if (ReadReplayFile(path, &header, record) != ReplayRead::kLoaded) args.Fail(path + " is not a replay file");
  run->character = header.character;
  run->stage = header.stageSelect == 0 ? 1 : header.stageSelect;
  run->invulnSetting = header.invulnSetting;
  run->shotPowerSetting = header.shotPowerSetting;
  return std::vector<uint8_t>(record + 1, record + kReplayInputBytes);
}

void StartKit(const std::string& game) {
  headless::Reset();
  SetGameFolder(game);
  if (KitInit() != 0) {
    std::fprintf(stderr, "stage_run: the kit did not start\n");
    std::exit(1);
  }
  StartPlay(SettingsSource::kDefaults, PlayAssets::kLoaded);
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, kUsage);
  const Options o = Parse(args);
  ScriptedRun run;
  std::vector<uint8_t> input;
  if (!o.replay.empty()) {
    input = ReadReplay(args, o.replay, &run);
  } else if (!o.script.empty()) {
    input = ReadScript(args, o.script);
  } else {
    input = BuiltInPattern(o.frames);
  }
  if (o.stage > 0) run.stage = o.stage;
  if (o.character >= 0) run.character = o.character;
  if (run.stage < 1 || run.stage > 6 || run.character < 0 || run.character > 7) {
    args.Fail("stage or character out of range");
  }
  run.inputs = input.data();
  run.inputCount = static_cast<int>(input.size());
  try {
    StartKit(o.game);
    BeginScriptedRun(run);
    for (const auto& box : headless::MessageBoxes()) {
      std::fprintf(stderr, "notice: %s (%s)\n", box.text.c_str(), box.caption.c_str());
    }
    std::printf("stage %d character %d frames %d\n", run.stage, run.character, o.frames);
    int done = 0;
    while (done < o.frames) {
      const int step = StepScriptedRun(o.every < o.frames - done ? o.every : o.frames - done,
                                       o.draw);
      done += step;
      std::printf("%7d %016llx score %d lives %d\n", RunFrameCounter,
                  static_cast<unsigned long long>(WorldStateHash()), CurrentGame.score,
                  Players(PlayerField::kHealth, ActivePlayer));
      if (step == 0 || StageLoopEnd == 1) break;
    }
    std::printf("end: frame %d, stage result %d, game ended %d\n", RunFrameCounter, StageResult,
                GameEnded);
  } catch (const KitExitRequest& exit) {
    for (const auto& box : headless::MessageBoxes()) {
      std::fprintf(stderr, "stage_run: %s (%s)\n", box.text.c_str(), box.caption.c_str());
    }
    std::fprintf(stderr, "stage_run: the game ended with code %d (missing data?)\n", exit.code);
    return 1;
  }
  return 0;
}
