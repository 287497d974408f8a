#include "core/asset_tables.h"
#include "platform/kit.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace {

constexpr int kStatsRows = 8;

int32_t* CurrentStatsRow() {
  int row = CurrentGame.stagePos;
  if (row < 0) row = 0;
  if (row >= kStatsRows) row = kStatsRows - 1;
  return StageStats[row];
}

void RecordGain(int g) {
  RecentGains[RecentGainCursor] = g;
  RecentGainCursor = (RecentGainCursor + 1) % 32;
}

// A life for every full step of points beyond the last extend. The step is
// fixed at 1000000; a step of 0 or less would never let the loop end, so it
// gives no lives.
void ApplyExtendRule() {
  const int32_t step = CurrentGame.nextExtendScore;
  if (step <= 0) return;
  while (CurrentGame.extendAccumulator > step) {
    Players(PlayerField::kHealth, ActivePlayer) += 1;
    CurrentGame.extendAccumulator -= step;
    PlaySound(SoundEffectTable[kSoundExtend], kPlayOnce, 1);
  }
}

int ColumnOf(int category) {
  switch (category) {
    case kScoreEnemy: return kStatEnemies;
    case kScoreShootIn: return kStatShootIn;
    case kScoreNotes: return kStatNotes;
    case kScoreUnused: return kStatUnused;
    case kScoreBonus: return kStatBonus;
    default: return -1;
  }
}

}  // namespace

int64_t ScaledPoints(int64_t points, int shotPowerSetting) {
  // A negative setting would shrink the divisor to zero; it scores as 0.
  const int64_t setting = shotPowerSetting > 0 ? shotPowerSetting : 0;
  return points * 100 / (20 * setting + 100);
}

int ScaledPoints(int v) {
  return static_cast<int>(ScaledPoints(int64_t(v), CurrentGame.shotPowerSetting));
}

void GainPoints(int g, int column) {
  RecordGain(g);
  CurrentGame.score += g;
  int32_t* row = CurrentStatsRow();
  row[kStatTotal] += g;
  if (column >= 0) row[column] += g;
  CurrentGame.extendAccumulator += g;
  ApplyExtendRule();
}

void AddScore(int category, int points) { GainPoints(ScaledPoints(points), ColumnOf(category)); }
