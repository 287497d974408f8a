// The stage engine's frame cost on the headless kit: scripted runs of each
// stage (updates alone, and updates with the frame's drawing, which on this
// kit records the draw calls), each stage's boss fight, and one heavy frame
// with the bullet pool full, hundreds of effects and a hundred enemies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "core/fixed_math.h"
#include "platform/kit.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

// A minute of play, then the stage starts again.
constexpr int kRunFrames = 3600;

ScriptedRun RunOf(int stage) {
  static const std::vector<uint8_t> input = bench::WeavingInput(kReplayInputBytes - 1);
  ScriptedRun run;
  run.stage = stage;
  run.character = stage % 8;
  run.inputs = input.data();
  run.inputCount = int(input.size());
  return run;
}

void StageFrames(benchmark::State& state, bool draw) {
  const char* why = nullptr;
  if (!bench::StartGame(&why)) {
    state.SkipWithError(why);
    return;
  }
  const ScriptedRun run = RunOf(int(state.range(0)));
  BeginScriptedRun(run);
  int64_t frames = 0;
  for (auto _ : state) {
    const int ran = StepScriptedRun(1, draw);
    if (draw) PresentFrame();
    frames += ran;
    if (ran == 0 || RunFrameCounter >= kRunFrames) {
      state.PauseTiming();
      FreeStageAssets();
      BeginScriptedRun(run);
      state.ResumeTiming();
    }
  }
  FreeStageAssets();
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void BM_StageUpdates(benchmark::State& state) { StageFrames(state, false); }
void BM_StageFramesDrawn(benchmark::State& state) { StageFrames(state, true); }
BENCHMARK(BM_StageUpdates)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFramesDrawn)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

int LiveSlots(const ObjectPool& pool) {
  int live = 0;
  for (int slot = 0; slot < pool.count; ++slot) live += pool.f[kState][slot] != 0;
  return live;
}

bool BossIsIn() {
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    const int kind = Enemies(kKind, slot);
    if (Enemies(kState, slot) != 0 && kind >= 1000 && kind < 2000) return true;
  }
  return false;
}

// One frame with the ship's lives topped up, so that a game over never cuts
// the run short (an untouchable ship would hold back every enemy bullet).
int StepWithoutGameOver(bool draw) {
  Players(PlayerField::kHealth, ActivePlayer) = 9;
  return StepScriptedRun(1, draw);
}

// Plays the stage's real map (untimed) until its boss has come in. False if
// no boss came.
bool PlayToTheBoss(int stage) {
  FreeStageAssets();
  BeginScriptedRun(RunOf(stage));
  for (int frame = 0; frame < 30000; ++frame) {
    if (StepWithoutGameOver(false) == 0) return false;
    if (BossIsIn()) return true;
  }
  return false;
}

// A fight is timed for this many frames at most, then played again.
constexpr int kFightFrames = 6000;

// Updates and drawing of each boss fight, frame by frame (stage 6: the last
// boss with its satellites and chains).
void BM_BossFight(benchmark::State& state) {
  const char* why = nullptr;
  if (!bench::StartGame(&why)) {
    state.SkipWithError(why);
    return;
  }
  const int stage = int(state.range(0));
  if (!PlayToTheBoss(stage)) {
    state.SkipWithError("the boss never came");
    return;
  }
  int64_t frames = 0, bullets = 0;
  int fightFrame = 0;
  for (auto _ : state) {
    const int ran = StepWithoutGameOver(true);
    PresentFrame();
    frames += ran;
    bullets += LiveSlots(BulletPool);
    if (ran == 0 || ++fightFrame >= kFightFrames) {
      state.PauseTiming();
      PlayToTheBoss(stage);
      fightFrame = 0;
      state.ResumeTiming();
    }
  }
  FreeStageAssets();
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["bullets"] = frames > 0 ? double(bullets) / double(frames) : 0.0;
}
BENCHMARK(BM_BossFight)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// Stage 1 after five seconds of play, then a hundred enemies in flight and
// the bullet and effect pools filled.
void FillPools() {
  BeginScriptedRun(RunOf(1));
  StepScriptedRun(300, false);
  for (int i = 0; i < 100; ++i) {
    const int slot = 8 + i;
    Enemies(kState, slot) = kEnemyPlaced;
    Enemies(kKind, slot) = i % 2 == 0 ? 2 : 4;
    Enemies(kX, slot) = ((i * 41) % 360 - 180) * 1024;
    Enemies(kY, slot) = 0;
    Enemies(EnemyField::kSpawnParam, slot) = 255;
  }
  // Their first frame sets them up; the measured frames are later ones.
  AdvanceRunningFrame();
  // Bullets are refused while the player is newly hit; once they fly, the
  // player stays untouchable so that no hit cancels them.
  CurrentGame.invulnTimer = 0;
  for (int i = 0; i < 4 * BulletPool.count; ++i) {
    SpawnBullet({.angle = (i * 13) % 1024,
                 .x = ((i * 37) % 360 - 180) * 1024,
                 .y = ((i * 53) % 360 + 40) * 1024,
                 .speed = 8,
                 .kind = kBulletRow0,
                 .ignoreMap = true});
  }
  for (int i = 0; i < EffectPool.count; ++i) {
    SpawnEffect(i % 3 == 0 ? kEffectExplosion : kEffectSpark, (i * 29) % 1024,
                ((i * 71) % 360 - 180) * 1024, ((i * 31) % 440 + 20) * 1024, 8, 0, -1);
  }
  CurrentGame.invulnTimer = 100000;
}

struct PoolSnapshot {
  ObjectPool players, shots, items, enemies, bullets, effects, layers;
  GameRecord game;
  int32_t random;
  void Take() {
    players = PlayerPool, shots = ShotPool, items = ItemPool, enemies = EnemyPool;
    bullets = BulletPool, effects = EffectPool, layers = LayerPool;
    game = CurrentGame;
    random = RandomIndex;
  }
  void Restore() const {
    PlayerPool = players, ShotPool = shots, ItemPool = items, EnemyPool = enemies;
    BulletPool = bullets, EffectPool = effects, LayerPool = layers;
    CurrentGame = game;
    RandomIndex = random;
  }
};

void HeavyFrame(benchmark::State& state, bool draw) {
  const char* why = nullptr;
  if (!bench::StartGame(&why)) {
    state.SkipWithError(why);
    return;
  }
  FillPools();
  auto snapshot = std::make_unique<PoolSnapshot>();
  snapshot->Take();
  state.counters["bullets"] = LiveSlots(BulletPool);
  state.counters["effects"] = LiveSlots(EffectPool);
  state.counters["enemies"] = LiveSlots(EnemyPool);
  for (auto _ : state) {
    state.PauseTiming();
    snapshot->Restore();
    state.ResumeTiming();
    AdvanceRunningFrame();
    if (draw) {
      DrawFrame();
      PresentFrame();
    }
  }
  FreeStageAssets();
}

void BM_HeavyFrameUpdates(benchmark::State& state) { HeavyFrame(state, false); }
void BM_HeavyFrameDrawn(benchmark::State& state) { HeavyFrame(state, true); }
BENCHMARK(BM_HeavyFrameUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
