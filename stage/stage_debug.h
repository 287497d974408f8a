// A debug entry for tests and tools: one stage played from scripted input,
// with a hash of the world state to compare runs.
#pragma once

#include <cstdint>

struct ScriptedRun {
  int stage = 1;      // 1..6
  int character = 0;  // 0..7
  int invulnSetting = 3;
  int shotPowerSetting = 0;
  const uint8_t* inputs = nullptr;  // inputs[i]: the input byte of game frame i + 1
  int inputCount = 0;
};

// Starts a score-attack game of run.stage as a replay of run.inputs (no
// story, no continue) and prepares the stage (start card included). Input
// beyond the script is 0. The kit must be up and the stage data reachable.
void BeginScriptedRun(const ScriptedRun& run);

// Runs up to `frames` unpaused frames (updates; drawing when `draw` is set),
// stopping early when the stage loop would end. Returns the frames run.
int StepScriptedRun(int frames, bool draw);

// BeginScriptedRun, then StepScriptedRun(frames, false). Returns frames run.
int RunStageHeadless(const ScriptedRun& run, int frames);

// FNV-1a hash of the play state: every pool (fields of the scanned slots but
// their image handles, counts, histories), the hashed parts of the world
// state (ScoreState, PlayState) and the random cursor.
uint64_t WorldStateHash();
