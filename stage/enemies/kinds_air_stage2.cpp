// Stage set 2's air enemies: the twin-gun weaver (34), the ring dropper (35)
// and the burster carrier (36). Its midboss, 37, is with the other midbosses.
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// From a gun 24 pixels to either side, four waves of three aimed bullets.
void TwinGunWeaverVolleys(int slot) {
  GlowAt(slot, 128, 1);
  if (!VolleyAt(slot, 128, 64)) return;
  int last = kSpawnRefused;
  // Each gun aims from its own point, 24 pixels left or right of the muzzle, so each fan is aimed
  // at the player separately.
  for (int side : {-24, 24}) {
    const int x = MuzzleX(slot) + side * kPx;
    const int y = MuzzleY(slot);
    const int aim = AimFrom(x, y);
    // Delays 0, 4, 8 and 12 give four waves of three bullets (aim -64, 0, +64) per gun:
    // twenty-four in all.
    for (int delay = 0; delay <= 12; delay += 4) {
      for (int d = -64; d <= 64; d += 64)
        last = SpawnBullet({.angle = WrapAngle(aim + d),
                            .x = x,
                            .y = y,
                            .speed = 48,
                            .kind = kBulletRow3,
                            .delay = delay});
    }
  }
  VolleySound(last, kSoundVolley1);
}

void RingDropperVolleys(int slot) {
  GlowAt(slot, 256, 1);
  if (!VolleyAt(slot, 256, 64)) return;
  // A single ring dropper at speed 1, aimed at the player, once per 256 clock steps.
  VolleySound(SpawnBullet({.angle = AimFromBody(slot),
                           .x = MuzzleX(slot),
                           .y = MuzzleY(slot),
                           .speed = 1,
                           .kind = kBulletRingDropper}),
              kSoundVolley2);
}

// Four braking bursters spread round the aim, early in its climb only.
void BursterCarrierVolleys(int slot) {
  // Volleys come only while the phase timer is below 256. With the clock stepping 2 a frame and
  // wrapping at 1024, it meets 64 mod 384 at 64, 448 and 832, at least 128 frames apart, so at
  // most two volleys pass.
  if (Enemies(kPhaseTimer, slot) >= 256 || !VolleyAt(slot, 384, 64)) return;
  const int aim = AimFromBody(slot);
  int last = kSpawnRefused;
  // The offsets are 128 apart with none at 0, so the aim falls between two bursters.
  for (int d : {-224, -96, 32, 160}) {
    last = SpawnBullet({.angle = WrapAngle(aim + d),
                        .x = MuzzleX(slot),
                        .y = MuzzleY(slot),
                        .speed = 48,
                        .kind = kBulletBrakingBurster});
  }
  VolleySound(last, kSoundVolley3);
}

void TwinGunWeaverMotion(int slot) { WeaveMotion(slot, 3072, 600); }
// The ring dropper holds 128 pixels for 480 frames before each 640-pixel step down.
void RingDropperMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 128,
                     .holdFrames = 480, .drift = +1});
  // Checked after HoverMotion, so the animation already runs on the frame the enemy enters phase
  // 1.
  if (Enemies(kPhase, slot) == 1) CycleAnimation(slot, 4, 1);
}
// A longer, slower approach (128 frames, y speed up to 2048); then at hold frame 480 the target
// jumps to -576 pixels and it climbs out, leaving 64 pixels above the top.
void BursterCarrierMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 128, .approachLimitY = 2048, .holdYPixels = 64,
                     .holdFrames = 480, .drift = -1});
}

// The same flight as the weaver, but with a 60-frame death and the Blast2 sound.
constexpr AirScript kTwinGunWeaver = {
    .constants = {.health = 400,
                  .score = 1000,
                  .drops = {0, 0, 4},
                  .halfWidth = 48,
                  .halfHeight = 32,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowTwinGunWeaver,
                  .deathSound = kSoundBlast2},
    .death = {.duration = 60, .margin = 0, .blast = 1, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = TwinGunWeaverMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = TwinGunWeaverVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
// The clock runs through held frames too, yet VolleyAt still refuses a held frame, so a volley
// falling due then is skipped rather than delayed.
constexpr AirScript kRingDropper = {
    .constants = {.health = 800,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowRingDropper,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = RingDropperMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = true,
    .volleys = RingDropperVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
// It leaves at 64 pixels above the top, sooner than the climber's 256.
constexpr AirScript kBursterCarrier = {
    .constants = {.health = 800,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowBursterCarrier,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = BursterCarrierMotion,
    .fireStep = 2,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = BursterCarrierVolleys,
    .leaveBelow = 64,
    .leaveAbove = 64,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
}  // namespace

// Refused registrations are ignored here, as in the other installers.
void InstallAirStage2Kinds() {
  RegisterKind(kKindTwinGunWeaver, AirKind<&kTwinGunWeaver>);
  RegisterKind(kKindRingDropper, AirKind<&kRingDropper>);
  RegisterKind(kKindBursterCarrier, AirKind<&kBursterCarrier>);
}
