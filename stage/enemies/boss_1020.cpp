// The stage 3 boss: four attack phases, each bringing its own weapon parts
// (a row of gunners across the top, then orbiting pods), which can be shot
// down one by one.
#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;
using namespace OrbitField;

namespace {
// ---------------------------------------------------------------------------
// The weapon parts.

constexpr int kPartFireFrames = 1200;  // a part stops firing, and the row climbs away
// Counted on kPhaseTimer. Past 1280 the pod stops following the boss and climbs.
constexpr int kOrbitFrames = 1280;     // an orbiting part leaves after this

// The boss the part belongs to.
int Boss(int slot) { return Enemies(kParent, slot); }

// Where the pod stands on its orbit: the start angle and turn per step.
int OrbitAngle(int slot, int turn) {
  // The pod's angle is its start angle plus turn times the number of steps, wrapped into the turn.
  // Since steps wrap at 1024 and 1024*turn is a whole number of turns, the angle runs on without a
  // jump.
  return WrapAngle(Enemies(kOrbitStart, slot) + turn * Enemies(kOrbitSteps, slot));
}

// A gunner of the row across the top, steering to its place, and after its
// fire time up and out of the field.
void FlyToRowPlace(int slot, int accel) {
  // The climb starts once kPhaseTimer passes kPartFireFrames. RunWeaponPart stops firing at that
  // same count, so the gunner turns away as its fire ends.
  const int targetY =
      Enemies(kPhaseTimer, slot) > kPartFireFrames ? Px(-64) : Enemies(kHomeY, slot);
  SteerX(slot, 2048, Enemies(kHomeX, slot), accel);
  SteerY(slot, 2048, targetY, accel);
  Enemies(kX, slot) += Enemies(kVx, slot);
  Enemies(kY, slot) += Enemies(kVy, slot);
}

// An orbiting pod on a growing ellipse round the boss; after its time it
// climbs off the top. turn is the angle step per frame of the orbit.
void Orbit(int slot, int turn, bool faceAlongOrbit) {
  // On the first frame past kOrbitFrames, vy is zeroed. It then falls 16 each frame, so the pod
  // speeds upward while keeping whatever vx it had.
  if (Enemies(kPhaseTimer, slot) > kOrbitFrames) {
    if (Enemies(kPhaseTimer, slot) == kOrbitFrames + 1) Enemies(kVy, slot) = 0;
    Enemies(kVy, slot) -= 16;
    Enemies(kX, slot) += Enemies(kVx, slot);
    Enemies(kY, slot) += Enemies(kVy, slot);
    return;
  }
  // Facing is read before steps advance, so it lags the position by one step.
  if (faceAlongOrbit) Enemies(kMoveAngle, slot) = OrbitAngle(slot, turn);
  Enemies(kOrbitSteps, slot) = (Enemies(kOrbitSteps, slot) + 1) % 1024;
  // The radius grows 8 a frame up to 1024, reached 128 frames after a start of 0.
  Enemies(kOrbitRadius, slot) =
      Enemies(kOrbitRadius, slot) + 8 > 1024 ? 1024 : Enemies(kOrbitRadius, slot) + 8;
  const int a = OrbitAngle(slot, turn);
  const int boss = Boss(slot);
  // Re-placed from the boss position every frame, with x at 1.5 times the radius. For example,
  // radius 1024 gives 1536 across and 1024 up and down.
  Enemies(kX, slot) = Enemies(kX, boss) + Enemies(kOrbitRadius, slot) * 15 / 10 * Cos(a);
  Enemies(kY, slot) = Enemies(kY, boss) + Enemies(kOrbitRadius, slot) * Sin(a);
}

void Boss3NearGunnerMove(int slot) { FlyToRowPlace(slot, 64); }
void Boss3FarGunnerMove(int slot) { FlyToRowPlace(slot, 128); }
// Turn 8 takes a pod round in 128 frames. Turn 6 on the turning pod takes about 171.
void Boss3PodMove(int slot) { Orbit(slot, 8, false); }
void Boss3TurningPodMove(int slot) { Orbit(slot, 6, true); }

void Boss3NearGunnerFire(int slot) {
  // clockWraps is false for this part, so the clock counts on and is taken mod 512 here.
  const int clock = Enemies(kFireClock, slot) % 512;
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (clock == 1) MuzzleFlash(slot, 0);
  if (clock == 64) {
    const int aim = AimFrom(x, y);
    // Fires 48 weaving shots on one aim with speeds alternating 64 and 65. Delays 0, 0, 2, 2, ...,
    // 46, 46 send them in pairs every 2 frames, each with its own sound.
    for (int i = 0; i < 48; ++i)
      ShotWithSound(kSoundLaser, {.angle = aim,
                                  .x = x,
                                  .y = y,
                                  .speed = 64 + i % 2,
                                  .kind = kBulletWeaving,
                                  .delay = 2 * (i / 2)});
  }
}

void Boss3FarGunnerFire(int slot) {
  const int clock = Enemies(kFireClock, slot) % 256;
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (clock == 1) MuzzleFlash(slot, 0);
  if (clock == 60)
    ShotWithSound(kSoundVolley2,
                  {.angle = AimFrom(x, y), .x = x, .y = y, .speed = 48, .kind = kBulletHelix});
}

void Boss3PodFire(int slot) {
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // Fires every 4 frames in the first 64 of each 256, 16 aimed shots a cycle.
  if (clock % 4 == 0 && clock % 256 < 64)
    ShotWithSound(kSoundVolley2,
                  {.angle = AimFrom(x, y), .x = x, .y = y, .speed = 32, .kind = kBulletRow3});
}

void Boss3TurningPodFire(int slot) {
  const int clock = Enemies(kFireClock, slot);
  // Fires every 2 frames in the first 32 of each 256, 16 shots outward along the pod's orbit
  // angle.
  if (clock % 2 == 0 && clock % 256 < 32) {
    ShotWithSound(kSoundVolley1, {.angle = Enemies(kMoveAngle, slot),
                                  .x = Enemies(kX, slot),
                                  .y = Enemies(kY, slot),
                                  .speed = 32,
                                  .kind = kBulletRow3});
  }
}

struct WeaponPart {
  void (*move)(int slot);
  void (*fire)(int slot);
  bool clockWraps;  // 901 counts on without wrapping
  int leaveY;       // freed above this
};

// A dying part fades its alpha 4 a frame while the death runs. Any other state but alive does
// nothing. For a live part, move comes before the muzzle update, so shots leave from this frame's
// position.
void RunWeaponPart(int slot, const WeaponPart& part) {
  if (Enemies(kState, slot) == kEnemyDying) {
    Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 4, 0, 255);
    EnemyDeathStep(slot, 60, 0, 0, 1);
    return;
  }
  if (Enemies(kState, slot) != kEnemyAlive) return;
  StepAnimation(EnemyPool, slot, 4);
  if (Enemies(kAnimFrame, slot) > 1) Enemies(kAnimFrame, slot) = 0;
  // During the first 256 frames the scale grows 1024 a frame, capped at 65535.
  if (Enemies(kPhaseTimer, slot) < 256)
    Enemies(kScale, slot) = Clamp(Enemies(kScale, slot) + 1024, 0, 65535);
  part.move(slot);
  Enemies(kMuzzleX, slot) = Enemies(kX, slot);
  Enemies(kMuzzleY, slot) = Enemies(kY, slot);
  // The fire clock freezes while fire is held, but kPhaseTimer below still counts. The fire window
  // and the leaving therefore keep to real frames.
  if (!FireHeld()) {
    Enemies(kFireClock, slot) += 1;
    if (part.clockWraps) Enemies(kFireClock, slot) %= 4096;
    if (Enemies(kPhaseTimer, slot) < kPartFireFrames) part.fire(slot);
  }
  Enemies(kPhaseTimer, slot) += 1;
  // A part is freed only by climbing above leaveY. Until then it stays in the pool after its fire
  // window.
  if (Enemies(kY, slot) < part.leaveY) Enemies(kState, slot) = kEnemyFree;
}

void Boss3NearGunner(int slot) {
  RunWeaponPart(slot, {.move = Boss3NearGunnerMove,
                       .fire = Boss3NearGunnerFire,
                       .clockWraps = false,
                       .leaveY = Px(-64)});
}
void Boss3FarGunner(int slot) {
  RunWeaponPart(slot, {.move = Boss3FarGunnerMove,
                       .fire = Boss3FarGunnerFire,
                       .clockWraps = true,
                       .leaveY = Px(-256)});
}
void Boss3Pod(int slot) {
  RunWeaponPart(
      slot, {.move = Boss3PodMove, .fire = Boss3PodFire, .clockWraps = true, .leaveY = Px(-256)});
}
void Boss3TurningPod(int slot) {
  RunWeaponPart(slot, {.move = Boss3TurningPodMove,
                       .fire = Boss3TurningPodFire,
                       .clockWraps = true,
                       .leaveY = Px(-256)});
}

// The row across the top: four gunners with their fire clocks staggered.
void AttachRow(int slot, EnemyKind kind, int clockStep) {
  // The four places are 96 pixels apart at home y 64. The clocks start at clockStep*k: 0, 96, 192,
  // 288 for the near row and 0, 64, 128, 192 for the far row.
  constexpr int kRowX[4] = {-144, -48, 48, 144};
  for (int k = 0; k < 4; ++k) {
    const int part = AttachPart(1, k, slot, kind, 0);
    Enemies(kHomeX, part) = Px(kRowX[k]);
    Enemies(kHomeY, part) = Px(64);
    Enemies(kFireClock, part) = clockStep * k;
  }
}

// Eight orbiting pods spread evenly round the boss.
void AttachOrbit(int slot, EnemyKind kind) {
  // Start angles 128 apart put the eight pods an eighth of a turn from each other.
  for (int k = 0; k < 8; ++k) Enemies(kOrbitStart, AttachPart(1, k, slot, kind, 0)) = 128 * k;
}

// ---------------------------------------------------------------------------
// The boss's own attack phases.

bool FirstFrame(int slot) { return Enemies(kPhaseTimer, slot) == 0; }

void Phase2(int slot) {
  // Parts are attached only on the phase's first frame, when kPhaseTimer is 0.
  if (FirstFrame(slot)) AttachRow(slot, kKindBoss3NearGunner, 96);
  const int clock = Enemies(kFireClock, slot);
  // Fires every 6 frames in the first 256 of each 512, on a clock this phase leaves unwrapped.
  // Each side fires four shots 256 units apart (2 x 128). Their angles sweep 2 units per clock
  // tick, mirrored between the sides.
  if (clock % 6 == 0 && clock % 512 < 256 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Volley v{kSoundVolley1};
    for (int side = -1; side <= 1; side += 2) {
      for (int j = 640; j <= 1024; j += 128) {
        v.Shot({.angle = 2 * (j - side * (clock % 256)),
                .x = Enemies(kX, slot) + side * Px(48),
                .y = Enemies(kY, slot) + Px(38),
                .speed = 0,
                .kind = kBulletSurging});
      }
    }
    v.End();
  }
}

void Phase3(int slot) {
  if (FirstFrame(slot)) AttachRow(slot, kKindBoss3FarGunner, 64);
  const int clock = Enemies(kFireClock, slot) % 256;
  // Both checks here pass OnPause::kFire.
  if (clock == 1 && VolleyMay(slot, OnPause::kFire, OnHold::kWait)) MuzzleFlash(slot, 0);
  if (clock == 64 && VolleyMay(slot, OnPause::kFire, OnHold::kWait)) {
    const int x = Enemies(kX, slot);
    const int y = Enemies(kY, slot);
    const int aim = AimFrom(x, y);
    Volley v{kSoundLaser};
    // 8 directions an eighth of a turn apart, 48 weaving shots each, 384 in one volley. i/2*2
    // sends them in pairs every 2 frames.
    for (int a = 0; a < 1024; a += 128) {
      for (int i = 0; i < 48; ++i)
        v.Shot({.angle = aim + a,
                .x = x,
                .y = y,
                .speed = 64,
                .kind = kBulletWeaving,
                .delay = i / 2 * 2});
    }
    v.End();
  }
}

void Phase4(int slot) {
  if (FirstFrame(slot)) AttachOrbit(slot, kKindBoss3Pod);
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (clock % 256 == 1 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) MuzzleFlash(slot, 2);
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) {
    Volley v{kSoundVolley5};
    // Eight shots an eighth of a turn apart. Even k is the aimed helix and odd k the plain one.
    for (int k = 0; k < 8; ++k)
      v.Shot({.angle = 128 * k,
              .x = x,
              .y = y,
              .speed = 48,
              .kind = k % 2 == 0 ? kBulletAimedHelix : kBulletHelix});
    v.End();
  }
  // The meander ring comes at 510 of each 512, 64 shots 16 units apart.
  if (clock % 512 == 510 && VolleyMay(slot, OnPause::kWait, OnHold::kWait))
    Ring({.sound = kSoundVolley6,
          .count = 64,
          .step = 16,
          .x = x,
          .y = y,
          .speed = 32,
          .kind = kBulletMeander});
}

void Phase5(int slot) {
  if (FirstFrame(slot)) AttachOrbit(slot, kKindBoss3TurningPod);
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (clock % 256 == 1 && VolleyMay(slot, OnPause::kWait, OnHold::kWait)) MuzzleFlash(slot, 2);
  if (clock % 256 == 64 && VolleyMay(slot, OnPause::kWait, OnHold::kWait))
    Ring({.sound = kSoundVolley5,
          .count = 32,
          .step = 32,
          .x = x,
          .y = y,
          .speed = 48,
          .kind = kBulletSideEmitter});
  // At 511 of each 512, 64 weaving shots go out on one aim. Speeds alternate 48 and 49 and the
  // pairs leave every 2 frames, the last at delay 62.
  if (clock % 512 == 511 && VolleyMay(slot, OnPause::kFire, OnHold::kWait)) {
    const int aim = AimFrom(x, y);
    Volley v{kSoundVolley6};
    for (int i = 0; i < 64; ++i)
      v.Shot({.angle = aim,
              .x = x,
              .y = y,
              .speed = 48 + i % 2,
              .kind = kBulletWeaving,
              .delay = 2 * (i / 2)});
    v.End();
  }
}

// Phase2 alone keeps an unwrapped clock, matching its clock mod 512 test. The last two phases have
// no pause after them.
constexpr AttackPhase kPhases[] = {
    {.length = 1280, .pauseAfter = true, .clockWraps = false, .fire = Phase2},
    {.length = 1280, .pauseAfter = true, .clockWraps = true, .fire = Phase3},
    {.length = 1280, .pauseAfter = false, .clockWraps = true, .fire = Phase4},
    {.length = 1600, .pauseAfter = false, .clockWraps = true, .fire = Phase5},
};

constexpr SkeletonBoss kBoss = {
    .spec = &kStageBossSpec,
    .bodyKind = kKindBossBody,
    .damageRing = true,
    .phases = kPhases,
    .phaseCount = 4,
};

// Drives every frame of a kKindBoss3 enemy through the shared skeleton.
void Boss3(int slot) { RunSkeletonBoss(slot, kBoss); }
}  // namespace

// The part kinds must be registered as well, or the parts AttachRow and AttachOrbit create would
// have no handler.
void InstallBoss1020Kinds() {
  RegisterKind(kKindBoss3, Boss3);
  RegisterKind(kKindBoss3NearGunner, Boss3NearGunner);
  RegisterKind(kKindBoss3FarGunner, Boss3FarGunner);
  RegisterKind(kKindBoss3Pod, Boss3Pod);
  RegisterKind(kKindBoss3TurningPod, Boss3TurningPod);
}
