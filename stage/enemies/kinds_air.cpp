/*
 * Runs every map-placed air enemy from its AirScript row, switching on the slot's state. A placed
 * slot is started once. An alive one runs the row's motion, fire clock, muzzle, volleys and
 * leaving test each frame. A dying one runs the row's extra hook before fading. The flight
 * patterns, volley timing tests and revenge fan are shared pieces the rows plug in.
 */
#include "stage/enemies/kinds_air.h"

#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
void Start(int slot, const AirScript& s) {
  InitKind(slot, s.constants);
  EnterFromAbove(slot, s.entryPixels);
  // A map-placed enemy owns no group unless its start takes one; a number
  // left in a reused slot must not tie it to strangers.
  Enemies(kGroup, slot) = 0;
  // Runs after the group is cleared, so a start that takes a group keeps it.
  if (s.start != nullptr) s.start(slot);
}

bool Leaving(int slot, const AirScript& s) {
  if (Enemies(kY, slot) > FieldBottom(s.leaveBelow)) return true;
  // The climb test is met only in phase 1, the hold, and only by rows whose leaveAbove is 0 or
  // more.
  return s.leaveAbove >= 0 && Enemies(kPhase, slot) == 1 &&
         Enemies(kY, slot) < FieldTop(s.leaveAbove);
}

void Live(int slot, const AirScript& s) {
  s.motion(slot);
  if (s.fireThroughSpecial) {
    Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + s.fireStep) % s.fireModulus;
  } else {
    AdvanceFireClock(slot, s.fireStep, s.fireModulus);
  }
  SetMuzzle(slot);
  if (s.volleys != nullptr) s.volleys(slot);
  // Leaving is tested after the volleys, so a leaving enemy still fires in its last frame.
  if (!Leaving(slot, s)) return;
  if (s.leavesAlone) {
    Enemies(kState, slot) = kEnemyFree;
    Enemies(kGroup, slot) = 0;
  } else {
    FreeGroup(slot);
  }
}
}  // namespace

void RunAirScript(int slot, const AirScript& s) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      Start(slot, s);
      return;
    case kEnemyAlive:
      Live(slot, s);
      return;
    case kEnemyDying:
      if (s.dying != nullptr) s.dying(slot);
      // Rechecked because the dying hook may already have changed the state.
      if (Enemies(kState, slot) == kEnemyDying) FadeAndDie(slot, s.deathFade, s.death);
      return;
  }
}

void WeaveMotion(int slot, int approachLimit, int holdFrames) {
  CycleAnimation(slot, 4, 1);
  if (Enemies(kPhase, slot) == 0) {
    TurnToward(slot, AimFromBody(slot), 1);
    // Steering x toward its own x stores side 0, so this call only clamps vx to approachLimit and
    // never pushes.
    SteerX(slot, approachLimit, Enemies(kX, slot), 64);
    SteerY(slot, 3072, 64 * kPx, 64);
    Move(slot);
    if (++Enemies(kPhaseTimer, slot) > 200) {
      Enemies(kPhase, slot) = 1;
      Enemies(kPhaseTimer, slot) = 0;
      Enemies(kSteerX, slot) = 1;
    }
    return;
  }
  // Facing the player only while it is nearly below; otherwise straight down.
  const bool near = std::abs(Enemies(kX, slot) - PlayerX()) < 256 * kPx;
  TurnToward(slot, near ? AimFromBody(slot) : 256, 1);
  // From vx 0 the weave needs 65 frames at 32 a frame to pass 2048 and turn back.
  Enemies(kVx, slot) += Enemies(kSteerX, slot) * 32;
  if (std::abs(Enemies(kVx, slot)) > 2048) Enemies(kSteerX, slot) = -Enemies(kSteerX, slot);
  Enemies(kPhaseTimer, slot) += 1;
  if (Enemies(kPhaseTimer, slot) < holdFrames) {
    SteerY(slot, 2048, 64 * kPx, 64);
  } else {
    Enemies(kVy, slot) += 8;
  }
  Move(slot);
}

void HoverMotion(int slot, const Hover& h) {
  if (Enemies(kPhase, slot) == 0) {
    SteerX(slot, 128, PlayerX(), 64);
    SteerY(slot, h.approachLimitY, 64 * kPx, 64);
    Move(slot);
    if (++Enemies(kPhaseTimer, slot) > h.approachFrames) {
      Enemies(kPhase, slot) = 1;
      Enemies(kPhaseTimer, slot) = 0;
    }
    return;
  }
  const int t = ++Enemies(kPhaseTimer, slot);
  SteerX(slot, 2048, Enemies(kHomeX, slot), 64);
  // With holdYPixels 128, holdFrames 300 and drift +1 the target is 128 pixels while t is below
  // 300, then 768, then 1408.
  SteerY(slot, 2048, (h.holdYPixels + h.drift * (t / h.holdFrames) * 640) * kPx, 64);
  Move(slot);
}

bool VolleyAt(int slot, int period, int value) {
  return Enemies(kPhase, slot) == 1 && !FireHeld() && Enemies(kFireClock, slot) % period == value;
}

void GlowAt(int slot, int period, int value) {
  if (VolleyAt(slot, period, value)) MuzzleFlash(slot, 0);
}

int AimFromBody(int slot) { return AimFrom(Enemies(kX, slot), Enemies(kY, slot)); }

void RevengeFan(int slot) {
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (!RevengeFrame(slot) || PlayerWithin(160, x, y)) return;
  const int aim = AimFrom(x, y);
  int last = kSpawnRefused;
  for (int d = -128; d <= 128; d += 64)
    last = SpawnBullet(
        {.angle = WrapAngle(aim + d), .x = x, .y = y, .speed = 40, .kind = kBulletTough60});
  VolleySound(last, kSoundVolley1);
}
