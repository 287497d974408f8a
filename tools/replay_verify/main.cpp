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

#include "app/replay_check/replay_check.h"
#include "records/replay_file.h"
#include "stage/world_state.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: replay_verify <game folder> <slot file>\n");
    return 2;
  }
  ReplayHeader header{};
  static uint8_t record[kReplayInputBytes];
  if (ReadReplayFile(argv[2], &header, record) != ReplayRead::kLoaded) {
    std::fprintf(stderr, "replay_verify: %s is no playable replay file\n", argv[2]);
    return 2;
  }
  const ReplayOutcome outcome = PlayReplayHeadless(argv[1], header, record);
  if (!outcome.finished) {
    std::fprintf(stderr, "replay_verify: %s\n", outcome.failure.c_str());
    return 1;
  }
  std::printf("score %d hash %016llx frames %d stage %d mode %d character %d aborted %d\n",
              outcome.score, static_cast<unsigned long long>(outcome.hash), outcome.frames,
              outcome.stage, outcome.mode, outcome.character, outcome.aborted);
  return 0;
}
