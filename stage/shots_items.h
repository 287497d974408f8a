// The player's shots and their hits, the items enemies drop, and scoring.
#pragma once

#include "core/object_pool.h"
#include "core/pool_view.h"
#include "stage/player.h"

// ShotPool fields beyond the shared ones.
enum class ShotField : int {
  kInitialScore = 21,
  kDamage = 41,
  kScoreValue = 42,
  kBlend = 48,
  kImageRow = 55,
  kPhaseTimer = 317,
  kSide = 321,
};
using ShotView = PoolView<ShotField>;

enum ShotState : int { kShotFree = 0, kShotLaunching = 1, kShotFlying = 2, kShotSpark = 3 };
enum ShotKind : int { kShotNormal = 0, kShotBlast = 2 };

// ItemPool fields beyond the shared ones.
enum class ItemField : int {
  kScoreValue = 42,
  kImageRow = 55,
  kAge = 317,
};
using ItemView = PoolView<ItemField>;

enum ItemState : int { kItemFree = 0, kItemFalling = 2, kItemCollected = 3 };
enum ItemKind : int { kItemPowerUp = 0, kItemBigNote = 1, kItemNote = 2 };

// Score categories of AddScore and the StageStats column each one adds to.
enum ScoreCategory : int {
  kScoreEnemy = 0,
  kScoreShootIn = 1,
  kScoreNotes = 2,
  kScoreUnused = 3,
  kScoreBonus = 4,
};

// An item as an enemy or an erased bullet leaves it: it rises by -vy and
// drifts by vx before it falls.
struct FallingItem {
  int kind;
  int imageRow;
  int x;
  int y;
  int halfSize;
  int vx;
  int vy;
};
// Puts the item in a free item slot, with a fresh slot's other fields.
void SetFallingItem(int slot, const FallingItem& item);

void UpdateShots(PlayerView players);
// 1 when the shot, or the partner, in slot hit an enemy in this call.
int HitEnemies(ShotView shots, int slot, PlayerView players);
int HitEnemies(PlayerView partners, int slot);
void UpdateItems(PlayerView players);

void AddScore(int category, int points);
// Every score passes once through the shot-power divisor: points * 100 /
// (100 + 20 * setting), truncated toward zero; a negative setting counts as 0.
int64_t ScaledPoints(int64_t points, int shotPowerSetting);
// The same with the setting of the game being played.
int ScaledPoints(int v);
// Adds an already scaled gain to the score, the ring of recent gains, the
// stage total and the extend accumulator (with the extend rule). column < 0
// adds to no StageStats column besides the total.
void GainPoints(int g, int column);
