/*
 * Sets up a scripted replay of one stage, steps it frame by frame and hashes the world state so
 * runs can be compared. BeginScriptedRun must come before StepScriptedRun.
 */
#include "stage/stage_debug.h"

#include <cstring>

#include "core/fixed_math.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

struct Fnv {
  // The 64-bit FNV-1a start value. Each byte is xored in before the multiply by the prime.
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  void Int(int32_t v) { Bytes(&v, sizeof v); }
};

void HashPool(Fnv& fnv, const ObjectPool& pool) {
  // The count is clamped to 0..kSlots so a damaged count cannot read past the field arrays. The
  // raw count is still hashed.
  const int count = pool.count < 0 ? 0 : (pool.count > ObjectPool::kSlots ? ObjectPool::kSlots
                                                                          : pool.count);
  fnv.Int(pool.count);
  fnv.Int(pool.groupCounter);
  fnv.Int(pool.historyCursor);
  // The image field holds kit handles, whose numbers depend on what was
  // loaded before (a second run in one process gets new ones); the picture
  // itself follows from the other fields.
  for (int field = 0; field < ObjectPool::kFields; ++field) {
    if (field == kImage) continue;
    // Hashes only the first count slots of each field.
    fnv.Bytes(pool.f[field], sizeof(int32_t) * size_t(count));
  }
  fnv.Bytes(pool.historyX, sizeof pool.historyX);
  fnv.Bytes(pool.historyY, sizeof pool.historyY);
}

}  // namespace

void BeginScriptedRun(const ScriptedRun& run) {
  // Inputs land from index 1, so record byte i+1 is frame i+1. They are capped at the buffer size
  // less one, and the rest stays 0.
  std::memset(ReplayInputRecord, 0, sizeof ReplayInputRecord);
  const int n = run.inputCount < kReplayInputBytes - 1 ? run.inputCount : kReplayInputBytes - 1;
  if (run.inputs != nullptr && n > 0) std::memcpy(ReplayInputRecord + 1, run.inputs, size_t(n));
  ReplayPlayback = 1;
  ContinuesUsed = 1;
  CurrentGame.stagePos = 1;
  CurrentGame.stageSelect = run.stage;
  CurrentGame.character = run.character;
  CurrentGame.invulnSetting = run.invulnSetting;
  CurrentGame.shotPowerSetting = run.shotPowerSetting;
  ModeIndex = run.stage;
  CurrentStage = run.stage;
  StartGame();
  PrepareStage();
}

int StepScriptedRun(int frames, bool draw) {
  int done = 0;
  // No frame is drawn on the frame that ends the stage loop.
  while (done < frames && StageLoopEnd != 1) {
    AdvanceRunningFrame();
    ++done;
    if (draw && StageLoopEnd != 1) DrawFrame();
  }
  return done;
}

int RunStageHeadless(const ScriptedRun& run, int frames) {
  BeginScriptedRun(run);
  return StepScriptedRun(frames, false);
}

uint64_t WorldStateHash() {
  Fnv fnv;
  for (const ObjectPool& pool : World.pools) HashPool(fnv, pool);
  fnv.Bytes(&World.score, sizeof World.score);
  // The random cursor belongs to the maths tables, but every draw moves it.
  fnv.Int(RandomIndex);
  fnv.Bytes(&World.play, sizeof World.play);
  return fnv.h;
}
