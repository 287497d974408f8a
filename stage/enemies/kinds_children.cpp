// Children: the missiles, drones and mines that enemies launch with
// SpawnChild (kinds 500..510). They fly on their own, have no group and no
// parent, and are freed 64 pixels beyond the field.
#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_common.h"
#include "stage/enemies/pool_math.h"

using namespace EnemyField;

namespace {
constexpr int kDroneRow = 200;
constexpr int kMissileRow = 2;
constexpr DeathConstants kChildDeath = {.duration = 10, .margin = 0, .blast = 1, .mode = 1};

struct ChildScript {
  int scale;                 // drawing scale, 0x10000 the sprite's own size
  int imageRow;              // its row of the enemy sheets
  void (*look)(int slot);    // extra first-frame look, or nullptr
  void (*flight)(int slot);  // the whole of its flight, or nullptr for a straight line
  void (*fire)(int slot);    // its volleys, or nullptr
};

int Age(int slot) { return EF(kPhaseTimer, slot); }
bool Clock(int slot, int period, int value) {
  return EF(kFireClock, slot) % period == value && !FireHeld();
}
void Spin(int slot) { EF(kDrawAngle, slot) = Turn(EF(kDrawAngle, slot) + 16); }

void Straight(int slot) {
  EF(kPhaseTimer, slot) += 1;
  Move(slot);
}

void RunChild(int slot, const ChildScript& s) {
  switch (EF(kState, slot)) {
    case kEnemyPlaced:
      // Children stand alone: no group number left over in the slot.
      EF(kGroup, slot) = 0;
      EF(kState, slot) = kEnemyAlive;
      return;
    case kEnemyAlive:
      if (EF(kPhase, slot) == 0) {
        EF(kScale, slot) = s.scale;
        EF(kImageRow, slot) = s.imageRow;
        if (s.look != nullptr) s.look(slot);
        EF(kPhase, slot) = 1;
      }
      AdvanceFireClock(slot);
      SetMuzzle(slot);
      if (s.flight != nullptr) {
        s.flight(slot);
      } else {
        Straight(slot);
      }
      if (s.fire != nullptr) s.fire(slot);
      if (OutsideField(slot, 64)) EF(kState, slot) = kEnemyFree;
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
void Fire500(int slot) {
  Spin(slot);
  if (Age(slot) < 21 || !Clock(slot, 48, 16)) return;
  VolleySound(
      SpawnBullet(EF(kMoveAngle, slot), EF(kX, slot), EF(kY, slot), 0, kBulletSideGun, 0, 0), 26);
}

// 501: a short burst of curling bullets backward.
void Fire501(int slot) {
  Spin(slot);
  if (Age(slot) >= 60 || EF(kFireClock, slot) % 2 != 0 || FireHeld()) return;
  SpawnBullet(Turn(EF(kMoveAngle, slot) + 461), EF(kX, slot), EF(kY, slot), 41, kBulletLateCurving,
              30, 0);
}

void Look501(int slot) {
  EF(kHalfWidth, slot) = 26;
  EF(kHalfHeight, slot) = 26;
}

// 502: rings of slowing bullets that come back.
void Fire502(int slot) {
  Spin(slot);
  if (!Clock(slot, 48, 16)) return;
  int last = kSpawnRefused;
  for (int k = 0; k < 24; ++k)
    last = SpawnBullet(43 * k, EF(kX, slot), EF(kY, slot), 8, kBulletReturning, 0, 0);
  VolleySound(last, 27);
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
  if (age % h.accelEvery == 0) EF(kSpeed, slot) = ClampTo(EF(kSpeed, slot) + 1, 0, h.topSpeed);
  if (age > h.turnFrom && age < 240) {
    const int aim = AimFrom(EF(kX, slot), EF(kY, slot));
    EF(kTurnRate, slot) = ClampTo(AngleDiff(aim, EF(kMoveAngle, slot)), -4, 4);
    EF(kMoveAngle, slot) = Turn(EF(kMoveAngle, slot) + EF(kTurnRate, slot));
  }
  VelocityFromAngle(slot);
  EF(kPhaseTimer, slot) += 1;
  Move(slot);
  EF(kDrawAngle, slot) = EF(kMoveAngle, slot);
}

void Flight503(int slot) { Home(slot, {.accelEvery = 6, .topSpeed = 32, .turnFrom = 50}); }
void Flight508(int slot) { Home(slot, {.accelEvery = 4, .topSpeed = 48, .turnFrom = 24}); }

void Fire503(int slot) {
  if (EF(kFireClock, slot) % 12 != 0 || Age(slot) >= 120 || FireHeld()) return;
  VolleySound(SpawnBullet(AimFrom(EF(kX, slot), EF(kY, slot)), EF(kX, slot), EF(kY, slot), 64,
                          kBulletAimingLauncher, 0, 0),
              26);
}

// 504 and 509 carry a turn direction in the lowest bit of their speed.
void TakeDirection(int slot) {
  EF(ChildField::kTurretTurn, slot) = EF(kSpeed, slot) & 1;
  EF(kSpeed, slot) &= ~1;
  VelocityFromAngle(slot);
}

// Drops a turret of kKind straight down, its speed the carried direction
// (0 for 505, which carries none).
template <int kPeriod, int kValue, int kUntil, BulletKind kKind, int kSound>
void DropTurret(int slot) {
  Spin(slot);
  if (Age(slot) >= kUntil || !Clock(slot, kPeriod, kValue)) return;
  const int speed = EF(ChildField::kTurretTurn, slot);
  VolleySound(SpawnBullet(256, EF(kX, slot), EF(kY, slot), speed, kKind, 0, 0), kSound);
}

// 506: a falling bomb.
void Flight506(int slot) {
  EF(kVy, slot) += 32;
  EF(kDrawAngle, slot) = 256;
  Straight(slot);
}

// 507: a backward spread for three quarters of each 64 frames.
void Fire507(int slot) {
  const int f = EF(kFireClock, slot);
  if (f % 4 != 1 || f % 64 >= 48 || FireHeld()) return;
  int last = kSpawnRefused;
  for (int d : {320, 512, 704}) {
    last = SpawnBullet(Turn(EF(kMoveAngle, slot) + d), EF(kX, slot), EF(kY, slot), 32, kBulletRow0,
                       0, 0);
  }
  VolleySound(last, 26);
}

// 510: spins as it leaves its launcher, brakes and swings toward the
// player, then dives.
void Flight510(int slot) {
  EF(kSpeed, slot) = ClampTo(EF(kSpeed, slot) + 1, 0, 64);
  const int age = Age(slot);
  if (age > 32 && age < 48) {
    EF(kSpeed, slot) = ClampTo(EF(kSpeed, slot) - 3, 0, 64);
    TurnToward(slot, AimFrom(EF(kX, slot), EF(kY, slot)), 64);
  }
  VelocityFromAngle(slot);
  EF(kPhaseTimer, slot) += 1;
  Move(slot);
  if (Age(slot) < 32) {
    EF(kDrawAngle, slot) = Turn(EF(kDrawAngle, slot) + 64);
  } else if (Age(slot) > 32) {
    EF(kDrawAngle, slot) = EF(kMoveAngle, slot);
  }
}

constexpr ChildScript kChild500 = {
    .scale = 0x8000, .imageRow = kDroneRow, .look = nullptr, .flight = nullptr, .fire = Fire500,
};
constexpr ChildScript kChild501 = {
    .scale = 0xffff, .imageRow = kDroneRow, .look = Look501, .flight = nullptr, .fire = Fire501,
};
constexpr ChildScript kChild502 = {
    .scale = 0x8000, .imageRow = kDroneRow, .look = nullptr, .flight = nullptr, .fire = Fire502,
};
constexpr ChildScript kChild503 = {
    .scale = 0xffff, .imageRow = kMissileRow, .look = nullptr, .flight = Flight503, .fire = Fire503,
};
constexpr ChildScript kChild504 = {
    .scale = 0x8000, .imageRow = kDroneRow, .look = TakeDirection, .flight = nullptr,
    .fire = DropTurret<64, 0, 360, kBulletSpiralTurret, 28>,
};
constexpr ChildScript kChild505 = {
    .scale = 0x8000, .imageRow = kDroneRow, .look = nullptr, .flight = nullptr,
    .fire = DropTurret<64, 1, 180, kBulletTwinSpiral, 28>,
};
constexpr ChildScript kChild506 = {
    .scale = 0xffff, .imageRow = kMissileRow, .look = nullptr, .flight = Flight506, .fire = nullptr,
};
constexpr ChildScript kChild507 = {
    .scale = 0xffff, .imageRow = kMissileRow, .look = nullptr, .flight = nullptr, .fire = Fire507,
};
constexpr ChildScript kChild508 = {
    .scale = 0xffff, .imageRow = kMissileRow, .look = nullptr, .flight = Flight508, .fire = nullptr,
};
constexpr ChildScript kChild509 = {
    .scale = 0xffff, .imageRow = kDroneRow, .look = TakeDirection, .flight = nullptr,
    .fire = DropTurret<64, 1, 360, kBulletFlower, 27>,
};
constexpr ChildScript kChild510 = {
    .scale = 0xffff, .imageRow = kMissileRow, .look = nullptr, .flight = Flight510, .fire = nullptr,
};
}  // namespace

void InstallChildKinds() {
  RegisterKind(500, ChildKind<&kChild500>);
  RegisterKind(501, ChildKind<&kChild501>);
  RegisterKind(502, ChildKind<&kChild502>);
  RegisterKind(503, ChildKind<&kChild503>);
  RegisterKind(504, ChildKind<&kChild504>);
  RegisterKind(505, ChildKind<&kChild505>);
  RegisterKind(506, ChildKind<&kChild506>);
  RegisterKind(507, ChildKind<&kChild507>);
  RegisterKind(508, ChildKind<&kChild508>);
  RegisterKind(509, ChildKind<&kChild509>);
  RegisterKind(510, ChildKind<&kChild510>);
}
