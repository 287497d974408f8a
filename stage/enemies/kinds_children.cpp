// Children: the missiles, drones and mines that enemies launch with
// SpawnChild (kinds 500..510). They fly on their own, have no group and no
// parent, and are freed 64 pixels beyond the field.
#include "core/enemy_sprite_rows.h"
#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_common.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
constexpr DeathConstants kChildDeath = {.duration = 10, .margin = 0, .blast = 1, .mode = 1};

struct ChildScript {
  int scale;                 // drawing scale, 0x10000 the sprite's own size
  EnemySpriteRow imageRow;
  void (*look)(int slot);    // extra first-frame look, or nullptr
  void (*flight)(int slot);  // the whole of its flight, or nullptr for a straight line
  void (*fire)(int slot);    // its volleys, or nullptr
};

int Age(int slot) { return Enemies(kPhaseTimer, slot); }
bool Clock(int slot, int period, int value) {
  return Enemies(kFireClock, slot) % period == value && !FireHeld();
}
void Spin(int slot) { Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kDrawAngle, slot) + 16); }

void Straight(int slot) {
  Enemies(kPhaseTimer, slot) += 1;
  Move(slot);
}

void RunChild(int slot, const ChildScript& s) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      // Children stand alone: no group number left over in the slot.
      Enemies(kGroup, slot) = 0;
      Enemies(kState, slot) = kEnemyAlive;
      return;
    case kEnemyAlive:
      if (Enemies(kPhase, slot) == 0) {
        Enemies(kScale, slot) = s.scale;
        Enemies(kImageRow, slot) = s.imageRow;
        if (s.look != nullptr) s.look(slot);
        Enemies(kPhase, slot) = 1;
      }
      AdvanceFireClock(slot);
      SetMuzzle(slot);
      if (s.flight != nullptr) {
        s.flight(slot);
      } else {
        Straight(slot);
      }
      if (s.fire != nullptr) s.fire(slot);
      if (OutsideField(slot, 64)) Enemies(kState, slot) = kEnemyFree;
      return;
    case kEnemyDying:
      FadeAndDie(slot, 4, kChildDeath);
      return;
  }
}

template <const ChildScript* S>
void ChildKind(int slot) {
  RunChild(slot, *S);
}

// 500: leaves side guns behind it as it flies.
void SideGunDropperFire(int slot) {
  Spin(slot);
  if (Age(slot) < 21 || !Clock(slot, 48, 16)) return;
  VolleySound(SpawnBullet({.angle = Enemies(kMoveAngle, slot),
                           .x = Enemies(kX, slot),
                           .y = Enemies(kY, slot),
                           .speed = 0,
                           .kind = kBulletSideGun}),
              kSoundVolley1);
}

// 501: a short burst of curling bullets backward.
void CurlingDroneFire(int slot) {
  Spin(slot);
  if (Age(slot) >= 60 || Enemies(kFireClock, slot) % 2 != 0 || FireHeld()) return;
  SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + 461),
               .x = Enemies(kX, slot),
               .y = Enemies(kY, slot),
               .speed = 41,
               .kind = kBulletLateCurving,
               .delay = 30});
}

void CurlingDroneLook(int slot) {
  Enemies(kHalfWidth, slot) = 26;
  Enemies(kHalfHeight, slot) = 26;
}

// 502: rings of slowing bullets that come back.
void ReturningRingDroneFire(int slot) {
  Spin(slot);
  if (!Clock(slot, 48, 16)) return;
  int last = kSpawnRefused;
  for (int k = 0; k < 24; ++k)
    last = SpawnBullet({.angle = 43 * k,
                        .x = Enemies(kX, slot),
                        .y = Enemies(kY, slot),
                        .speed = 8,
                        .kind = kBulletReturning});
  VolleySound(last, kSoundVolley2);
}

// 503 and 508: homing missiles that speed up, turn toward the player for a
// while, and fly on straight.
struct Homing {
  int accelEvery;  // frames between two speed steps of 1
  int topSpeed;    // the speed it stops speeding up at
  int turnFrom;    // age it starts turning at; it stops at 240
};

void Home(int slot, const Homing& h) {
  const int age = Age(slot);
  if (age % h.accelEvery == 0)
    Enemies(kSpeed, slot) = Clamp(Enemies(kSpeed, slot) + 1, 0, h.topSpeed);
  if (age > h.turnFrom && age < 240) {
    const int aim = AimFrom(Enemies(kX, slot), Enemies(kY, slot));
    Enemies(kTurnRate, slot) = Clamp(AngleDiff(aim, Enemies(kMoveAngle, slot)), -4, 4);
    Enemies(kMoveAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + Enemies(kTurnRate, slot));
  }
  VelocityFromAngle(slot);
  Enemies(kPhaseTimer, slot) += 1;
  Move(slot);
  Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, slot);
}

void HomingMissileFlight(int slot) {
  Home(slot, {.accelEvery = 6, .topSpeed = 32, .turnFrom = 50});
}
void FastHomingMissileFlight(int slot) {
  Home(slot, {.accelEvery = 4, .topSpeed = 48, .turnFrom = 24});
}

void HomingMissileFire(int slot) {
  if (Enemies(kFireClock, slot) % 12 != 0 || Age(slot) >= 120 || FireHeld()) return;
  VolleySound(SpawnBullet({.angle = AimFrom(Enemies(kX, slot), Enemies(kY, slot)),
                           .x = Enemies(kX, slot),
                           .y = Enemies(kY, slot),
                           .speed = 64,
                           .kind = kBulletAimingLauncher}),
              kSoundVolley1);
}

// 504 and 509 carry a turn direction in the lowest bit of their speed.
void TakeDirection(int slot) {
  Enemies(ChildField::kTurretTurn, slot) = Enemies(kSpeed, slot) & 1;
  Enemies(kSpeed, slot) &= ~1;
  VelocityFromAngle(slot);
}

// Drops a turret of kKind straight down, its speed the carried direction
// (0 for 505, which carries none).
template <int kPeriod, int kValue, int kUntil, BulletKind kKind, SoundEffect kSound>
void DropTurret(int slot) {
  Spin(slot);
  if (Age(slot) >= kUntil || !Clock(slot, kPeriod, kValue)) return;
  const int speed = Enemies(ChildField::kTurretTurn, slot);
  VolleySound(SpawnBullet({.angle = 256,
                           .x = Enemies(kX, slot),
                           .y = Enemies(kY, slot),
                           .speed = speed,
                           .kind = kKind}),
              kSound);
}

// 506: a falling bomb.
void FallingBombFlight(int slot) {
  Enemies(kVy, slot) += 32;
  Enemies(kDrawAngle, slot) = 256;
  Straight(slot);
}

// 507: a backward spread for three quarters of each 64 frames.
void BackSprayMissileFire(int slot) {
  const int f = Enemies(kFireClock, slot);
  if (f % 4 != 1 || f % 64 >= 48 || FireHeld()) return;
  int last = kSpawnRefused;
  for (int d : {320, 512, 704}) {
    last = SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + d),
                        .x = Enemies(kX, slot),
                        .y = Enemies(kY, slot),
                        .speed = 32,
                        .kind = kBulletRow0});
  }
  VolleySound(last, kSoundVolley1);
}

// 510: spins as it leaves its launcher, brakes and swings toward the
// player, then dives.
void DivingMissileFlight(int slot) {
  Enemies(kSpeed, slot) = Clamp(Enemies(kSpeed, slot) + 1, 0, 64);
  const int age = Age(slot);
  if (age > 32 && age < 48) {
    Enemies(kSpeed, slot) = Clamp(Enemies(kSpeed, slot) - 3, 0, 64);
    TurnToward(slot, AimFrom(Enemies(kX, slot), Enemies(kY, slot)), 64);
  }
  VelocityFromAngle(slot);
  Enemies(kPhaseTimer, slot) += 1;
  Move(slot);
  if (Age(slot) < 32) {
    Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kDrawAngle, slot) + 64);
  } else if (Age(slot) > 32) {
    Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, slot);
  }
}

constexpr ChildScript kSideGunDropper = {
    .scale = 0x8000,
    .imageRow = kRowDrone,
    .look = nullptr,
    .flight = nullptr,
    .fire = SideGunDropperFire,
};
constexpr ChildScript kCurlingDrone = {
    .scale = 0xffff,
    .imageRow = kRowDrone,
    .look = CurlingDroneLook,
    .flight = nullptr,
    .fire = CurlingDroneFire,
};
constexpr ChildScript kReturningRingDrone = {
    .scale = 0x8000,
    .imageRow = kRowDrone,
    .look = nullptr,
    .flight = nullptr,
    .fire = ReturningRingDroneFire,
};
constexpr ChildScript kHomingMissile = {
    .scale = 0xffff,
    .imageRow = kRowMissile,
    .look = nullptr,
    .flight = HomingMissileFlight,
    .fire = HomingMissileFire,
};
constexpr ChildScript kSpiralTurretDropper = {
    .scale = 0x8000,
    .imageRow = kRowDrone,
    .look = TakeDirection,
    .flight = nullptr,
    .fire = DropTurret<64, 0, 360, kBulletSpiralTurret, kSoundVolley3>,
};
constexpr ChildScript kTwinSpiralDropper = {
    .scale = 0x8000,
    .imageRow = kRowDrone,
    .look = nullptr,
    .flight = nullptr,
    .fire = DropTurret<64, 1, 180, kBulletTwinSpiral, kSoundVolley3>,
};
constexpr ChildScript kFallingBomb = {
    .scale = 0xffff,
    .imageRow = kRowMissile,
    .look = nullptr,
    .flight = FallingBombFlight,
    .fire = nullptr,
};
constexpr ChildScript kBackSprayMissile = {
    .scale = 0xffff,
    .imageRow = kRowMissile,
    .look = nullptr,
    .flight = nullptr,
    .fire = BackSprayMissileFire,
};
constexpr ChildScript kFastHomingMissile = {
    .scale = 0xffff,
    .imageRow = kRowMissile,
    .look = nullptr,
    .flight = FastHomingMissileFlight,
    .fire = nullptr,
};
constexpr ChildScript kFlowerTurretDropper = {
    .scale = 0xffff,
    .imageRow = kRowDrone,
    .look = TakeDirection,
    .flight = nullptr,
    .fire = DropTurret<64, 1, 360, kBulletFlower, kSoundVolley2>,
};
constexpr ChildScript kDivingMissile = {
    .scale = 0xffff,
    .imageRow = kRowMissile,
    .look = nullptr,
    .flight = DivingMissileFlight,
    .fire = nullptr,
};
}  // namespace

void InstallChildKinds() {
  RegisterKind(kKindSideGunDropper, ChildKind<&kSideGunDropper>);
  RegisterKind(kKindCurlingDrone, ChildKind<&kCurlingDrone>);
  RegisterKind(kKindReturningRingDrone, ChildKind<&kReturningRingDrone>);
  RegisterKind(kKindHomingMissile, ChildKind<&kHomingMissile>);
  RegisterKind(kKindSpiralTurretDropper, ChildKind<&kSpiralTurretDropper>);
  RegisterKind(kKindTwinSpiralDropper, ChildKind<&kTwinSpiralDropper>);
  RegisterKind(kKindFallingBomb, ChildKind<&kFallingBomb>);
  RegisterKind(kKindBackSprayMissile, ChildKind<&kBackSprayMissile>);
  RegisterKind(kKindFastHomingMissile, ChildKind<&kFastHomingMissile>);
  RegisterKind(kKindFlowerTurretDropper, ChildKind<&kFlowerTurretDropper>);
  RegisterKind(kKindDivingMissile, ChildKind<&kDivingMissile>);
}
