// All state of a game in one statically allocated record, `World`: the object
// pools, the game record, the scalars of play, the map and placement list,
// and the scene sequence's variables. Nothing is allocated while a stage runs.
//
// The record is split by what the world-state hash (stage_debug.h) covers:
// the pools, ScoreState and PlayState are hashed, SceneState is not. A field
// added to ScoreState or PlayState is hashed without further work; a field
// added anywhere else in WorldState trips the size check in world_state.cpp.
//
// Code reaches the record through the names below (`ShakeTimer`,
// `CurrentGame.score`, `EnemyPool`), references bound to its members once at
// compile time, so that stage code reads with the game's own names.
#pragma once

#include <cstdint>

#include "core/map_format.h"
#include "core/object_pool.h"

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

// The tile map: kMapColumns x kMapRows cells (core/map_format.h), 8 layer
// bytes per cell.
constexpr int kMapLayers = 8;

constexpr int kReplayInputBytes = 216000;

// The pools in the order the hash visits them.
enum PoolIndex : int {
  kPlayerPoolIndex,
  kShotPoolIndex,
  kItemPoolIndex,
  kEnemyPoolIndex,
  kBulletPoolIndex,
  kEffectPoolIndex,
  kLayerPoolIndex,
  kPoolCount,
};

// Score and its bookkeeping over a whole game. Hashed as bytes, in this order.
struct ScoreState {
  GameRecord currentGame;
  int32_t stageStats[8][8];
  int32_t recentGains[32];
  int32_t recentGainCursor;
};

// The scalars, map and placement list of stage play. Hashed as bytes, in this
// order, after the random cursor.
struct PlayState {
  int32_t runFrameCounter;
  int32_t frameInput;
  int32_t activePlayer;
  int32_t stageResult;  // 0 normal, 1 boss fight (no scrolling), 2 cleared
  int32_t stageLoopEnd;
  int32_t gameEnded;
  int32_t shakeTimer;
  int32_t shakeX;
  int32_t shakeY;
  int32_t shakeVelX;
  int32_t shakeVelY;
  int32_t bossFlag;
  int32_t animPhase8;
  int32_t animTick3;
  int32_t usedShot;
  int32_t usedSpecial;
  int32_t spawnCount;
  int32_t spawnCursor;
  int32_t shotMashState;  // the mash state of the Shot button
  int32_t currentLayer;   // LayerPool slot carrying the enemy placement
  int32_t mapLeft;        // pixels from the map's centre line
  int32_t mapRight;
  int32_t mapTop;  // screen pixels
  int32_t mapBottom;
  uint8_t mapCells[kMapColumns * kMapRows * kMapLayers];
  // Placement list, bottom of the map first. spawnX: 1/1024 pixel from the
  // centre line; spawnY: 1/1024 pixel from the map's top edge.
  int32_t spawnCode[kSpawnEntries];
  int32_t spawnX[kSpawnEntries];
  int32_t spawnY[kSpawnEntries];
  int32_t spawnParam[kSpawnEntries];
};

// State outside the hash, each for its reason:
// - the scene sequence's variables, the pause and fast-forward latches and the
//   screenshot state follow the player's real keys and the clock, which a
//   replay does not repeat; what they change in play shows in hashed state;
// - the map width is the same on every stage, and the camera offset is set by
//   drawing only;
// - image handles are numbered by the kit in load order (a second run in one
//   process gets new ones);
// - the replay input record is the input itself; each frame's byte is hashed
//   as frameInput.
struct SceneState {
  int32_t replayPlayback;
  int32_t continuesUsed;
  int32_t creditsLeft;
  int32_t gameAborted;
  int32_t playMilliseconds;
  int32_t frameCounterAll;
  int32_t averageFps;
  int32_t currentStage;  // 1..6; 99 when the sequence is finished
  int32_t modeIndex;     // 0 story, 1..6 score attack of that stage
  int32_t debugMode;
  int32_t playFieldWidth;
  int32_t gameCleared;
  int32_t pauseCounter;
  int32_t pauseLatch;
  int32_t fastForwardHeld;
  int32_t fastForwardPhase;
  int32_t screenshotLatch;
  int32_t mapWidthTiles;  // tiles of 64 pixels across
  int32_t viewOffsetX;    // horizontal camera offset in pixels, set each drawn frame
  int32_t tileImages[256];
  int32_t bgImages[256];
  char screenshotPath[64];  // the last screenshot ("save\YYYYMMDDhhmmss.bmp")
  uint8_t replayInputRecord[kReplayInputBytes];
};

struct WorldState {
  ObjectPool pools[kPoolCount];
  ScoreState score;
  PlayState play;
  SceneState scene;
};

extern WorldState World;

// Boot values of the whole record: pools at their working capacities, the
// game record with its extend step, everything else 0.
void ResetWorld();
// A new game, before its character is set up: it keeps only what was chosen.
void ResetWorldForGame();
// A new stage, before its map is built: the game's progress carries over.
void ResetWorldForStage();

// ---------------------------------------------------------------------------
// The record's parts by their names in play.

inline ObjectPool& PlayerPool = World.pools[kPlayerPoolIndex];
inline ObjectPool& ShotPool = World.pools[kShotPoolIndex];
inline ObjectPool& ItemPool = World.pools[kItemPoolIndex];
inline ObjectPool& EnemyPool = World.pools[kEnemyPoolIndex];
inline ObjectPool& BulletPool = World.pools[kBulletPoolIndex];
inline ObjectPool& EffectPool = World.pools[kEffectPoolIndex];
inline ObjectPool& LayerPool = World.pools[kLayerPoolIndex];

inline GameRecord& CurrentGame = World.score.currentGame;
inline int32_t (&StageStats)[8][8] = World.score.stageStats;
inline int32_t (&RecentGains)[32] = World.score.recentGains;
inline int32_t& RecentGainCursor = World.score.recentGainCursor;

inline int32_t& RunFrameCounter = World.play.runFrameCounter;
inline int32_t& FrameInput = World.play.frameInput;
inline int32_t& ActivePlayer = World.play.activePlayer;
inline int32_t& StageResult = World.play.stageResult;
inline int32_t& StageLoopEnd = World.play.stageLoopEnd;
inline int32_t& GameEnded = World.play.gameEnded;
inline int32_t& ShakeTimer = World.play.shakeTimer;
inline int32_t& ShakeX = World.play.shakeX;
inline int32_t& ShakeY = World.play.shakeY;
inline int32_t& ShakeVelX = World.play.shakeVelX;
inline int32_t& ShakeVelY = World.play.shakeVelY;
inline int32_t& BossFlag = World.play.bossFlag;
inline int32_t& AnimPhase8 = World.play.animPhase8;
inline int32_t& AnimTick3 = World.play.animTick3;
inline int32_t& UsedShot = World.play.usedShot;
inline int32_t& UsedSpecial = World.play.usedSpecial;
inline int32_t& SpawnCount = World.play.spawnCount;
inline int32_t& SpawnCursor = World.play.spawnCursor;
inline int32_t& ShotMashState = World.play.shotMashState;
inline int32_t& CurrentLayer = World.play.currentLayer;
inline int32_t& MapLeft = World.play.mapLeft;
inline int32_t& MapRight = World.play.mapRight;
inline int32_t& MapTop = World.play.mapTop;
inline int32_t& MapBottom = World.play.mapBottom;
inline uint8_t (&MapCells)[kMapColumns * kMapRows * kMapLayers] = World.play.mapCells;
inline int32_t (&SpawnCode)[kSpawnEntries] = World.play.spawnCode;
inline int32_t (&SpawnX)[kSpawnEntries] = World.play.spawnX;
inline int32_t (&SpawnY)[kSpawnEntries] = World.play.spawnY;
inline int32_t (&SpawnParam)[kSpawnEntries] = World.play.spawnParam;

inline int32_t& ReplayPlayback = World.scene.replayPlayback;
inline int32_t& ContinuesUsed = World.scene.continuesUsed;
inline int32_t& CreditsLeft = World.scene.creditsLeft;
inline int32_t& GameAborted = World.scene.gameAborted;
inline int32_t& PlayMilliseconds = World.scene.playMilliseconds;
inline int32_t& FrameCounterAll = World.scene.frameCounterAll;
inline int32_t& AverageFps = World.scene.averageFps;
inline int32_t& CurrentStage = World.scene.currentStage;
inline int32_t& ModeIndex = World.scene.modeIndex;
inline int32_t& DebugMode = World.scene.debugMode;
inline int32_t& PlayFieldWidth = World.scene.playFieldWidth;
inline int32_t& GameCleared = World.scene.gameCleared;
inline int32_t& PauseCounter = World.scene.pauseCounter;
inline int32_t& PauseLatch = World.scene.pauseLatch;
inline int32_t& FastForwardHeld = World.scene.fastForwardHeld;
inline int32_t& FastForwardPhase = World.scene.fastForwardPhase;
inline int32_t& ScreenshotLatch = World.scene.screenshotLatch;
inline int32_t& MapWidthTiles = World.scene.mapWidthTiles;
inline int32_t& ViewOffsetX = World.scene.viewOffsetX;
inline int32_t (&TileImages)[256] = World.scene.tileImages;
inline int32_t (&BgImages)[256] = World.scene.bgImages;
inline char (&ScreenshotPath)[64] = World.scene.screenshotPath;
inline uint8_t (&ReplayInputRecord)[kReplayInputBytes] = World.scene.replayInputRecord;

// ---------------------------------------------------------------------------
// The scene sequence's table of stages per mode.

constexpr int kStageSequenceEnd = 99;
extern const int32_t StageSequence[7][8];
