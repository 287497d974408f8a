// A replay played through the game's own scene sequence, from the replay
// menu on: every stage of its mode in turn with the results between them,
// no story and no continue. The headless verifier and the replay theatre
// both play replays this way, and both tell the outcome in the same line.
#pragma once

#include <cstdint>
#include <string>

#include "records/replay_file.h"

struct ReplayOutcome {
  bool finished = false;  // false: the kit did not start, data was missing or time ran out
  std::string failure;    // why not, when not finished
  int32_t score = 0;
  uint64_t hash = 0;  // WorldStateHash at the end
  int frames = 0;     // RunFrameCounter at the end
  int stage = 0;
  int mode = 0;
  int character = 0;
  int aborted = 0;
};

// Loads `record` (kReplayInputBytes) and the run settings of `header`, and
// plays one scene pass in which the title hands over to the replay at once.
void RunReplayPass(const ReplayHeader& header, const uint8_t* record);

// The finished outcome of the pass just played, read from the world.
ReplayOutcome FinishedReplayOutcome();

// "score S hash H frames F stage N mode M character C aborted A", the line
// by which two playbacks of one replay are compared.
std::string ReplayOutcomeLine(const ReplayOutcome& outcome);
