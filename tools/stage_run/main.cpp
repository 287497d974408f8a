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
#include "stage/player.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"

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

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "stage_run: %s\nusage: stage_run --game <folder> [--stage 1..6] "
               "[--character 0..7] [--frames N] [--every N] [--script file | --replay file] "
               "[--draw]\n",
               why);
  std::exit(2);
}

int IntArg(const char* text, int lo, int hi, const char* name) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || v < lo || v > hi) Usage(name);
  return static_cast<int>(v);
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--draw") {
      o.draw = true;
      continue;
    }
    if (i + 1 >= argc) Usage("missing value");
    const char* v = argv[++i];
    if (a == "--game") o.game = v;
    else if (a == "--stage") o.stage = IntArg(v, 1, 6, "--stage must be 1..6");
    else if (a == "--character") o.character = IntArg(v, 0, 7, "--character must be 0..7");
    else if (a == "--frames") o.frames = IntArg(v, 1, kReplayInputBytes, "bad --frames");
    else if (a == "--every") o.every = IntArg(v, 1, kReplayInputBytes, "bad --every");
    else if (a == "--script") o.script = v;
    else if (a == "--replay") o.replay = v;
    else Usage("unknown option");
  }
  if (o.game.empty()) Usage("--game is required");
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

std::vector<uint8_t> ReadScript(const std::string& path) {
  std::string text;
  if (ReadRegularFile(path, kScriptMaxBytes, &text) != FileRead::kDone) {
    Usage("cannot read the script");
  }
  std::istringstream in(text);
  std::vector<uint8_t> input;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string count, value;
    if (!(fields >> count >> value)) continue;
    const int n = IntArg(count.c_str(), 0, kReplayInputBytes, "bad frame count in script");
    const int b = IntArg(value.c_str(), 0, 255, "bad input byte in script");
    if (input.size() + size_t(n) > size_t(kReplayInputBytes)) Usage("script longer than a run");
    input.insert(input.end(), size_t(n), static_cast<uint8_t>(b));
  }
  return input;
}

// The header settings and the record of a replay file; frame n of the record
// is the input of game frame n, so the script starts at byte 1. A story
// replay plays its first stage.
std::vector<uint8_t> ReadReplay(const std::string& path, ScriptedRun* run) {
  static uint8_t record[kReplayInputBytes];
  ReplayHeader header{};
  if (ReadReplayFile(path, &header, record) != ReplayRead::kLoaded) Usage("not a replay file");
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
  LoadPlayAssets();
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  ScriptedRun run;
  std::vector<uint8_t> input;
  if (!o.replay.empty()) {
    input = ReadReplay(o.replay, &run);
  } else if (!o.script.empty()) {
    input = ReadScript(o.script);
  } else {
    input = BuiltInPattern(o.frames);
  }
  if (o.stage > 0) run.stage = o.stage;
  if (o.character >= 0) run.character = o.character;
  if (run.stage < 1 || run.stage > 6 || run.character < 0 || run.character > 7) {
    Usage("stage or character out of range");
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
                  PlayerPool.f[PlayerField::kHealth][ActivePlayer]);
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
