// replay_verify: plays a saved replay headless, as fast as the machine
// allows, and prints its final score and a hash of the world state.
//
//   replay_verify [--fast-forward] [--sounds <log file>] <game folder> <slot file>
//
// <game folder> holds data\ and sound\ (the game folder of a build). The
// replay runs through the same scenes as in the game: every stage of its
// mode in turn with the results between them, no story and no continue. Two
// runs of one file on the same data print the same line, in either language
// (taken from the locale, as the game takes it).
//
// --fast-forward holds the fast-forward button all through, as a player
// watching the replay may. --sounds writes every sound call of the run, one
// a line: "<presented frame> <call> <handle> <value> <from start> <game path>"
// (call: load, play, stop, volume, loopstart, free), to play the run's sound
// through the real mixer elsewhere.
#include <cstdio>
#include <string>

#include "tools/replay_check/replay_check.h"
#include "platform/headless/headless_kit.h"
#include "records/replay_file.h"
#include "stage/world_state.h"
#include "tools/common/cli_args.h"

namespace {

struct Options {
  ReplayViewing viewing;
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
      o.viewing.fastForward = true;
    } else if (option == "--sounds" && i + 1 < args.Count()) {
      o.soundLog = args[++i];
      o.viewing.recordSounds = true;
    } else {
      args.Fail("unknown option " + option);
    }
  }
  if (args.Count() - i != 2) args.Fail("a game folder and a slot file are needed");
  o.game = args[i];
  o.slot = args[i + 1];
  return o;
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

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(
      argc, argv, "replay_verify [--fast-forward] [--sounds <log file>] <game folder> <slot file>");
  const Options o = Parse(args);
  ReplayHeader header{};
  static uint8_t record[kReplayInputBytes];
  if (ReadReplayFile(o.slot, &header, record) != ReplayRead::kLoaded) {
    args.Fail(o.slot + " is no playable replay file");
  }
  const ReplayOutcome outcome = PlayReplayHeadless(o.game, header, record, o.viewing);
  if (!outcome.finished) {
    std::fprintf(stderr, "replay_verify: %s\n", outcome.failure.c_str());
    return 1;
  }
  if (!o.soundLog.empty() && !WriteSoundLog(o.soundLog)) {
    std::fprintf(stderr, "replay_verify: cannot write %s\n", o.soundLog.c_str());
    return 1;
  }
  std::printf("%s\n", ReplayOutcomeLine(outcome).c_str());
  return 0;
}
