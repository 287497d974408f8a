/*
 * Builds a minimal stage world for tests. SetUpBareStageWorld resets the headless kit, then the
 * play state, the empty map and the ship, in that order. It maps each of the 32 sound effects to a
 * recognisable handle and clears the sound log. PlayedEffects later turns logged play calls back
 * into effect numbers.
 */
#include "tests/support/bare_stage_world.h"

#include <cstring>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "platform/headless/headless_kit.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

void ResetPlayState() {
  BuildTrigTables();
  ShuffleRandomTable();
  RandomIndex = 0;
  ResetWorld();
  for (ObjectPool& pool : World.pools) ResetPool(pool);
  CurrentGame.stagePos = 1;
}

// Eight empty tiles wide, every layer at the start of its scroll.
void EmptyMap() {
  SetMapGeometry();
  ViewOffsetX = 0;
  std::memset(MapCells, kEmptyCell, sizeof MapCells);
  for (int layer = 0; layer < 3; ++layer) Layers(kY, layer) = -3584 * 1024;
  SpawnCount = SpawnCursor = 0;
  EnemyPool.groupCounter = 10;
}

void ShipAtStart() {
  ActivePlayer = 0;
  Players(kState, 0) = 2;
  Players(kKind, 0) = kShipKind;
  Players(PlayerField::kCharType, 0) = 1;
  Players(kHalfWidth, 0) = Players(kHalfHeight, 0) = 8;
  Players(kX, 0) = 0;
  Players(kY, 0) = 400 * 1024;
  Players(PlayerField::kHealth, 0) = 5;
}

}  // namespace

void SetUpBareStageWorld() {
  headless::Reset();
  ResetPlayState();
  EmptyMap();
  ShipAtStart();
  // The sound log is cleared after this, so PlayedEffects reports only sounds played by the test.
  for (int effect = 0; effect < 32; ++effect) SoundEffectTable[effect] = SoundHandle(effect);
  headless::ClearSoundLog();
}

std::vector<int> PlayedEffects() {
  std::vector<int> played;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    // Only play calls count. Subtracting SoundHandle(0) gives back the effect index, so handle
    // 5007 yields 7.
    if (call.op == headless::SoundOp::kPlay) played.push_back(call.sound - SoundHandle(0));
  }
  return played;
}
