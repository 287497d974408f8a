// All state of a game: the object pools and the shared scalars of play.
// Statically allocated; nothing is allocated while a stage runs.
#pragma once

#include <cstdint>

#include "core/object_pool.h"

extern ObjectPool PlayerPool;
extern ObjectPool ShotPool;
extern ObjectPool ItemPool;
extern ObjectPool EnemyPool;
extern ObjectPool BulletPool;
extern ObjectPool EffectPool;
extern ObjectPool LayerPool;

// ---------------------------------------------------------------------------
// The game being played.

struct GameRecord {
  int32_t score;
  int32_t extendAccumulator;
  int32_t nextExtendScore;
  int32_t invulnTimer;
  int32_t gameOverCount;
  int32_t stagePos;
  int32_t stageSelect;
  int32_t character;
  int32_t power;
  int32_t noteStock;
  int32_t specialTimer;
  int32_t shotCooldown;
  int32_t shotPhase;
  int32_t shotPowerSetting;
  int32_t invulnSetting;
};
extern GameRecord CurrentGame;
// Boot values of CurrentGame (all 0, the extend step 1000000).
void ResetCurrentGame();

// Columns of StageStats rows (row = stage position 1..7).
enum StageStatColumn : int {
  kStatShootIn = 0,
  kStatNotes = 1,
  kStatEnemies = 2,
  kStatUnused = 3,
  kStatBonus = 4,
  kStatBulletsErased = 5,
  kStatDeaths = 6,
  kStatTotal = 7,
};
extern int32_t StageStats[8][8];
extern int32_t RecentGains[32];
extern int32_t RecentGainCursor;

// ---------------------------------------------------------------------------
// The scene sequence's variables.

extern int32_t ReplayPlayback;
extern int32_t ContinuesUsed;
extern int32_t CreditsLeft;
extern int32_t GameEnded;
extern int32_t GameAborted;
extern int32_t StageResult;  // 0 normal, 1 boss fight (no scrolling), 2 cleared
extern int32_t PlayMilliseconds;
extern int32_t FrameCounterAll;
extern int32_t AverageFps;
extern int32_t CurrentStage;  // 1..6; 99 when the sequence is finished
extern int32_t ModeIndex;     // 0 story, 1..6 score attack of that stage
extern int32_t DebugMode;
extern int32_t PlayFieldWidth;

constexpr int kStageSequenceEnd = 99;
extern const int32_t StageSequence[7][8];

// ---------------------------------------------------------------------------
// Stage play scalars.

extern int32_t UsedShot;
extern int32_t UsedSpecial;
extern int32_t RunFrameCounter;
extern int32_t FrameInput;
extern int32_t ActivePlayer;
extern int32_t PauseCounter;
extern int32_t PauseLatch;
extern int32_t FastForwardHeld;
extern int32_t FastForwardPhase;
extern int32_t ScreenshotLatch;
extern int32_t StageLoopEnd;
extern int32_t ShakeTimer;
extern int32_t ShakeX;
extern int32_t ShakeY;
extern int32_t ShakeVelX;
extern int32_t ShakeVelY;
extern int32_t BossFlag;
extern int32_t AnimPhase8;
extern int32_t AnimTick3;
extern int32_t GameCleared;

constexpr int kReplayInputBytes = 216000;
extern uint8_t ReplayInputRecord[kReplayInputBytes];

// The pool capacities and play-field width the game runs with.
void SetPoolCapacities();
