// Stage set 1's air enemies: the weaver (30), the hoverer (31) and the
// climber (32). Its midboss, 33, is with the other midbosses.
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// Four waves of a five-way fan about the heading.
void WeaverVolleys(int slot) {
  // The glow comes at clock 1 and the volley at 64, so with fireStep 1 the warning leads by 63
  // frames.
  GlowAt(slot, 128, 1);
  if (!VolleyAt(slot, 128, 64)) return;
  int last = kSpawnRefused;
  // Delays 0, 6, 12 and 18 make four waves of five headings, -96 to +96 in steps of 48: twenty
  // bullets.
  for (int delay = 0; delay <= 18; delay += 6) {
    for (int d = -96; d <= 96; d += 48) {
      last = SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + d),
                          .x = MuzzleX(slot),
                          .y = MuzzleY(slot),
                          .speed = 32,
                          .kind = kBulletRow3,
                          .delay = delay});
    }
  }
  // One sound per volley, given the last spawn's result.
  VolleySound(last, kSoundVolley1);
}

// Ten waves of curving fans, odd and even speeds curving opposite ways;
// then the downward fan that has no hold test of its own.
void HovererVolleys(int slot) {
  GlowAt(slot, 128, 1);
  if (VolleyAt(slot, 128, 64)) {
    int last = kSpawnRefused;
    // Speeds alternate 16 and 17 while the delay (k/2)*8 runs 0, 0, 8, 8 up to 32, so each of five
    // waves holds one bullet of each speed per heading: fifty bullets.
    for (int k = 0; k < 10; ++k) {
      for (int d = -96; d <= 96; d += 48) {
        last = SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + d),
                            .x = MuzzleX(slot),
                            .y = MuzzleY(slot),
                            .speed = 16 + k % 2,
                            .kind = kBulletCurvingAccelerator,
                            .delay = (k / 2) * 8});
      }
    }
    VolleySound(last, kSoundVolley3);
  }
  if (Enemies(kPhase, slot) == 1 && Enemies(kFireClock, slot) % 128 == 64) {
    // Angles 192 to 320 in steps of 16 give nine bullets centred on straight down (256), with no
    // sound of their own.
    for (int a = 192; a <= 320; a += 16)
      SpawnBullet(
          {.angle = a, .x = MuzzleX(slot), .y = MuzzleY(slot), .speed = 16, .kind = kBulletRow0});
  }
}

// Two turning emitters either side of the aim, turning opposite ways.
void ClimberVolleys(int slot) {
  GlowAt(slot, 256, 1);
  if (!VolleyAt(slot, 256, 64)) return;
  const int aim = AimFromBody(slot);
  // The first emitter's spawn result is not kept; only the second's goes to VolleySound.
  SpawnBullet({.angle = WrapAngle(aim - 64),
               .x = MuzzleX(slot),
               .y = MuzzleY(slot),
               .speed = 64,
               .kind = kBulletTurningEmitter});
  VolleySound(SpawnBullet({.angle = WrapAngle(aim + 64),
                           .x = MuzzleX(slot),
                           .y = MuzzleY(slot),
                           .speed = 65,
                           .kind = kBulletTurningEmitter}),
              kSoundVolley2);
}

// The approach caps x speed at 3072, and the weave starts falling 600 frames after it begins.
void WeaverMotion(int slot) { WeaveMotion(slot, 3072, 600); }
// The target y is 128 pixels until hold frame 300, then 768, then 1408, so it sinks out of the
// bottom in steps.
void HovererMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 128,
                     .holdFrames = 300, .drift = +1});
}
// With drift -1 the target jumps from 64 to -576 pixels at frame 300, so it climbs out past the
// top, where leaveAbove 256 ends it.
void ClimberMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 64,
                     .holdFrames = 300, .drift = -1});
}

// Four notes and no power item; its four-frame death with blast 1 is the shortest of this stage.
constexpr AirScript kWeaver = {
    .constants = {.health = 400,
                  .score = 1000,
                  .drops = {0, 0, 4},
                  .halfWidth = 48,
                  .halfHeight = 32,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowWeaver,
                  .deathSound = kSoundBlast1},
    .death = {.duration = 4, .margin = 0, .blast = 1, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = WeaverMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = WeaverVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kHoverer = {
    .constants = {.health = 800,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowHoverer,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = HovererMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = HovererVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
// Matches the hoverer except for motion, volleys, leaveAbove 256 and fireStep 2, which takes the
// clock through a 256-step period in 128 frames.
constexpr AirScript kClimber = {
    .constants = {.health = 800,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowClimber,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = ClimberMotion,
    .fireStep = 2,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = ClimberVolleys,
    .leaveBelow = 64,
    .leaveAbove = 256,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
}  // namespace

// RegisterKind keeps the first script, so a kind already registered by an earlier installer is
// dropped here without notice.
void InstallAirStage1Kinds() {
  RegisterKind(kKindWeaver, AirKind<&kWeaver>);
  RegisterKind(kKindHoverer, AirKind<&kHoverer>);
  RegisterKind(kKindClimber, AirKind<&kClimber>);
}
