// Stage set 5's air enemies: the turning gunship (56), the twin-gun hoverer
// (57), the chain thrower with its spinning blade (58) and the bouncing blob
// that splits when it dies (60). Its midboss, 61, and the blade, 59, are
// with the midbosses.
#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

using enum EnemyField;

namespace {
// ---------------------------------------------------------------------------
// 56: faces the player at all times and comes no further than 64 pixels.

void TurningGunshipMotion(int slot) {
  // The gunship turns toward the player at rate 1 on every call, in both phases, before any
  // movement.
  TurnToward(slot, AimFromBody(slot), 1);
  // The sprite is drawn 256 angle units behind the heading.
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) - 256);
  SteerX(slot, 2048, Enemies(kHomeX, slot), 64);
  // Phase 0 steers down to 64 pixels. kPhaseTimer is incremented before the test, so the switch
  // comes on the 201st call, when the timer reads 201.
  if (Enemies(kPhase, slot) == 0) {
    SteerY(slot, 3072, 64 * kPx, 64);
    Move(slot);
    if (++Enemies(kPhaseTimer, slot) > 200) {
      Enemies(kPhase, slot) = 1;
      Enemies(kPhaseTimer, slot) = 0;
      Enemies(kSteerX, slot) = 1;
    }
    return;
  }
  // In phase 1 the gunship holds at 64 pixels while the timer reads 1 to 599. From 600 on it stops
  // steering y and adds 8 to vy on each call.
  if (++Enemies(kPhaseTimer, slot) < 600) {
    SteerY(slot, 2048, 64 * kPx, 64);
  } else {
    Enemies(kVy, slot) += 8;
  }
  // Only the upward speed is capped, at -1024. Once the hold ends nothing limits the downward vy,
  // which keeps growing by 8 per call.
  if (Enemies(kVy, slot) < -1024) Enemies(kVy, slot) = -1024;
  Move(slot);
}

// Three streams of four along the heading, one frame before the usual time.
void TurningGunshipVolleys(int slot) {
  GlowAt(slot, 64, 1);
  if (!VolleyAt(slot, 64, 63)) return;
  int last = kSpawnRefused;
  // Three angles (heading - 16, heading and heading + 16) times four delays (0, 4, 8, 12) gives 12
  // bullets per volley.
  for (int d = -16; d <= 16; d += 16) {
    for (int delay = 0; delay <= 12; delay += 4) {
      last = SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + d),
                          .x = MuzzleX(slot),
                          .y = MuzzleY(slot),
                          .speed = 48,
                          .kind = kBulletRow0,
                          .delay = delay});
    }
  }
  VolleySound(last, kSoundVolley1);
}

// ---------------------------------------------------------------------------
// 57: two guns 60 pixels out, each firing three fast streams.

void TwinGunHovererMotion(int slot) {
  // HoverMotion runs first and the turn toward the aim follows it, so the turn uses the position
  // after this call's hover step.
  HoverMotion(slot, {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 64,
                     .holdFrames = 480, .drift = +1});
  TurnToward(slot, AimFromBody(slot), 1);
}

void TwinGunHovererVolleys(int slot) {
  // The 480 cutoff here matches the holdFrames of 480 passed to HoverMotion.
  if (Enemies(kPhaseTimer, slot) >= 480) return;
  GlowAt(slot, 192, 1);
  if (!VolleyAt(slot, 192, 64)) return;
  const int heading = Enemies(kMoveAngle, slot);
  int last = kSpawnRefused;
  // Each gun sits 60 pixels from the body at heading ± 152. All the streams leave along the
  // heading itself, not along the gun's offset.
  for (int gun : {-152, 152}) {
    const int x = OffsetX(Enemies(kX, slot), heading + gun, 60);
    const int y = OffsetY(Enemies(kY, slot), heading + gun, 60);
    // Per gun there are three angles (heading - 64, heading, heading + 64) times 16 delays (0 to
    // 30 in steps of 2). That gives 48 bullets per gun and 96 per volley, all at speed 104.
    for (int d = -64; d <= 64; d += 64) {
      for (int delay = 0; delay <= 30; delay += 2) {
        last = SpawnBullet({.angle = WrapAngle(heading + d),
                            .x = x,
                            .y = y,
                            .speed = 104,
                            .kind = kBulletGlowing,
                            .delay = delay});
      }
    }
  }
  VolleySound(last, kSoundLaser);
}

// ---------------------------------------------------------------------------
// 58: throws two chains of sixteen from either side of its nose.

void ChainThrowerStart(int slot) { AttachPart(-1, 0, slot, kKindChainThrowerBlade, 0); }

void ChainThrowerMotion(int slot) {
  HoverMotion(slot, {.approachFrames = 128, .approachLimitY = 2048, .holdYPixels = 64,
                     .holdFrames = 480, .drift = -1});
  TurnToward(slot, AimFromBody(slot), 1);
}

void ChainThrowerVolleys(int slot) {
  // kMuzzleX and kMuzzleY are rewritten on every call, even when no volley fires, to the point 64
  // pixels ahead along the heading.
  const int heading = Enemies(kMoveAngle, slot);
  Enemies(kMuzzleX, slot) = OffsetX(Enemies(kX, slot), heading, 64);
  Enemies(kMuzzleY, slot) = OffsetY(Enemies(kY, slot), heading, 64);
  GlowAt(slot, 256, 1);
  if (!VolleyAt(slot, 256, 64)) return;
  int last = kSpawnRefused;
  // The chains start 83 pixels from the body at heading ± 100 and both fly straight along the
  // heading.
  for (int side : {-100, 100}) {
    last = SpawnBullet({.angle = heading,
                        .x = OffsetX(Enemies(kX, slot), heading + side, 83),
                        .y = OffsetY(Enemies(kY, slot), heading + side, 83),
                        .speed = 64,
                        .kind = kBulletChain});
    // StartChain receives this spawn's own result before the next pass overwrites last, so each
    // chain head gets its own call with a length of 16.
    StartChain(last, 16);
  }
  VolleySound(last, kSoundLaser);
}

// ---------------------------------------------------------------------------
// 60: a blob that bounces off the field's sides, is knocked up by hits and
// shoves the air enemies it touches. animFrame is its size: 0, 1, 2.

void BouncingBlobStart(int slot) { NewGroup(slot); }

// Pushes this blob away from every touching air enemy and that one away
// from the blob.
void Shove(int slot) {
  const int h = Enemies(kHalfWidth, slot);
  // The blob's own speed cap shrinks as it grows: a half width of 96 gives 576, 48 gives 5184 and
  // 24 gives 7488. Whatever it shoves is capped at ±6144.
  const int selfLimit = 96 * (102 - h);
  for (int i = 0; i < EnemyPool.count; ++i) {
    // Any alive enemy with a contactClass above 8 is shoved. Every table in these files uses 10,
    // so blobs shove each other as well.
    if (i == slot || Enemies(kState, i) != kEnemyAlive || Enemies(kContactClass, i) <= 8) continue;
    // The distances are taken in whole pixels and kept in 64 bits, so the squared sums below
    // cannot overflow int.
    const int64_t dx = Enemies(kX, i) / kPx - Enemies(kX, slot) / kPx;
    const int64_t dy = Enemies(kY, i) / kPx - Enemies(kY, slot) / kPx;
    // Touching is a circle test on half widths alone. For example, half widths of 96 and 48 give a
    // reach of 144, so the two touch when the centres are under 144 pixels apart.
    const int64_t reach = Enemies(kHalfWidth, i) + h;
    if (dx * dx + dy * dy >= reach * reach) continue;
    // Shove sets the flash to 60, below the 61 that BouncingBlobMotion needs for its knock-up, so
    // a shove alone never lifts the blob.
    Enemies(kHitFlash, slot) = 60;
    // The blob's change uses angle a + 512 and the other enemy's uses a, so the two shoves are 512
    // angle units apart. The other enemy's velocity is changed here, during the blob's update.
    const int a = AngleTo(Enemies(kX, i), Enemies(kY, i), Enemies(kX, slot), Enemies(kY, slot));
    Enemies(kVx, slot) = Clamp(Enemies(kVx, slot) + Cos(a + 512), -selfLimit, selfLimit);
    Enemies(kVy, slot) = Clamp(Enemies(kVy, slot) + Sin(a + 512), -selfLimit, selfLimit);
    Enemies(kVx, i) = Clamp(Enemies(kVx, i) + Cos(a), -6144, 6144);
    Enemies(kVy, i) = Clamp(Enemies(kVy, i) + Sin(a), -6144, 6144);
  }
}

void BounceOffSides(int slot) {
  // speed is |vx|. A bounce keeps the magnitude and only sets the sign.
  const int speed = Enemies(kVx, slot) < 0 ? -Enemies(kVx, slot) : Enemies(kVx, slot);
  const int h = Enemies(kHalfWidth, slot);
  // The limits are inset by the half width, so the blob's edge rather than its centre meets
  // MapLeft or MapRight. For example, at h = 96 the left limit is MapLeft + 96 pixels.
  if (Enemies(kX, slot) < (MapLeft + h) * kPx) {
    Enemies(kVx, slot) = speed;
    // On top of flipping the direction, the blob is pushed back by 2 * speed so it clears the edge
    // instead of being caught there on the next call.
    Enemies(kX, slot) += 2 * speed;
  } else if (Enemies(kX, slot) > (MapRight - h) * kPx) {
    Enemies(kVx, slot) = -speed;
    Enemies(kX, slot) -= 2 * speed;
  }
}

void BouncingBlobMotion(int slot) {
  // Only a flash above 61 knocks the blob up by 32. The 60 written by Shove never qualifies.
  if (Enemies(kHitFlash, slot) > 61) Enemies(kVy, slot) -= 32;
  Shove(slot);
  // The upward cap of -1024 is applied after Shove and before the +8 of gravity, so vy leaves this
  // step at -1016 or more.
  if (Enemies(kVy, slot) < -1024) Enemies(kVy, slot) = -1024;
  Enemies(kVy, slot) += 8;
  Move(slot);
  Enemies(kPhaseTimer, slot) += 1;
  // The bounce runs after Move, so it tests and corrects the position just reached.
  BounceOffSides(slot);
}

// The smaller blobs a dying blob of each size leaves: health, half size,
// and the spacing of their 2 x 2 square in pixels.
struct Split {
  // This is the health and max health given to each of the four smaller blobs.
  int health;
  // This is written to both kHalfWidth and kHalfHeight of each smaller blob.
  int halfSize;
  // This is the side of the 2 x 2 square in pixels. Each smaller blob is placed spacing / 2 from
  // the dying blob's centre on both axes.
  int spacing;
};
// The table is indexed by the dying blob's size. Size 0 leaves size 1 blobs and size 1 leaves size
// 2 blobs. Size 2 has no entry and leaves nothing, so one blob yields at most 1 + 4 + 16 = 21
// blobs.
constexpr Split kSplits[2] = {
    {.health = 200, .halfSize = 48, .spacing = 108},
    {.health = 100, .halfSize = 24, .spacing = 56},
};

void SplitBlob(int slot) {
  const int size = Enemies(kAnimFrame, slot);
  // kDeathTimer must equal 1, so the split happens on a single death frame. Sizes outside 0..1
  // return before kSplits is indexed.
  if (Enemies(kDeathTimer, slot) != 1 || size < 0 || size > 1) return;
  const Split& s = kSplits[size];
  // k picks the column with k % 2 and the row with k / 2. With spacing 108 the offsets are -54 and
  // +54 pixels. With spacing 56 they are -28 and +28.
  for (int k = 0; k < 4; ++k) {
    // Each new part gets size + 1 as its animFrame and then has the table's health and size
    // written over it.
    const int part = AttachPart(1, k, slot, kKindBouncingBlob, 0);
    Enemies(kAnimFrame, part) = size + 1;
    Enemies(kHealth, part) = s.health;
    Enemies(kMaxHealth, part) = s.health;
    Enemies(kHalfWidth, part) = s.halfSize;
    Enemies(kHalfHeight, part) = s.halfSize;
    Enemies(kX, part) = Enemies(kX, slot) + ((k % 2) * s.spacing - s.spacing / 2) * kPx;
    Enemies(kY, part) = Enemies(kY, slot) + ((k / 2) * s.spacing - s.spacing / 2) * kPx;
  }
}

constexpr AirScript kTurningGunship = {
    .constants = {.health = 300,
                  .score = 1000,
                  .drops = {0, 0, 4},
                  .halfWidth = 48,
                  .halfHeight = 32,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowTurningGunship,
                  .deathSound = kSoundBlast2},
    .death = {.duration = 60, .margin = 0, .blast = 1, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = TurningGunshipMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = TurningGunshipVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kTwinGunHoverer = {
    .constants = {.health = 400,
                  .score = 2000,
                  .drops = {1, 0, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowTwinGunHoverer,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = TwinGunHovererMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = TwinGunHovererVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kChainThrower = {
    .constants = {.health = 400,
                  .score = 2000,
                  .drops = {1, 2, 8},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowChainThrower,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 60, .margin = 0, .blast = 0, .mode = 2},
    .entryPixels = 128,
    .start = ChainThrowerStart,
    .motion = ChainThrowerMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = ChainThrowerVolleys,
    .leaveBelow = 64,
    .leaveAbove = 64,
    .dying = nullptr,
    .deathFade = 4,
    .leavesAlone = false,
};
// halfWidth 96 matches size 0's box. SplitBlob is the dying hook, there are no volleys, the death
// duration is a short 4, and this is the only script here with leavesAlone set to true.
constexpr AirScript kBouncingBlob = {
    .constants = {.health = 500,
                  .score = 2000,
                  .drops = {0, 0, 8},
                  .halfWidth = 96,
                  .halfHeight = 96,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowBouncingBlob,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 4, .margin = 0, .blast = 1, .mode = 1},
    .entryPixels = 128,
    .start = BouncingBlobStart,
    .motion = BouncingBlobMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = nullptr,
    .leaveBelow = 128,
    .leaveAbove = -1,
    .dying = SplitBlob,
    .deathFade = 16,
    .leavesAlone = true,
};
}  // namespace

// The blade named in the header is registered elsewhere. Only these four kinds are registered
// here.
void InstallAirStage5Kinds() {
  RegisterKind(kKindTurningGunship, AirKind<&kTurningGunship>);
  RegisterKind(kKindTwinGunHoverer, AirKind<&kTwinGunHoverer>);
  RegisterKind(kKindChainThrower, AirKind<&kChainThrower>);
  RegisterKind(kKindBouncingBlob, AirKind<&kBouncingBlob>);
}
