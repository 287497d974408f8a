// Enemy bullets: spawning, the per-frame sweep, the player test and the
// erasing by the player's objects.
#include "stage/enemies/bullets.h"

#include <initializer_list>

#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/player.h"
#include "stage/stage_map.h"

using namespace BulletField;
using bullet::F;

namespace {
constexpr int kFieldBottom = 480;           // pixels
constexpr int kSideReach = 200 * 1024;      // spawns beyond this from the view centre fail
constexpr int kVanishScaleLimit = 262140;

// The horizontal view centre in 1/1024 pixel, following the player.
int64_t ViewCentre() {
  const int64_t mapWidth = int64_t(MapWidthTiles) * 64;
  if (mapWidth <= 0) return 0;
  return (mapWidth - PlayFieldWidth) * PlayerX() / mapWidth;
}

// A cover tile of the layer above the current one at (x, y); points off
// the map are open sky.
bool UnderCover(int x, int y) {
  const int layer = CurrentLayer + 1;
  if (layer < 0 || layer >= ObjectPool::kSlots) return false;
  const int64_t column =
      (int64_t(x) + int64_t(MapWidthTiles / 2) * 65536 - LayerPool.f[kX][layer]) / 65536;
  const int64_t row = (int64_t(y) - LayerPool.f[kY][layer] + 32768) / 65536;
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return false;
  return MapCell(int(column), int(row), kMapCoverTiles) != kEmptyCell;
}

bool LeftField(int slot, int kind) {
  const bool wide =
      kind == kBulletWheelHub || kind == kBulletWheelSpoke || kind == kBulletWanderingChain;
  const int64_t margin = wide ? 512 : 64;
  const int64_t x = F(kX, slot);
  const int64_t y = F(kY, slot);
  return x < (MapLeft - margin) * 1024 || x > (MapRight + margin) * 1024 ||
         y < (MapTop - margin) * 1024 || y > (MapBottom + margin) * 1024;
}

bool Touches(int slot, const ObjectPool& players, int j) {
  const int64_t dx = F(kX, slot) / 1024 - players.f[kX][j] / 1024;
  const int64_t dy = F(kY, slot) / 1024 - players.f[kY][j] / 1024;
  const int64_t r = players.f[kHalfWidth][j] + F(kHalfWidth, slot);
  return dx * dx + dy * dy < r * r;
}

bool IsShip(int kind) { return kind == kShipKind || kind == kShortFollower; }

bool Erases(const ObjectPool& players, int j) {
  const int kind = players.f[kKind][j];
  const int index = players.f[PlayerField::kIndex][j];
  if (index <= 0 || index % 2 == 0) return false;
  switch (kind) {
    case kChainLink: case kAura: case kSpecialField: case kBomb: case kMissile:
    case kBlastRing: case kGatheringShip:
      return true;
    default:
      return false;
  }
}

// An erased bullet leaves a note behind, unless the player is protected.
void DropNote(int slot) {
  ObjectPool& items = ItemPool;
  for (int i = 0; i < items.count; ++i) {
    if (items.f[kState][i] != 0) continue;
    items.f[kState][i] = 2;
    items.f[kKind][i] = 2;
    items.f[kImageRow][i] = 1;
    items.f[kX][i] = F(kX, slot);
    items.f[kY][i] = F(kY, slot);
    for (int field : {int(kSpeed), int(kPhaseTimer), int(kAnimFrame), int(kAnimCounter),
                      int(kMoveAngle), int(kDrawAngle)}) {
      items.f[field][i] = 0;
    }
    items.f[kScale][i] = 0x10000;
    items.f[kAlpha][i] = 255;
    items.f[kHalfWidth][i] = 32;
    items.f[kHalfHeight][i] = 32;
    const int r1 = NextRandom();
    const int r2 = NextRandom();
    items.f[kVx][i] = r1 * 2 - 1024;
    items.f[kVy][i] = -(r2 * 2);
    return;
  }
}

void Erase(int slot) {
  const int row = CurrentGame.stagePos;
  if (row >= 0 && row < 8) StageStats[row][kStatBulletsErased] += 1;
  RestartSound(kSoundClick);
  F(kState, slot) = kBulletVanishing;
  F(kVx, slot) = 0;
  F(kVy, slot) = 0;
  F(kAnimFrame, slot) = 0;
  F(kPhaseTimer, slot) = 0;
  if (CurrentGame.invulnTimer <= 0 && CurrentGame.specialTimer <= 0) DropNote(slot);
}

void WearDown(int slot, ObjectPool& players, int j) {
  const int kind = players.f[kKind][j];
  if (kind == kAura || kind == kSpecialField) players.f[PlayerField::kHitFlash][j] = 63;
  if (!BossFlag) F(kHealth, slot) -= 1;
  F(kHitFlash, slot) = 64;
  if (F(kHealth, slot) < 0) Erase(slot);
}

// The test runs for whatever state the sweep left the bullet in.
void TestPlayers(int slot, ObjectPool& players) {
  for (int j = 0; j < players.count; ++j) {
    if (players.f[kState][j] != 2) continue;
    if (IsShip(players.f[kKind][j]) && CurrentGame.invulnTimer == 0 &&
        CurrentGame.gameOverCount == 0 && Touches(slot, players, j)) {
      // The active ship remembers what hit it.
      players.f[PlayerField::kTargetAngle][ActivePlayer] = F(kState, slot);
      players.f[PlayerField::kSpread][ActivePlayer] = 10;
      players.f[PlayerField::kIndex][ActivePlayer] = F(kKind, slot);
      PlayerHit(players, j);
    }
    if (players.f[kState][j] == 2 && Erases(players, j) && Touches(slot, players, j)) {
      WearDown(slot, players, j);
    }
  }
}

void RunProgram(int slot) {
  const int kind = F(kKind, slot);
  switch (kind) {
    case kBulletChain: bullet::RunChain(slot); break;
    case kBulletWheelHub: bullet::RunHub(slot); break;
    case kBulletWheelSpoke: bullet::RunSpoke(slot); break;
    case kBulletWanderingChain: bullet::RunSnake(slot); break;
    default:
      if (bullet::IsEmitter(kind)) {
        bullet::RunEmitter(slot, kind);
      } else {
        bullet::RunMover(slot, kind);
      }
  }
}

void Animate(int slot) {
  if (++F(kAnimCounter, slot) > 3) {
    F(kAnimCounter, slot) = 0;
    if (++F(kAnimFrame, slot) > 3) F(kAnimFrame, slot) = 1;
  }
}

void Fly(int slot, ObjectPool& players) {
  const int kind = F(kKind, slot);
  if (F(kHitFlash, slot) > 0) F(kHitFlash, slot) -= 1;
  if (kind != kBulletWanderingChain) Animate(slot);
  if (CurrentGame.specialTimer <= 0 || RunFrameCounter % 4 == 0) {
    RunProgram(slot);
    F(kPhaseTimer, slot) += 1;
    F(kX, slot) += F(kVx, slot);
    F(kY, slot) += F(kVy, slot);
  } else if (kind == kBulletGroundGlow || kind == kBulletGroundMine) {
    F(kY, slot) += LayerPool.f[kVy][CurrentLayer];  // stuck to the ground
  }
  if (LeftField(slot, kind)) F(kState, slot) = kBulletFree;
  TestPlayers(slot, players);
}

void Fade(int slot) {
  F(kHitFlash, slot) = 0;
  F(kImageRow, slot) = 15;
  F(kBlend, slot) = 1;
  F(kScale, slot) = Clamp(F(kScale, slot) + 2048, 0, kVanishScaleLimit);
  F(kAlpha, slot) = Clamp(F(kAlpha, slot) - 8, 0, 160);
  if (++F(kPhaseTimer, slot) > 32) F(kState, slot) = kBulletFree;
}
}  // namespace

int SpawnRefusedAt(int x, int y, int ignoreMap) {
  if (CurrentGame.invulnTimer > 60) return 1;
  if (ignoreMap != 1 && UnderCover(x, y)) return 1;
  if (y / 1024 >= kFieldBottom) return 1;
  const int64_t centre = ViewCentre();
  if (x >= centre + kSideReach || x <= centre - kSideReach) return 1;
  return 0;
}

int SpawnBullet(const BulletSpawn& b) {
  if (SpawnRefusedAt(b.x, b.y, b.ignoreMap)) return kSpawnRefused;
  int slot = 0;
  while (slot < BulletPool.count && F(kState, slot) != kBulletFree) ++slot;
  if (slot >= BulletPool.count) return kSpawnRefused;

  const int a = WrapAngle(b.angle);
  F(kState, slot) = kBulletAppearing;
  F(kHealth, slot) = 0;
  F(kHitFlash, slot) = 0;
  F(kMoveAngle, slot) = a;
  F(kDrawAngle, slot) = a;
  F(kScale, slot) = 0x10000;
  F(kAlpha, slot) = 255;
  F(kBlend, slot) = 0;
  F(kSpeed, slot) = b.speed;
  F(kX, slot) = b.x;
  F(kY, slot) = b.y;
  F(kVx, slot) = b.speed * Cos(a);
  F(kVy, slot) = b.speed * Sin(a);
  F(kHalfWidth, slot) = 2;
  F(kHalfHeight, slot) = 2;
  F(kKind, slot) = b.kind;
  F(kPhaseTimer, slot) = b.delay;
  F(kPhase, slot) = 0;
  F(kFireClock, slot) = 0;
  for (int w = kWork0; w <= kWork7; ++w) F(w, slot) = 0;
  F(kAnimCounter, slot) = 0;
  F(kImageRow, slot) = b.kind;
  return slot;
}

void UpdateBullets(ObjectPool& players) {
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (F(kState, slot) == kBulletAppearing) {
      F(kPhaseTimer, slot) -= 1;
      if (F(kPhaseTimer, slot) < -2 || F(kKind, slot) == 53) {
        F(kState, slot) = kBulletFlying;
        F(kPhaseTimer, slot) = 0;
        F(kAnimFrame, slot) = 1;
      }
    }
    if (F(kState, slot) == kBulletFlying) Fly(slot, players);
    if (F(kState, slot) == kBulletVanishing) Fade(slot);

    const int state = F(kState, slot);
    if (state == kBulletAppearing) {
      F(kImage, slot) = SpriteCell(BulletSpriteTable, 16, 14, 0);
    } else if (state == kBulletFlying || state == kBulletVanishing) {
      F(kImage, slot) = SpriteCell(BulletSpriteTable, 16, F(kImageRow, slot), F(kAnimFrame, slot));
    }
  }
}

void CancelBullets(int animFrame, bool resetAge, bool stop) {
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (F(kState, slot) == kBulletFree) continue;
    F(kState, slot) = kBulletVanishing;
    F(kAnimFrame, slot) = animFrame;
    F(kAnimCounter, slot) = 0;
    if (resetAge) F(kPhaseTimer, slot) = 0;
    if (stop) {
      F(kVx, slot) = 0;
      F(kVy, slot) = 0;
    }
  }
}
