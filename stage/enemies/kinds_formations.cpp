// The common air formations: a leader and sixteen followers stringing out
// along one path (kind 2), the same line flown by invisible carriers that
// each hold three orbs (kinds 4 and 3).
#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_common.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;
using namespace FormationField;

namespace {
// Turn per frame for each sixteen-frame step of a path.
constexpr int kPathTable[4][32] = {
    {9, 0, 0, -32, 0, 0, 16, 16, 0, 0, 20, 20, 0, 0, 0, 0,
     -20, -20, 0, 0, 8, 8, 0, 0, 20, 20, 0, 0, 0, 0, 0, 0},
    {0, -16, 0, 0, 0, 0, 0, 0, 12, 12, 12, 0, 0, 0, 0, 0,
     -8, -12, -12, -12, 0, 0, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 16, 0, 0, 0, 0, 0, 0, -12, -12, -12, 0, 0, 0, 0, 0,
     8, 12, 12, 12, 0, 0, -16, -16, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, -16, 0, 0, 0, 0, 0, 0, 12, 12, 12, 0, 0, 0, 0, 0,
     -8, -12, -12, -12, 0, 0, 16, 16, 0, 0, 0, 0, 0, 0, 0, 0},
};
// Leaders use only rows 0 and 1 (param % 2). Carriers take param % 16, and FlyPath folds that into
// these four rows. Row 2 is row 1 with every turn negated, and row 3 repeats row 1.
constexpr int kPathRows = 4;
constexpr int kFollowers = 16;
constexpr int kOrbsPerCarrier = 3;
// From this frame of its path on the line flies straight down.
constexpr int kPathStraightFrom = 961;
// Leaders, carriers and orbs are freed once their y passes the field bottom plus this many pixels.
constexpr int kLeaveMargin = 256;

// The leader and the carrier differ only in contactClass (10 for the leader, 1 for the carrier).
constexpr KindConstants kLeader = {.health = 30,
                                   .score = 100,
                                   .drops = {0, 0, 1},
                                   .halfWidth = 32,
                                   .halfHeight = 32,
                                   .layer = 4,
                                   .contactClass = 10,
                                   .imageRow = kRowFormation,
                                   .deathSound = kSoundBlast1};
constexpr KindConstants kCarrier = {.health = 30,
                                    .score = 100,
                                    .drops = {0, 0, 1},
                                    .halfWidth = 32,
                                    .halfHeight = 32,
                                    .layer = 4,
                                    .contactClass = 1,
                                    .imageRow = kRowFormation,
                                    .deathSound = kSoundBlast1};
// Used by leaders and orbs. A dying carrier skips EnemyDeathStep and is freed at once.
constexpr DeathConstants kFormationDeath = {.duration = 8, .margin = 128, .blast = 1, .mode = 1};

// A spawn parameter of 255 (an empty parameter cell) means the first path.
int PathParam(int slot) {
  const int param = Enemies(kSpawnParam, slot);
  // For example, parameter 3 gives row 1 for a leader (3 % 2) and row 3 for a carrier (3 % 16,
  // then % 4 in FlyPath).
  return param == 255 ? 0 : param;
}

void StartFormation(int slot, const KindConstants& k, int speed) {
  // These fields are written after InitKind, so the slot's reset cannot undo them. x stays where
  // the slot was placed, and angle 256 points straight down.
  InitKind(slot, k);
  Enemies(kSpeed, slot) = speed;
  Enemies(kMoveAngle, slot) = 256;
  Enemies(kDrawAngle, slot) = 256;
  Enemies(kY, slot) = -128 * kPx;
}

// The delay before a follower takes off: counts down to below 0.
void WaitForTurn(int slot) {
  // A timer of n keeps the slot waiting n + 1 frames: the frame that takes it below 0 only sets
  // phase 1, and flight begins the frame after. A leader, whose timer InitKind set to 0, waits one
  // frame.
  if (--Enemies(kPhaseTimer, slot) < 0) {
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) = 1;
  }
}

// One frame along its row of the path table.
void FlyPath(int slot) {
  Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, slot);
  Enemies(kPathClock, slot) += 1;
  int& column = Enemies(kPathColumn, slot);
  // Each 16th frame moves to the next of the 32 columns. Starting from column 0, clock 16 gives
  // column 1 and clock 512 wraps back to column 0, so the table repeats every 512 frames.
  if (Enemies(kPathClock, slot) % 16 == 0) column = (column + 1) % 32;
  Enemies(kTurnRate, slot) = kPathTable[Enemies(kPathRow, slot) % kPathRows][column % 32];
  // From clock 961 on, the heading is forced to straight down every frame. The table's turn is
  // still stored, but it is no longer applied.
  Enemies(kMoveAngle, slot) = Enemies(kPathClock, slot) >= kPathStraightFrom
                                  ? 256
                                  : WrapAngle(Enemies(kMoveAngle, slot) + Enemies(kTurnRate, slot));
  // Velocity is rebuilt from the new heading before the move, so a turn shows on the same frame.
  // No ground scroll is added.
  VelocityFromAngle(slot);
  Move(slot);
}

// The clock of a formation runs on through the special; only the shot
// itself is held back.
void FormationShot(int slot, int period) {
  // The clock ticks every frame, even while FireHeld, and wraps at 1024; only the shot is skipped.
  // A shot falls where clock % period == 64: clocks 64, 320, 576 and 832 for a leader (period
  // 256), and 64 and 576 for an orb (period 512).
  Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 1024;
  if (Enemies(kFireClock, slot) % period != 64 || FireHeld()) return;
  // The bullet starts 32 pixels ahead along the heading and is aimed from that point, not from the
  // body.
  const int x = OffsetX(Enemies(kX, slot), Enemies(kMoveAngle, slot), 32);
  const int y = OffsetY(Enemies(kY, slot), Enemies(kMoveAngle, slot), 32);
  SpawnBullet({.angle = AimFrom(x, y), .x = x, .y = y, .speed = 40, .kind = kBulletRow0});
}

void Kind2(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      StartFormation(slot, kLeader, 64);
      Enemies(kPathRow, slot) = PathParam(slot) % 2;
      NewGroup(slot);
      // Sixteen followers of this same kind join the new group with indices 0..15. Each one meets
      // the same leave test on its own slot.
      for (int k = 0; k < kFollowers; ++k) AttachPart(1, k, slot, kKindFormation, 0);
      return;
    case kEnemyAlive:
      if (Enemies(kPhase, slot) == 0) {
        WaitForTurn(slot);
        return;
      }
      // Shooting runs before FlyPath, so the muzzle uses last frame's position and heading.
      FormationShot(slot, 256);
      FlyPath(slot);
      if (Enemies(kY, slot) > FieldBottom(kLeaveMargin)) Enemies(kState, slot) = kEnemyFree;
      return;
    case kEnemyDying:
      EnemyDeathStep(slot, kFormationDeath.duration, kFormationDeath.margin,
                     kFormationDeath.blast, kFormationDeath.mode);
      return;
  }
}

void AttachOrbs(int carrier) {
  for (int k = 0; k < kOrbsPerCarrier; ++k) AttachPart(1, k, carrier, kKindFormationOrb, 0);
}

void Kind4(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      StartFormation(slot, kCarrier, 48);
      // Alpha 0 keeps the carrier unseen while its orbs fly around it.
      Enemies(kAlpha, slot) = 0;
      Enemies(kPathRow, slot) = PathParam(slot) % 16;
      NewGroup(slot);
      AttachOrbs(slot);
      // Every carrier is a group of its own, so its orbs leave with it.
      for (int k = 0; k < kFollowers; ++k) {
        EnemyPool.groupCounter += 1;
        // The first carrier's own orbs are attached before this loop. Each following carrier gets
        // its three orbs after the counter is bumped.
        AttachOrbs(AttachPart(1, k, slot, kKindOrbCarrier, 0));
      }
      return;
    case kEnemyAlive:
      if (Enemies(kPhase, slot) == 0) {
        WaitForTurn(slot);
        return;
      }
      FlyPath(slot);
      // FreeGroup frees the carrier and its orbs in one step, where a leader frees only its own
      // slot.
      if (Enemies(kY, slot) > FieldBottom(kLeaveMargin)) FreeGroup(slot);
      return;
    // A dying carrier is freed at once, with no explosion step.
    case kEnemyDying: Enemies(kState, slot) = kEnemyFree; return;
  }
}

// Orbs ride around their carrier at their side and radius.
void Kind3(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyAlive: {
      if (Enemies(kPhase, slot) == 0) {
        // An orb with side 0 has its radius zeroed once, in its first frame, so it sits on the
        // carrier's centre.
        if (Enemies(kOrbSide, slot) == 0) Enemies(kOrbRadius, slot) = 0;
        Enemies(kPhase, slot) = 1;
      }
      FormationShot(slot, 512);
      const int carrier = Enemies(kParent, slot);
      // The placement and the leave test below run only when the carrier slot is valid.
      if (!ValidSlot(carrier)) return;
      const int angle = Enemies(kMoveAngle, carrier);
      Enemies(kMoveAngle, slot) = angle;
      Enemies(kDrawAngle, slot) = angle;
      // kOrbSide is an angle offset from the carrier's heading, so the orbs swing around the
      // carrier as it turns.
      Enemies(kX, slot) =
          Enemies(kX, carrier) + Enemies(kOrbRadius, slot) * Cos(Enemies(kOrbSide, slot) + angle);
      Enemies(kY, slot) =
          Enemies(kY, carrier) + Enemies(kOrbRadius, slot) * Sin(Enemies(kOrbSide, slot) + angle);
      if (Enemies(kY, slot) > FieldBottom(kLeaveMargin)) Enemies(kState, slot) = kEnemyFree;
      return;
    }
    case kEnemyDying:
      EnemyDeathStep(slot, kFormationDeath.duration, kFormationDeath.margin,
                     kFormationDeath.blast, kFormationDeath.mode);
      return;
  }
}
}  // namespace

void InstallFormationKinds() {
  RegisterKind(kKindFormation, Kind2);
  RegisterKind(kKindFormationOrb, Kind3);
  RegisterKind(kKindOrbCarrier, Kind4);
}
