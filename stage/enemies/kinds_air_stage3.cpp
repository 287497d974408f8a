// Stage set 3's air enemies: the helix weaver (38), the weaving stream (39)
// and the heavy bomber (40). Its midboss, 41, is with the other midbosses.
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// Two helix emitters either side of a slower one at the aim.
void HelixWeaverVolleys(int slot) {
  // Firing stops for good once kPhaseTimer reaches 480. HelixWeaverMotion passes the same 480 to
  // WeaveMotion, so check both if either number changes.
  if (Enemies(kPhaseTimer, slot) >= 480) return;
  // GlowAt is called before the VolleyAt gate. Below the 480 limit it therefore runs on every
  // call, whether or not a volley fires, and it uses the same period of 256.
  GlowAt(slot, 256, 1);
  if (!VolleyAt(slot, 256, 64)) return;
  const int aim = AimFromBody(slot);
  // Only the middle entry, which is fired straight at the aim, is the aimed helix kind. The two
  // outer emitters share the plain helix kind.
  constexpr BulletKind kKinds[3] = {kBulletHelix, kBulletAimedHelix, kBulletHelix};
  // Only the last SpawnBullet result reaches VolleySound. Each pass of the loop overwrites it, so
  // the kSpawnRefused start value survives only if the loop were never to run.
  int last = kSpawnRefused;
  for (int i = 0; i < 3; ++i) {
    // The angles are aim - 96, aim and aim + 96. For example, an aim of 0 gives WrapAngle(-96), 0
    // and 96, so the aimed kind sits in the middle.
    last = SpawnBullet({.angle = WrapAngle(aim - 96 + 96 * i),
                        .x = MuzzleX(slot),
                        .y = MuzzleY(slot),
                        .speed = 48,
                        .kind = kKinds[i]});
  }
  VolleySound(last, kSoundVolley2);
}

// 48 weaving bullets in pairs that weave opposite ways.
void WeavingStreamVolleys(int slot) {
  // A shorter limit than the helix weaver's: firing stops once kPhaseTimer reaches 300.
  if (Enemies(kPhaseTimer, slot) >= 300) return;
  GlowAt(slot, 128, 1);
  if (!VolleyAt(slot, 128, 64)) return;
  const int aim = AimFromBody(slot);
  int last = kSpawnRefused;
  // Bullets come in pairs. Within a pair only the speed differs (64 for even i, 65 for odd i), and
  // the delay 2 * (i / 2) steps by 2 per pair. For example, i = 0 and 1 both get delay 0, and i =
  // 5 gets speed 65 and delay 4. The last pair leaves at delay 46.
  for (int i = 0; i < 48; ++i) {
    last = SpawnBullet({.angle = aim,
                        .x = MuzzleX(slot),
                        .y = MuzzleY(slot),
                        .speed = 64 + i % 2,
                        .kind = kBulletWeaving,
                        .delay = 2 * (i / 2)});
  }
  VolleySound(last, kSoundLaser);
}

// The bomber fires in both phases: a pulsing ring from its nose once it is
// well inside the field, and scattered bombs from its two bays.
void HeavyBomberVolleys(int slot) {
  // While FireHeld() is true, neither the ring nor the bombs fire, whatever the clock shows.
  if (FireHeld()) return;
  const int f = Enemies(kFireClock, slot);
  const int x = MuzzleX(slot);
  const int y = MuzzleY(slot);
  // Positions are in kPx units per pixel. The ring needs the muzzle below 64 pixels and a fire
  // clock at 64 modulo 192. A value such as 256 meets both this test and the bomb test below, so
  // both patterns can fire in one call.
  if (y > 64 * kPx && f % 192 == 64) {
    int last = kSpawnRefused;
    for (int i = 0; i < 64; ++i) {
      // d = |i % 8 - 4| runs 4,3,2,1,0,1,2,3 in each group of eight. That gives speeds
      // 16,12,8,4,0,4,8,12 and delays 32,28,24,20,16,20,24,28. Every i with i % 8 == 4 has speed
      // 0. The angles 16 * i cover 0 to 1008 without WrapAngle.
      const int d = std::abs(i % 8 - 4);
      // The ring starts 96 pixels toward smaller y from the muzzle. The bombs below start 160
      // pixels toward larger y.
      last = SpawnBullet({.angle = 16 * i,
                          .x = x,
                          .y = y - 96 * kPx,
                          .speed = 4 * d,
                          .kind = kBulletPulsing,
                          .delay = 4 * d + 16});
    }
    VolleySound(last, kSoundVolley4);
  }
  // The bombs need only y above -64 pixels. That is the same threshold at which HeavyBomberMotion
  // leaves phase 0, so they can begin before the ring does.
  if (y > -64 * kPx && f % 128 == 0) {
    int last = kSpawnRefused;
    // The two bays sit 78 pixels either side of the muzzle column, and each fires eight bombs.
    for (int side : {-78, 78}) {
      for (int j = 0; j < 8; ++j) {
        // The code makes two NextRandom draws per bomb, 32 per volley, always r1 then r2. For
        // non-negative draws the angle is 240..271 and the speed 16..31.
        const int r1 = NextRandom();
        const int r2 = NextRandom();
        // The delay j, from 0 to 7, staggers each bay's eight bombs by one step each. Both bays
        // use the same delays.
        last = SpawnBullet({.angle = 240 + r1 % 32,
                            .x = x + side * kPx,
                            .y = y + 160 * kPx,
                            .speed = 16 + r2 % 16,
                            .kind = kBulletRow0,
                            .delay = j});
      }
    }
    VolleySound(last, kSoundVolley3);
  }
}

void HelixWeaverMotion(int slot) { WeaveMotion(slot, 3072, 480); }
void WeavingStreamMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 128,
                     .holdFrames = 360, .drift = +1});
}

// Drifts after the player while it sinks into view, then settles toward
// its entry column and crosses the field slowly.
void HeavyBomberMotion(int slot) {
  // Phase 0 steers toward the player's x and speeds up the descent. Phase 1 steers back to kHomeX
  // and eases vy toward 512.
  if (Enemies(kPhase, slot) == 0) {
    SteerX(slot, 128, PlayerX(), 64);
    // vy gains 4 per call and is clamped to ±2048. From rest it reaches 2048 after 512 calls.
    Enemies(kVy, slot) = Clamp(Enemies(kVy, slot) + 4, -2048, 2048);
    Move(slot);
    // The test runs after Move, so it sees the new y. The same -64 pixel line gates the bombs in
    // HeavyBomberVolleys.
    if (Enemies(kY, slot) > -64 * kPx) Enemies(kPhase, slot) = 1;
    return;
  }
  SteerX(slot, 1024, Enemies(kHomeX, slot), 8);
  // vy moves toward 512 by at most 32 per call. For example, from 2048 it takes 48 calls: 2048 -
  // 48 * 32 = 512. After that the step is 0.
  Enemies(kVy, slot) += Clamp(512 - Enemies(kVy, slot), -32, 32);
  Move(slot);
}

// The helix weaver and weaving stream tables differ only in health (500 vs 700), halfHeight (32 vs
// 48), imageRow, motion and volleys.
constexpr AirScript kHelixWeaver = {
    .constants = {.health = 500,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 32,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowHelixWeaver,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = HelixWeaverMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = HelixWeaverVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kWeavingStream = {
    .constants = {.health = 700,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowWeavingStream,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = WeavingStreamMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = WeavingStreamVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
// This is the only table in this file with a fireStep of 2. It also has the longest death duration
// (128), the widest box and the larger entryPixels and leaveBelow values.
constexpr AirScript kHeavyBomber = {
    .constants = {.health = 3200,
                  .score = 5000,
                  .drops = {1, 0, 8},
                  .halfWidth = 96,
                  .halfHeight = 128,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowHeavyBomber,
                  .deathSound = kSoundBlast4},
    .death = {.duration = 128, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 256,
    .start = nullptr,
    .motion = HeavyBomberMotion,
    .fireStep = 2,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = HeavyBomberVolleys,
    .leaveBelow = 128,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
}  // namespace

// Each AirKind instantiation is bound to the address of its own constexpr table, so the registry
// entry and the table cannot drift apart.
void InstallAirStage3Kinds() {
  RegisterKind(kKindHelixWeaver, AirKind<&kHelixWeaver>);
  RegisterKind(kKindWeavingStream, AirKind<&kWeavingStream>);
  RegisterKind(kKindHeavyBomber, AirKind<&kHeavyBomber>);
}
