#include "tests/catalogue/catalogue_world.h"

#include <cstring>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/player.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using namespace EnemyField;

void CatalogueWorld::SetUp() {
  headless::Reset();
  BuildTrigTables();
  ShuffleRandomTable();
  RandomIndex = 0;
  SetPoolCapacities();
  for (ObjectPool* pool :
       {&PlayerPool, &ShotPool, &ItemPool, &EnemyPool, &BulletPool, &EffectPool, &LayerPool}) {
    ResetPool(*pool);
  }
  ResetCurrentGame();
  CurrentGame.stagePos = 1;
  std::memset(StageStats, 0, sizeof StageStats);
  BossFlag = StageResult = RunFrameCounter = 0;
  ShakeTimer = ShakeX = ShakeY = ShakeVelX = ShakeVelY = 0;

  MapWidthTiles = 8;
  MapLeft = -224;
  MapRight = 224;
  MapTop = 0;
  MapBottom = 480;
  CurrentLayer = 1;
  ViewOffsetX = 0;
  std::memset(MapCells, kEmptyCell, sizeof MapCells);
  for (int layer = 0; layer < 3; ++layer) LayerPool.f[kY][layer] = -3584 * 1024;
  SpawnCount = SpawnCursor = 0;
  EnemyPool.groupCounter = 10;

  ActivePlayer = 0;
  PlayerPool.f[kState][0] = 2;
  PlayerPool.f[kKind][0] = kShipKind;
  PlayerPool.f[PlayerField::kCharType][0] = 1;
  PlayerPool.f[kHalfWidth][0] = PlayerPool.f[kHalfHeight][0] = 8;
  PlayerPool.f[kX][0] = 0;
  PlayerPool.f[kY][0] = 400 * 1024;
  PlayerPool.f[PlayerField::kHealth][0] = 5;

  for (int effect = 0; effect < 32; ++effect) SoundEffectTable[effect] = SoundHandle(effect);
  ClearSounds();
}

std::vector<int> CatalogueWorld::PlayedEffects() {
  std::vector<int> played;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == headless::SoundOp::kPlay) played.push_back(call.sound - SoundHandle(0));
  }
  return played;
}

void CatalogueWorld::ClearSounds() { headless::ClearSoundLog(); }

void PlaceKind(int slot, int kind, int xPixels, int param) {
  ObjectPool& e = EnemyPool;
  e.f[kState][slot] = kEnemyPlaced;
  e.f[kKind][slot] = kind;
  e.f[kX][slot] = xPixels * 1024;
  e.f[kY][slot] = 0;
  e.f[kSpawnParam][slot] = param;
  EnemyFrame();
}

void EnemyFrame() {
  RunFrameCounter += 1;
  UpdateEnemies(PlayerPool);
}

int TakeBullets() {
  int n = 0;
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (BulletPool.f[kState][slot] != 0) ++n;
    BulletPool.f[kState][slot] = 0;
  }
  return n;
}

int CountKind(int kind) {
  int n = 0;
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    n += EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == kind;
  }
  return n;
}

int FindKind(int kind) {
  for (int slot = 0; slot < EnemyPool.count; ++slot) {
    if (EnemyPool.f[kState][slot] != 0 && EnemyPool.f[kKind][slot] == kind) return slot;
  }
  return -1;
}

void StartPhase1(int slot, int fireClock, int phaseTimer) {
  EnemyPool.f[kPhase][slot] = 1;
  EnemyPool.f[kFireClock][slot] = fireClock;
  EnemyPool.f[kPhaseTimer][slot] = phaseTimer;
  EnemyPool.f[kY][slot] = 100 * 1024;
}
