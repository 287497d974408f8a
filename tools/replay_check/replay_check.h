// A replay played headless through the game's own scene sequence, as fast as
// the machine allows: every stage of its mode in turn with the results
// between them, no story and no continue. Used by replay_verify and by the
// ranking server. The game is one global world: one playback at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/replay_pass.h"
#include "records/replay_file.h"

// How a replay is watched.
struct ReplayViewing {
  // Asked once per presented frame; when it answers false the playback stops
  // unfinished.
  std::function<bool()> keepGoing;
  // Holds the fast-forward button all through, as a player watching may.
  bool fastForward = false;
  // Keeps the kit's sound log (headless::SoundLog()) at the volumes the
  // default configuration gives, to play the run's sound elsewhere.
  bool recordSounds = false;
};

// Plays `record` (kReplayInputBytes) from the run settings of `header` on
// the data of `gameFolder`. Nothing of the folder's save\ is read or
// written.
ReplayOutcome PlayReplayHeadless(const std::string& gameFolder, const ReplayHeader& header,
                                 const uint8_t* record, const ReplayViewing& viewing = {});
