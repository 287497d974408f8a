// Enemy bullets: spawning, the per-frame sweep, the player test and the
// erasing by the player's objects.
#include "stage/enemies/bullets.h"

#include <initializer_list>

#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

using enum BulletField;

namespace {
constexpr int kFieldBottom = 480;           // pixels
constexpr int kSideReach = 200 * 1024;      // spawns beyond this from the view centre fail
constexpr int kVanishScaleLimit = 262140;

// The horizontal view centre in 1/1024 pixel, following the player.
int64_t ViewCentre() {
  // The centre moves in proportion to the player: 0 at the left and the map width minus the play
  // field at the right. An empty map returns 0, which avoids dividing by zero.
  const int64_t mapWidth = int64_t(MapWidthTiles) * 64;
  if (mapWidth <= 0) return 0;
  return (mapWidth - PlayFieldWidth) * PlayerX() / mapWidth;
}

// A cover tile of the layer above the current one at (x, y); points off
// the map are open sky.
bool UnderCover(int x, int y) {
  // Only the layer above the current one is checked; an index outside the object pool means no
  // cover.
  const int layer = CurrentLayer + 1;
  if (layer < 0 || layer >= ObjectPool::kSlots) return false;
  // Half the map width is added and the layer's x subtracted before dividing by 65536. The row
  // adds 32768, half of 65536, before its division.
  const int64_t column =
      (int64_t(x) + int64_t(MapWidthTiles / 2) * 65536 - Layers(kX, layer)) / 65536;
  const int64_t row = (int64_t(y) - Layers(kY, layer) + 32768) / 65536;
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return false;
  return MapCell(int(column), int(row), kMapCoverTiles) != kEmptyCell;
}

bool LeftField(int slot, int kind) {
  // The hub, spoke and wandering chain may stray 512 beyond the map before they are freed; all
  // other kinds get 64.
  const bool wide =
      kind == kBulletWheelHub || kind == kBulletWheelSpoke || kind == kBulletWanderingChain;
  const int64_t margin = wide ? 512 : 64;
  const int64_t x = Bullets(kX, slot);
  const int64_t y = Bullets(kY, slot);
  return x < (MapLeft - margin) * 1024 || x > (MapRight + margin) * 1024 ||
         y < (MapTop - margin) * 1024 || y > (MapBottom + margin) * 1024;
}

bool Touches(int slot, PlayerView players, int j) {
  // Both positions are divided by 1024 before subtracting, and the two half widths add up to the
  // hit radius. An exact touch misses: half widths 6 and 2 with dx 5 and dy 6 give 61 < 64, a hit.
  const int64_t dx = Bullets(kX, slot) / 1024 - players(kX, j) / 1024;
  const int64_t dy = Bullets(kY, slot) / 1024 - players(kY, j) / 1024;
  const int64_t r = players(kHalfWidth, j) + Bullets(kHalfWidth, slot);
  return dx * dx + dy * dy < r * r;
}

bool IsShip(int kind) { return kind == kShipKind || kind == kShortFollower; }

bool Erases(PlayerView players, int j) {
  const int kind = players(kKind, j);
  const int index = players(PlayerField::kIndex, j);
  // Only objects with a positive odd index, and only of the listed kinds, wear bullets down.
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
  // The note takes the first item slot in state 0; if none is free, no note is dropped.
  for (int i = 0; i < ItemPool.count; ++i) {
    if (Items(kState, i) != 0) continue;
    const int r1 = NextRandom();
    const int r2 = NextRandom();
    SetFallingItem(i, {.kind = kItemNote,
                       .imageRow = 1,
                       .x = Bullets(kX, slot),
                       .y = Bullets(kY, slot),
                       .halfSize = 32,
                       .vx = r1 * 2 - 1024,
                       .vy = -(r2 * 2)});
    return;
  }
}

void Erase(int slot) {
  const int row = CurrentGame.stagePos;
  // The stat is counted only for stage positions 0 to 7.
  if (row >= 0 && row < 8) StageStats[row][kStatBulletsErased] += 1;
  RestartSound(kSoundClick);
  Bullets(kState, slot) = kBulletVanishing;
  Bullets(kVx, slot) = 0;
  Bullets(kVy, slot) = 0;
  Bullets(kAnimFrame, slot) = 0;
  Bullets(kPhaseTimer, slot) = 0;
  // A note drops only while neither the invulnerability timer nor the special attack timer runs.
  if (CurrentGame.invulnTimer <= 0 && CurrentGame.specialTimer <= 0) DropNote(slot);
}

void WearDown(int slot, PlayerView players, int j) {
  const int kind = players(kKind, j);
  if (kind == kAura || kind == kSpecialField) players(PlayerField::kHitFlash, j) = 63;
  // While BossFlag is set the health does not drop, so wearing a bullet down only makes it flash.
  if (!BossFlag) Bullets(kHealth, slot) -= 1;
  Bullets(kHitFlash, slot) = 64;
  // The bullet is erased once its health goes below 0: health 0 falls on the first hit, and health
  // 8 takes nine hits.
  if (Bullets(kHealth, slot) < 0) Erase(slot);
}

// The test runs for whatever state the sweep left the bullet in.
void TestPlayers(int slot, PlayerView players) {
  for (int j = 0; j < players->count; ++j) {
    if (players(kState, j) != 2) continue;
    // A ship is hit only when it is not invulnerable and the game is not over.
    if (IsShip(players(kKind, j)) && CurrentGame.invulnTimer == 0 &&
        CurrentGame.gameOverCount == 0 && Touches(slot, players, j)) {
      // The active ship remembers what hit it.
      players(PlayerField::kTargetAngle, ActivePlayer) = Bullets(kState, slot);
      players(PlayerField::kSpread, ActivePlayer) = 10;
      players(PlayerField::kIndex, ActivePlayer) = Bullets(kKind, slot);
      PlayerHit(players, j);
    }
    // The state is read again because PlayerHit may have changed it.
    if (players(kState, j) == 2 && Erases(players, j) && Touches(slot, players, j)) {
      WearDown(slot, players, j);
    }
  }
}

void RunProgram(int slot) {
  const int kind = Bullets(kKind, slot);
  // Four kinds have their own runners; any other kind is looked up in the emitter table first,
  // then among the movers.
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
  // The frame advances every fourth call and cycles 1, 2, 3, never returning to 0.
  if (++Bullets(kAnimCounter, slot) > 3) {
    Bullets(kAnimCounter, slot) = 0;
    if (++Bullets(kAnimFrame, slot) > 3) Bullets(kAnimFrame, slot) = 1;
  }
}

void Fly(int slot, PlayerView players) {
  const int kind = Bullets(kKind, slot);
  if (Bullets(kHitFlash, slot) > 0) Bullets(kHitFlash, slot) -= 1;
  if (kind != kBulletWanderingChain) Animate(slot);
  // While the special attack runs, the program, age and movement advance only every fourth frame.
  // On the other frames only the ground kinds keep pace with the ground.
  if (CurrentGame.specialTimer <= 0 || RunFrameCounter % 4 == 0) {
    RunProgram(slot);
    Bullets(kPhaseTimer, slot) += 1;
    Bullets(kX, slot) += Bullets(kVx, slot);
    Bullets(kY, slot) += Bullets(kVy, slot);
  } else if (kind == kBulletGroundGlow || kind == kBulletGroundMine) {
    Bullets(kY, slot) += Layers(kVy, CurrentLayer);  // stuck to the ground
  }
  // Leaving the field frees the slot at once, with no fade; the player test still runs afterward.
  if (LeftField(slot, kind)) Bullets(kState, slot) = kBulletFree;
  TestPlayers(slot, players);
}

void Fade(int slot) {
  Bullets(kHitFlash, slot) = 0;
  Bullets(kImageRow, slot) = 15;
  Bullets(kBlend, slot) = 1;
  // The scale grows by 2048 per frame up to the limit. Alpha is first cut to at most 160 and then
  // falls by 8 a frame.
  Bullets(kScale, slot) = Clamp(Bullets(kScale, slot) + 2048, 0, kVanishScaleLimit);
  Bullets(kAlpha, slot) = Clamp(Bullets(kAlpha, slot) - 8, 0, 160);
  // Vanish and Erase reset the age to 0, so the fade lasts 33 frames.
  if (++Bullets(kPhaseTimer, slot) > 32) Bullets(kState, slot) = kBulletFree;
}
}  // namespace

int SpawnRefusedAt(int x, int y, int ignoreMap) {
  // A nonzero result refuses the spawn: invulnerability above 60, a cover tile unless ignoreMap is
  // 1, y / 1024 at or past 480, or x at least kSideReach from the view centre.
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
  while (slot < BulletPool.count && Bullets(kState, slot) != kBulletFree) ++slot;
  if (slot >= BulletPool.count) return kSpawnRefused;

  const int a = WrapAngle(b.angle);
  // Every field is reset. kPhaseTimer holds the delay as the appearing countdown, and kImageRow
  // defaults to the kind number.
  Bullets.Set(slot, {{kState, kBulletAppearing},
                     {kHealth, 0},
                     {kHitFlash, 0},
                     {kMoveAngle, a},
                     {kDrawAngle, a},
                     {kScale, 0x10000},
                     {kAlpha, 255},
                     {kBlend, 0},
                     {kSpeed, b.speed},
                     {kX, b.x},
                     {kY, b.y},
                     {kVx, b.speed * Cos(a)},
                     {kVy, b.speed * Sin(a)},
                     {kHalfWidth, 2},
                     {kHalfHeight, 2},
                     {kKind, b.kind},
                     {kPhaseTimer, b.delay},
                     {kPhase, 0},
                     {kFireClock, 0},
                     {kWork0, 0},
                     {kWork1, 0},
                     {kWork2, 0},
                     {kWork3, 0},
                     {kWork4, 0},
                     {kWork5, 0},
                     {kWork6, 0},
                     {kWork7, 0},
                     {kAnimCounter, 0},
                     {kImageRow, b.kind}});
  return slot;
}

void UpdateBullets(PlayerView players) {
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (Bullets(kState, slot) == kBulletAppearing) {
      // The countdown runs below zero, so a delay of d starts flying after d + 3 frames and delay
      // 0 still waits 3. Kind 53 starts flying at once.
      Bullets(kPhaseTimer, slot) -= 1;
      if (Bullets(kPhaseTimer, slot) < -2 || Bullets(kKind, slot) == 53) {
        Bullets(kState, slot) = kBulletFlying;
        Bullets(kPhaseTimer, slot) = 0;
        Bullets(kAnimFrame, slot) = 1;
      }
    }
    // The states are tested in turn, so a bullet that starts flying moves in the same pass, and
    // one its program vanished starts fading at once.
    if (Bullets(kState, slot) == kBulletFlying) Fly(slot, players);
    if (Bullets(kState, slot) == kBulletVanishing) Fade(slot);

    // The picture comes from the final state; free slots keep their old image.
    const int state = Bullets(kState, slot);
    if (state == kBulletAppearing) {
      Bullets(kImage, slot) = SpriteCell(BulletSpriteTable, 16, 14, 0);
    } else if (state == kBulletFlying || state == kBulletVanishing) {
      Bullets(kImage, slot) =
          SpriteCell(BulletSpriteTable, 16, Bullets(kImageRow, slot), Bullets(kAnimFrame, slot));
    }
  }
}

// Every occupied slot starts vanishing at the given frame. With resetAge false the age is kept,
// which shortens the fade; stop freezes the bullet where it is.
void CancelBullets(int animFrame, bool resetAge, bool stop) {
  for (int slot = 0; slot < BulletPool.count; ++slot) {
    if (Bullets(kState, slot) == kBulletFree) continue;
    Bullets(kState, slot) = kBulletVanishing;
    Bullets(kAnimFrame, slot) = animFrame;
    Bullets(kAnimCounter, slot) = 0;
    if (resetAge) Bullets(kPhaseTimer, slot) = 0;
    if (stop) {
      Bullets(kVx, slot) = 0;
      Bullets(kVy, slot) = 0;
    }
  }
}
