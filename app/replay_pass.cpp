/*
 * Plays a loaded replay through the game's normal scene pass, with the title and the replay-load
 * menu replaced by stubs, and then reads the result from world globals. FinishedReplayOutcome has
 * to follow RunReplayPass, because it copies whatever score, hash, frame count, stage, mode,
 * character and abort flag that pass left behind.
 */
#include "app/replay_pass.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/scene_sequence.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"

namespace {

// The title hands over to the replay menu, which finds the file loaded.
TitleChoice ChooseReplay() { return TitleChoice::kReplay; }
// A nonzero return makes ChooseGame take the replay branch at its first try.
int ReplayAlreadyLoaded() { return 1; }

}  // namespace

void RunReplayPass(const ReplayHeader& header, const uint8_t* record) {
  // The inputs go into the global record before the pass starts, so that the stages play from
  // them.
  std::memcpy(ReplayInputRecord, record, kReplayInputBytes);
  ApplyReplayHeader(header);
  SceneSteps steps = GameSceneSteps();
  steps.titleMenu = ChooseReplay;
  steps.replayLoadMenu = ReplayAlreadyLoaded;
  RunScenePass(steps);
}

ReplayOutcome FinishedReplayOutcome() {
  ReplayOutcome outcome;
  outcome.finished = true;
  outcome.score = CurrentGame.score;
  outcome.hash = WorldStateHash();
  outcome.frames = RunFrameCounter;
  outcome.stage = CurrentStage;
  outcome.mode = ModeIndex;
  outcome.character = CurrentGame.character;
  outcome.aborted = GameAborted;
  return outcome;
}

// The fixed-width format macros match the int32_t score and the uint64_t hash. The hash is padded
// to 16 hex digits, so equal outcomes give byte-equal lines.
std::string ReplayOutcomeLine(const ReplayOutcome& outcome) {
  char line[160];
  std::snprintf(line, sizeof line,
                "score %" PRId32 " hash %016" PRIx64 " frames %d stage %d mode %d character %d aborted %d",
                outcome.score, outcome.hash, outcome.frames, outcome.stage, outcome.mode,
                outcome.character, outcome.aborted);
  return line;
}
