#include "world_state.h"

#include <cstring>
#include <initializer_list>

ObjectPool PlayerPool;
ObjectPool ShotPool;
ObjectPool ItemPool;
ObjectPool EnemyPool;
ObjectPool BulletPool;
ObjectPool EffectPool;
ObjectPool LayerPool;

GameRecord CurrentGame;
int32_t StageStats[8][8];
int32_t RecentGains[32];
int32_t RecentGainCursor;

int32_t ReplayPlayback;
int32_t ContinuesUsed;
int32_t CreditsLeft;
int32_t GameEnded;
int32_t GameAborted;
int32_t StageResult;
int32_t PlayMilliseconds;
int32_t FrameCounterAll;
int32_t AverageFps;
int32_t CurrentStage;
int32_t ModeIndex;
int32_t DebugMode;
int32_t PlayFieldWidth;

const int32_t StageSequence[7][8] = {
    {1, 2, 3, 4, 5, 6, kStageSequenceEnd, 0},
    {1, kStageSequenceEnd}, {2, kStageSequenceEnd}, {3, kStageSequenceEnd},
    {4, kStageSequenceEnd}, {5, kStageSequenceEnd}, {6, kStageSequenceEnd},
};

int32_t UsedShot;
int32_t UsedSpecial;
int32_t RunFrameCounter;
int32_t FrameInput;
int32_t ActivePlayer;
int32_t PauseCounter;
int32_t PauseLatch;
int32_t FastForwardHeld;
int32_t FastForwardPhase;
int32_t ScreenshotLatch;
int32_t StageLoopEnd;
int32_t ShakeTimer;
int32_t ShakeX;
int32_t ShakeY;
int32_t ShakeVelX;
int32_t ShakeVelY;
int32_t BossFlag;
int32_t AnimPhase8;
int32_t AnimTick3;
int32_t GameCleared;

uint8_t ReplayInputRecord[kReplayInputBytes];

namespace {
// Pools start in their construction state before anything else runs.
struct PoolConstruction {
  PoolConstruction() {
    for (ObjectPool* pool :
         {&PlayerPool, &ShotPool, &ItemPool, &EnemyPool, &BulletPool, &EffectPool, &LayerPool}) {
      ConstructPool(*pool);
    }
  }
} constructPools;
}  // namespace

void ResetCurrentGame() {
  CurrentGame = GameRecord{};
  CurrentGame.nextExtendScore = 1000000;
}

void SetPoolCapacities() {
  PlayerPool.count = 64;
  EnemyPool.count = 512;
  ShotPool.count = 64;
  EffectPool.count = 512;
  ItemPool.count = 64;
  LayerPool.count = 8;
  BulletPool.count = 1024;
  PlayFieldWidth = 400;
}
