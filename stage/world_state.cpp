#include "world_state.h"

#include <cstring>
#include <type_traits>

#include "core/fixed_math.h"

WorldState World;

// Every byte of the hashed parts is a value of play: no padding may carry
// leftovers from an earlier game into the hash.
static_assert(std::has_unique_object_representations_v<ScoreState>);
static_assert(std::has_unique_object_representations_v<PlayState>);
// WorldState is exactly its four parts: a field added beside them would be
// neither hashed nor explained.
static_assert(sizeof(WorldState) ==
              sizeof(ObjectPool) * kPoolCount + sizeof(ScoreState) + sizeof(PlayState) +
                  sizeof(SceneState));

const int32_t StageSequence[7][8] = {
    {1, 2, 3, 4, 5, 6, kStageSequenceEnd, 0},
    {1, kStageSequenceEnd}, {2, kStageSequenceEnd}, {3, kStageSequenceEnd},
    {4, kStageSequenceEnd}, {5, kStageSequenceEnd}, {6, kStageSequenceEnd},
};

namespace {

// The usable slots of each pool, in PoolIndex order.
constexpr int32_t kPoolCapacities[kPoolCount] = {64, 64, 64, 512, 1024, 512, 8};
constexpr int32_t kPlayFieldWidth = 400;
constexpr int32_t kExtendStep = 1000000;

void ConstructPools() {
  for (ObjectPool& pool : World.pools) ConstructPool(pool);
}

// Pools start in their construction state before anything else runs.
struct PoolConstruction {
  PoolConstruction() { ConstructPools(); }
} constructPools;

}  // namespace

void ResetWorld() {
  std::memset(&World.score, 0, sizeof World.score);
  std::memset(&World.play, 0, sizeof World.play);
  std::memset(&World.scene, 0, sizeof World.scene);
  ConstructPools();
  for (int pool = 0; pool < kPoolCount; ++pool) World.pools[pool].count = kPoolCapacities[pool];
  CurrentGame.nextExtendScore = kExtendStep;
  PlayFieldWidth = kPlayFieldWidth;
}

void ResetWorldForGame() {
  CurrentGame.score = 0;
  CurrentGame.noteStock = 0;
  CurrentGame.power = 0;
  CurrentGame.extendAccumulator = 0;
  CurrentGame.specialTimer = 0;
  CurrentGame.invulnTimer = 0;
  CurrentGame.gameOverCount = 0;
  CurrentGame.shotCooldown = 0;
  CurrentGame.shotPhase = 0;
  RunFrameCounter = 0;
  GameEnded = 0;
  GameAborted = 0;
  RandomIndex = 0;
  GameCleared = 0;
  std::memset(StageStats, 0, sizeof StageStats);
  RecentGainCursor = 0;
  std::memset(RecentGains, 0, sizeof RecentGains);
}

void ResetWorldForStage() {
  CurrentGame.shotCooldown = 0;
  CurrentGame.shotPhase = 0;
  CurrentGame.gameOverCount = 0;
  CurrentGame.invulnTimer = 0;
  CurrentGame.noteStock = 0;
  FastForwardHeld = 0;
  FastForwardPhase = 0;
  SpawnCursor = 0;
  StageResult = 0;
  StageLoopEnd = 0;
  PauseCounter = 0;
  BossFlag = 0;
  UsedShot = 0;
  UsedSpecial = 0;
  AnimPhase8 = 0;
  AnimTick3 = 0;
  ShakeX = 0;
  ShakeY = 0;
  ShakeVelX = 0;
  ShakeVelY = 0;
  ShakeTimer = 0;
  PauseLatch = 1;
  EnemyPool.groupCounter = 10;
}
