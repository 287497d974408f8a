// Stage set 6's air enemies: the winged gunship (63) and its flapping side
// parts (64), the fan gunship (65) and the armed cruiser that comes in from
// the side (66) with its eight-segment arm (67). Its midboss, 68, is with
// the other midbosses.
#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"

using namespace EnemyField;

namespace {
constexpr Hover kHover63 = {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 64,
                            .holdFrames = 480, .drift = +1};

void AttachSideParts(int slot) {
  AttachPart(1, 0, slot, kKindWingedGunshipWing, 0);
  AttachPart(1, 1, slot, kKindWingedGunshipWing, 0);
}

// ---------------------------------------------------------------------------
// 63: streams from both wing roots in the second half of each period.

void WingedGunshipMotion(int slot) {
  HoverMotion(slot, kHover63);
  TurnToward(slot, AimFromBody(slot), 2);
}

void WingedGunshipVolleys(int slot) {
  if (VolleyAt(slot, 128, 64)) MuzzleFlash(slot, 0);
  const int f = EF(kFireClock, slot);
  if (EF(kPhase, slot) != 1 || FireHeld() || f % 8 != 0 || f % 128 <= 64) return;
  const int heading = EF(kMoveAngle, slot);
  int last = kSpawnRefused;
  for (int side : {-256, 256}) {
    last = SpawnBullet({.angle = heading,
                        .x = OffsetX(EF(kX, slot), heading + side, 32),
                        .y = OffsetY(EF(kY, slot), heading + side, 32),
                        .speed = 64,
                        .kind = kBulletTough61});
  }
  VolleySound(last, kSoundVolley1);
}

// ---------------------------------------------------------------------------
// 65: a five-way fan every eighth frame of the last quarter of its period.

void FanGunshipVolleys(int slot) {
  if (VolleyAt(slot, 160, 60)) MuzzleFlash(slot, 0);
  const int f = EF(kFireClock, slot);
  if (EF(kPhase, slot) != 1 || FireHeld() || f % 8 != 0 || f % 160 <= 120) return;
  int last = kSpawnRefused;
  for (int d = -128; d <= 128; d += 64) {
    last = SpawnBullet({.angle = WrapAngle(EF(kMoveAngle, slot) + d),
                        .x = MuzzleX(slot),
                        .y = MuzzleY(slot),
                        .speed = 64,
                        .kind = kBulletTough61});
  }
  VolleySound(last, kSoundVolley1);
}

// ---------------------------------------------------------------------------
// 66: comes in at the side, follows the player slowly, then climbs away
// sweeping two streams across the field below it.

void ArmedCruiserStart(int slot) {
  const int mapX = EF(kX, slot);
  EF(kHomeX, slot) = mapX;
  EF(kX, slot) = Sign(mapX) * 448 * kPx;
  EF(kY, slot) = 64 * kPx;
  EF(kMoveAngle, slot) = 768;
  EF(PartField::kToTip, slot) = 8;
  AttachSideParts(slot);
  AttachPart(1, 2, slot, kKindArmedCruiserArm, 0);
}

void ArmedCruiserMotion(int slot) {
  if (EF(kPhase, slot) == 0) {
    SteerX(slot, 128, PlayerX(), 8);
    SteerY(slot, 4096, 0, 64);
    Move(slot);
    if (++EF(kPhaseTimer, slot) > 100) {
      EF(kPhase, slot) = 1;
      EF(kPhaseTimer, slot) = 0;
    }
    return;
  }
  const int t = ++EF(kPhaseTimer, slot);
  SteerX(slot, 1024, EF(kHomeX, slot), 16);
  SteerY(slot, 2048, (64 - (t / 720) * 640) * kPx, 64);
  Move(slot);
}

void ArmedCruiserVolleys(int slot) {
  const int f = EF(kFireClock, slot);
  if (EF(kPhase, slot) != 1 || FireHeld() || f % 4 != 0) return;
  const int sweep = 8 * (f % 128);
  SpawnBullet({.angle = WrapAngle(256 - sweep),
               .x = MuzzleX(slot),
               .y = MuzzleY(slot),
               .speed = 64,
               .kind = kBulletTough63});
  VolleySound(SpawnBullet({.angle = WrapAngle(256 + sweep),
                           .x = MuzzleX(slot),
                           .y = MuzzleY(slot),
                           .speed = 64,
                           .kind = kBulletTough63}),
              kSoundVolley2);
}

// ---------------------------------------------------------------------------
// 64: a side part that flaps in mirror image with its twin, once every 64
// frames, sized by its parent's scale.

void SidePartAlive(int slot) {
  const int parent = EF(kParent, slot);
  const int scale = EF(kScale, parent);
  EF(kScale, slot) = scale;
  EF(kHitFlash, slot) = EF(kHitFlash, parent);
  const int m = EF(kMirror, slot);
  const int pivot = 8 * int(int64_t(24) * scale / 65535);
  const int arm = 8 * int(int64_t(64) * scale / 65535);
  const int heading = WrapAngle(EF(kTurnRate, slot));
  EF(kMoveAngle, slot) = heading;
  EF(kDrawAngle, slot) = heading;
  EF(kHomeX, slot) = EF(kX, parent) + pivot * Cos((2 * m + 1) * 128);
  EF(kHomeY, slot) = EF(kY, parent) + pivot * Sin((2 * m + 1) * 128);
  EF(kX, slot) = EF(kHomeX, slot) + arm * Cos(heading - 512 * m);
  EF(kY, slot) = EF(kHomeY, slot) + arm * Sin(heading - 512 * m);
  EF(kTurnRate, slot) = (2 * m - 1) * (Sin(EF(PartField::kSwayPhase, slot)) / 4 + 64);
  EF(PartField::kSwayPhase, slot) = WrapAngle(EF(PartField::kSwayPhase, slot) + 16);
  if (ParentState(slot) == kEnemyDying) EF(kState, slot) = kEnemyDying;
}

void WingedGunshipWing(int slot) {
  const int state = EF(kState, slot);
  if (state != kEnemyDying && ParentGone(slot)) {
    EF(kState, slot) = kEnemyFree;
    return;
  }
  if (state == kEnemyAlive) {
    SidePartAlive(slot);
  } else if (state == kEnemyDying) {
    FadeAndDie(slot, 4, {.duration = 10, .margin = 0, .blast = 0, .mode = 3});
  }
}

// ---------------------------------------------------------------------------
// 67: one segment of 66's arm. Its segments to the tip count down from 8
// (next to the body) to 1 (the free end); each segment hangs from the one
// before it.

struct SegmentShape {
  int pivot;   // distance of the joint from the parent, speed units
  int length;  // distance of the segment from the joint
};
// By animation frame: the segments nearer the tip are shorter.
constexpr SegmentShape kSegmentShapes[5] = {
    {.pivot = 160, .length = 160}, {.pivot = 160, .length = 112}, {.pivot = 112, .length = 80},
    {.pivot = 80, .length = 64},   {.pivot = 192, .length = 192},
};

void ArmSegmentAlive(int slot) {
  const int parent = EF(kParent, slot);
  const int toTip = EF(PartField::kToTip, slot);
  const int frame = Clamp(5 - toTip, 0, 4);
  EF(kAnimFrame, slot) = frame;
  EF(kScale, slot) = EF(kScale, parent);
  EF(kHitFlash, slot) = EF(kHitFlash, parent);
  const SegmentShape shape = kSegmentShapes[frame];

  // Only the segment at the body sways; the rest follow it.
  if (toTip == 8) {
    EF(kTurnRate, slot) = Sin(EF(PartField::kSwayPhase, slot)) / 2;
    EF(PartField::kSwayPhase, slot) = WrapAngle(EF(PartField::kSwayPhase, slot) + 32);
  } else {
    EF(kTurnRate, slot) = 0;
  }
  const int parentHeading = EF(kMoveAngle, parent);
  EF(kHomeX, slot) = EF(kX, parent) + shape.pivot * Cos(parentHeading + 512);
  EF(kHomeY, slot) = EF(kY, parent) + shape.pivot * Sin(parentHeading + 512);

  // The joint bends toward its rest angle, never more than `limit` from it.
  const int toJoint = AngleTo(EF(kHomeX, slot), EF(kHomeY, slot), EF(kX, slot), EF(kY, slot));
  const int rest = WrapAngle(parentHeading + EF(kTurnRate, slot));
  const int d = AngleDiff(toJoint, rest);
  const int limit = 2 * toTip + 64;
  if (d > limit || d < -limit) {
    EF(kMoveAngle, slot) = WrapAngle(parentHeading + Sign(d) * limit);
  } else {
    int step = 2 * Sign(d) * (toTip + 2);
    if ((step < 0 ? -step : step) > (d < 0 ? -d : d)) step = d;
    EF(kMoveAngle, slot) = WrapAngle(toJoint - step);
  }
  EF(kDrawAngle, slot) = WrapAngle(EF(kMoveAngle, slot) + 256);
  EF(kX, slot) = EF(kHomeX, slot) + shape.length * Cos(EF(kMoveAngle, slot) + 512);
  EF(kY, slot) = EF(kHomeY, slot) + shape.length * Sin(EF(kMoveAngle, slot) + 512);
  if (ParentState(slot) == kEnemyDying) EF(kState, slot) = kEnemyDying;
}
void ArmedCruiserArm(int slot) {
  const int state = EF(kState, slot);
  if (state != kEnemyDying && ParentGone(slot)) {
    EF(kState, slot) = kEnemyFree;
    return;
  }
  if (state == kEnemyPlaced) {
    if (EF(PartField::kToTip, slot) > 1) {
      const int next = AttachPart(-1, 0, slot, kKindArmedCruiserArm, 0);
      EF(PartField::kToTip, next) -= 1;
    }
    EF(kState, slot) = kEnemyAlive;
  }
  if (EF(kState, slot) == kEnemyAlive) {
    ArmSegmentAlive(slot);
  } else if (EF(kState, slot) == kEnemyDying) {
    ChainSegmentDeath(slot, {.duration = 6, .margin = 0, .blast = 0, .mode = 3});
  }
}

constexpr AirScript kWingedGunship = {
    .constants = {.health = 150,
                  .score = 2000,
                  .drops = {1, 4, 10},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowWingedGunship,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 20, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = AttachSideParts,
    .motion = WingedGunshipMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = WingedGunshipVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = RevengeFan,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kFanGunship = {
    .constants = {.health = 150,
                  .score = 2000,
                  .drops = {1, 4, 10},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowFanGunship,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 20, .margin = 0, .blast = 0, .mode = 1},
    .entryPixels = 128,
    .start = nullptr,
    .motion = WingedGunshipMotion,
    .fireStep = 1,
    .fireModulus = 8192,
    .fireThroughSpecial = false,
    .volleys = FanGunshipVolleys,
    .leaveBelow = 64,
    .leaveAbove = -1,
    .dying = RevengeFan,
    .deathFade = 4,
    .leavesAlone = false,
};
constexpr AirScript kArmedCruiser = {
    .constants = {.health = 800,
                  .score = 2000,
                  .drops = {1, 8, 10},
                  .halfWidth = 48,
                  .halfHeight = 48,
                  .layer = 4,
                  .contactClass = 10,
                  .imageRow = kRowArmedCruiser,
                  .deathSound = kSoundBlast3},
    .death = {.duration = 100, .margin = 0, .blast = 0, .mode = 2},
    .entryPixels = 128,
    .start = ArmedCruiserStart,
    .motion = ArmedCruiserMotion,
    .fireStep = 1,
    .fireModulus = 1024,
    .fireThroughSpecial = false,
    .volleys = ArmedCruiserVolleys,
    .leaveBelow = 64,
    .leaveAbove = 512,
    .dying = RevengeFan,
    .deathFade = 4,
    .leavesAlone = false,
};
}  // namespace

void InstallAirStage6Kinds() {
  RegisterKind(kKindWingedGunship, AirKind<&kWingedGunship>);
  RegisterKind(kKindWingedGunshipWing, WingedGunshipWing);
  RegisterKind(kKindFanGunship, AirKind<&kFanGunship>);
  RegisterKind(kKindArmedCruiser, AirKind<&kArmedCruiser>);
  RegisterKind(kKindArmedCruiserArm, ArmedCruiserArm);
}
