#include "stage/enemies/kinds_air.h"

#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"

using namespace EnemyField;

namespace {
void Start(int slot, const AirScript& s) {
  InitKind(slot, s.constants);
  EnterFromAbove(slot, s.entryPixels);
  // A map-placed enemy owns no group unless its start takes one; a number
  // left in a reused slot must not tie it to strangers.
  EF(kGroup, slot) = 0;
  if (s.start != nullptr) s.start(slot);
}

bool Leaving(int slot, const AirScript& s) {
  if (EF(kY, slot) > FieldBottom(s.leaveBelow)) return true;
  return s.leaveAbove >= 0 && EF(kPhase, slot) == 1 && EF(kY, slot) < FieldTop(s.leaveAbove);
}

void Live(int slot, const AirScript& s) {
  s.motion(slot);
  if (s.fireThroughSpecial) {
    EF(kFireClock, slot) = (EF(kFireClock, slot) + s.fireStep) % s.fireModulus;
  } else {
    AdvanceFireClock(slot, s.fireStep, s.fireModulus);
  }
  SetMuzzle(slot);
  if (s.volleys != nullptr) s.volleys(slot);
  if (!Leaving(slot, s)) return;
  if (s.leavesAlone) {
    EF(kState, slot) = kEnemyFree;
    EF(kGroup, slot) = 0;
  } else {
    FreeGroup(slot);
  }
}
}  // namespace

void RunAirScript(int slot, const AirScript& s) {
  switch (EF(kState, slot)) {
    case kEnemyPlaced:
      Start(slot, s);
      return;
    case kEnemyAlive:
      Live(slot, s);
      return;
    case kEnemyDying:
      if (s.dying != nullptr) s.dying(slot);
      if (EF(kState, slot) == kEnemyDying) FadeAndDie(slot, s.deathFade, s.death);
      return;
  }
}

void WeaveMotion(int slot, int approachLimit, int holdFrames) {
  CycleAnimation(slot, 4, 1);
  if (EF(kPhase, slot) == 0) {
    TurnToward(slot, AimFromBody(slot), 1);
    SteerX(slot, approachLimit, EF(kX, slot), 64);
    SteerY(slot, 3072, 64 * kPx, 64);
    Move(slot);
    if (++EF(kPhaseTimer, slot) > 200) {
      EF(kPhase, slot) = 1;
      EF(kPhaseTimer, slot) = 0;
      EF(kSteerX, slot) = 1;
    }
    return;
  }
  // Facing the player only while it is nearly below; otherwise straight down.
  const bool near = std::abs(EF(kX, slot) - PlayerX()) < 256 * kPx;
  TurnToward(slot, near ? AimFromBody(slot) : 256, 1);
  EF(kVx, slot) += EF(kSteerX, slot) * 32;
  if (std::abs(EF(kVx, slot)) > 2048) EF(kSteerX, slot) = -EF(kSteerX, slot);
  EF(kPhaseTimer, slot) += 1;
  if (EF(kPhaseTimer, slot) < holdFrames) {
    SteerY(slot, 2048, 64 * kPx, 64);
  } else {
    EF(kVy, slot) += 8;
  }
  Move(slot);
}

void HoverMotion(int slot, const Hover& h) {
  if (EF(kPhase, slot) == 0) {
    SteerX(slot, 128, PlayerX(), 64);
    SteerY(slot, h.approachLimitY, 64 * kPx, 64);
    Move(slot);
    if (++EF(kPhaseTimer, slot) > h.approachFrames) {
      EF(kPhase, slot) = 1;
      EF(kPhaseTimer, slot) = 0;
    }
    return;
  }
  const int t = ++EF(kPhaseTimer, slot);
  SteerX(slot, 2048, EF(kHomeX, slot), 64);
  SteerY(slot, 2048, (h.holdYPixels + h.drift * (t / h.holdFrames) * 640) * kPx, 64);
  Move(slot);
}

bool VolleyAt(int slot, int period, int value) {
  return EF(kPhase, slot) == 1 && !FireHeld() && EF(kFireClock, slot) % period == value;
}

void GlowAt(int slot, int period, int value) {
  if (VolleyAt(slot, period, value)) MuzzleFlash(slot, 0);
}

int AimFromBody(int slot) { return AimFrom(EF(kX, slot), EF(kY, slot)); }

void RevengeFan(int slot) {
  const int x = EF(kX, slot);
  const int y = EF(kY, slot);
  if (!RevengeFrame(slot) || PlayerWithin(160, x, y)) return;
  const int aim = AimFrom(x, y);
  int last = kSpawnRefused;
  for (int d = -128; d <= 128; d += 64)
    last = SpawnBullet(
        {.angle = WrapAngle(aim + d), .x = x, .y = y, .speed = 40, .kind = kBulletTough60});
  VolleySound(last, kSoundVolley1);
}
