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
#include "stage/pools.h"

using enum EnemyField;

namespace {
// These are the same hover values that TwinGunHovererMotion uses. WingedGunshipMotion uses them
// for both the winged gunship and the fan gunship.
constexpr Hover kHover63 = {.approachFrames = 100, .approachLimitY = 4096, .holdYPixels = 64,
                            .holdFrames = 480, .drift = +1};

// The two wings are attached with indices 0 and 1. ArmedCruiserStart also uses this before
// attaching its arm with index 2.
void AttachSideParts(int slot) {
  AttachPart(1, 0, slot, kKindWingedGunshipWing, 0);
  AttachPart(1, 1, slot, kKindWingedGunshipWing, 0);
}

// ---------------------------------------------------------------------------
// 63: streams from both wing roots in the second half of each period.

void WingedGunshipMotion(int slot) {
  // kFanGunship uses this motion as well, so both kinds hover with kHover63 and turn toward the
  // player at rate 2.
  HoverMotion(slot, kHover63);
  TurnToward(slot, AimFromBody(slot), 2);
}

void WingedGunshipVolleys(int slot) {
  // Here VolleyAt only triggers the muzzle flash. The streams are gated separately by the clock
  // test below.
  if (VolleyAt(slot, 128, 64)) MuzzleFlash(slot, 0);
  const int f = Enemies(kFireClock, slot);
  // Bullets fire only in phase 1 and only on clock values that are multiples of 8 with f % 128
  // above 64. That means 72, 80, ..., 120 in each 128-frame period: seven pairs, 14 bullets.
  if (Enemies(kPhase, slot) != 1 || FireHeld() || f % 8 != 0 || f % 128 <= 64) return;
  const int heading = Enemies(kMoveAngle, slot);
  int last = kSpawnRefused;
  // The bullets start 32 pixels to either side at heading ± 256 and both fly along the heading.
  for (int side : {-256, 256}) {
    last = SpawnBullet({.angle = heading,
                        .x = OffsetX(Enemies(kX, slot), heading + side, 32),
                        .y = OffsetY(Enemies(kY, slot), heading + side, 32),
                        .speed = 64,
                        .kind = kBulletTough61});
  }
  VolleySound(last, kSoundVolley1);
}

// ---------------------------------------------------------------------------
// 65: a five-way fan every eighth frame of the last quarter of its period.

void FanGunshipVolleys(int slot) {
  if (VolleyAt(slot, 160, 60)) MuzzleFlash(slot, 0);
  const int f = Enemies(kFireClock, slot);
  // The fans fire on multiples of 8 with f % 160 above 120, which is 128, 136, 144 and 152. That
  // makes four five-way fans, 20 bullets per period.
  if (Enemies(kPhase, slot) != 1 || FireHeld() || f % 8 != 0 || f % 160 <= 120) return;
  int last = kSpawnRefused;
  for (int d = -128; d <= 128; d += 64) {
    last = SpawnBullet({.angle = WrapAngle(Enemies(kMoveAngle, slot) + d),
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
  // The placed x becomes the home column. The body is then moved out to ±448 pixels on the side
  // given by the sign of that x.
  const int mapX = Enemies(kX, slot);
  Enemies(kHomeX, slot) = mapX;
  Enemies(kX, slot) = Sign(mapX) * 448 * kPx;
  Enemies(kY, slot) = 64 * kPx;
  Enemies(kMoveAngle, slot) = 768;
  // kToTip is set to 8 on the cruiser. Each arm segment lowers the value in the segment it
  // attaches by one, which gives the 8-to-1 count.
  Enemies(PartField::kToTip, slot) = 8;
  AttachSideParts(slot);
  AttachPart(1, 2, slot, kKindArmedCruiserArm, 0);
}

void ArmedCruiserMotion(int slot) {
  // Phase 0 follows the player's x at rate 8 while steering y toward 0. It switches on the 101st
  // call.
  if (Enemies(kPhase, slot) == 0) {
    SteerX(slot, 128, PlayerX(), 8);
    SteerY(slot, 4096, 0, 64);
    Move(slot);
    if (++Enemies(kPhaseTimer, slot) > 100) {
      Enemies(kPhase, slot) = 1;
      Enemies(kPhaseTimer, slot) = 0;
    }
    return;
  }
  const int t = ++Enemies(kPhaseTimer, slot);
  SteerX(slot, 1024, Enemies(kHomeX, slot), 16);
  // Because of the integer division, the target y stays at 64 pixels until t reaches 720. It then
  // jumps to -576 pixels, and from t = 1440 to -1216, so the climb comes in 720-call steps.
  SteerY(slot, 2048, (64 - (t / 720) * 640) * kPx, 64);
  Move(slot);
}

void ArmedCruiserVolleys(int slot) {
  const int f = Enemies(kFireClock, slot);
  // The cruiser fires on every fourth clock value in phase 1, unless FireHeld() is true.
  if (Enemies(kPhase, slot) != 1 || FireHeld() || f % 4 != 0) return;
  // For clock values that are multiples of 4, sweep runs 0, 32, ..., 992. The two bullets at 256 -
  // sweep and 256 + sweep mirror each other about 256.
  const int sweep = 8 * (f % 128);
  SpawnBullet({.angle = WrapAngle(256 - sweep),
               .x = MuzzleX(slot),
               .y = MuzzleY(slot),
               .speed = 64,
               .kind = kBulletTough63});
  // Only the second bullet's result reaches VolleySound.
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
  const int parent = Enemies(kParent, slot);
  const int scale = Enemies(kScale, parent);
  Enemies(kScale, slot) = scale;
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  const int m = Enemies(kMirror, slot);
  // Both lengths scale with the parent and are computed in 64 bits. At scale 65535 the pivot is
  // 192 and the arm 512. At 32768 they are 8 * 12 = 96 and 8 * 32 = 256.
  const int pivot = 8 * int(int64_t(24) * scale / 65535);
  const int arm = 8 * int(int64_t(64) * scale / 65535);
  // The heading is read from kTurnRate, which this call writes further down. Each call therefore
  // uses the value computed on the call before.
  const int heading = WrapAngle(Enemies(kTurnRate, slot));
  Enemies(kMoveAngle, slot) = heading;
  Enemies(kDrawAngle, slot) = heading;
  // The pivot sits at angle 128 when kMirror is 0 and at 384 when it is 1.
  Enemies(kHomeX, slot) = Enemies(kX, parent) + pivot * Cos((2 * m + 1) * 128);
  Enemies(kHomeY, slot) = Enemies(kY, parent) + pivot * Sin((2 * m + 1) * 128);
  // The mirrored part (m = 1) hangs at heading - 512, so the two wings extend on opposite sides of
  // their pivots.
  Enemies(kX, slot) = Enemies(kHomeX, slot) + arm * Cos(heading - 512 * m);
  Enemies(kY, slot) = Enemies(kHomeY, slot) + arm * Sin(heading - 512 * m);
  // The sign comes from m: the m = 0 wing gets -(Sin/4 + 64) and the m = 1 wing gets +(Sin/4 +
  // 64).
  Enemies(kTurnRate, slot) = (2 * m - 1) * (Sin(Enemies(PartField::kSwayPhase, slot)) / 4 + 64);
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 16);
  // Dying spreads from the parent to the wing here. The wing's own death then plays out in
  // WingedGunshipWing.
  if (ParentState(slot) == kEnemyDying) Enemies(kState, slot) = kEnemyDying;
}

void WingedGunshipWing(int slot) {
  const int state = Enemies(kState, slot);
  // A wing that is not already dying frees itself at once when ParentGone reports that its parent
  // is gone.
  if (state != kEnemyDying && ParentGone(slot)) {
    Enemies(kState, slot) = kEnemyFree;
    return;
  }
  // Any state other than alive or dying falls through with no action.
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

// frame is 5 - toTip clamped to 0..4. toTip 8 to 5 all give frame 0 (160/160). toTip 4, 3 and 2
// give 1, 2 and 3, and the tip, toTip 1, gives frame 4, the 192/192 entry.
void ArmSegmentAlive(int slot) {
  const int parent = Enemies(kParent, slot);
  const int toTip = Enemies(PartField::kToTip, slot);
  const int frame = Clamp(5 - toTip, 0, 4);
  Enemies(kAnimFrame, slot) = frame;
  Enemies(kScale, slot) = Enemies(kScale, parent);
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  const SegmentShape shape = kSegmentShapes[frame];

  // Only the segment at the body sways; the rest follow it.
  if (toTip == 8) {
    // The sway is Sin / 2, and its phase advances 32 per call, twice the wing's rate of 16.
    Enemies(kTurnRate, slot) = Sin(Enemies(PartField::kSwayPhase, slot)) / 2;
    Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 32);
  } else {
    // With a turn rate of 0, every other segment rests along its parent's heading.
    Enemies(kTurnRate, slot) = 0;
  }
  const int parentHeading = Enemies(kMoveAngle, parent);
  // The joint sits pivot units from the parent along parentHeading + 512.
  Enemies(kHomeX, slot) = Enemies(kX, parent) + shape.pivot * Cos(parentHeading + 512);
  Enemies(kHomeY, slot) = Enemies(kY, parent) + shape.pivot * Sin(parentHeading + 512);

  // The joint bends toward its rest angle, never more than `limit` from it.
  const int toJoint =
      AngleTo(Enemies(kHomeX, slot), Enemies(kHomeY, slot), Enemies(kX, slot), Enemies(kY, slot));
  // toJoint is the angle from the new joint to this segment's previous position, so the segment
  // trails behind as the parent moves.
  const int rest = WrapAngle(parentHeading + Enemies(kTurnRate, slot));
  const int d = AngleDiff(toJoint, rest);
  // limit runs from 80 at toTip 8 down to 66 at toTip 1. Outside it, the angle snaps to
  // parentHeading ± limit.
  const int limit = 2 * toTip + 64;
  if (d > limit || d < -limit) {
    Enemies(kMoveAngle, slot) = WrapAngle(parentHeading + Sign(d) * limit);
  } else {
    // The step is 20 at toTip 8 and 6 at toTip 1. If it would exceed |d| it is cut to d. For
    // example, with d = 10 at toTip 8 the step 20 becomes 10, and the angle becomes toJoint - 10.
    int step = 2 * Sign(d) * (toTip + 2);
    if ((step < 0 ? -step : step) > (d < 0 ? -d : d)) step = d;
    Enemies(kMoveAngle, slot) = WrapAngle(toJoint - step);
  }
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + 256);
  // The segment sits length units from its joint along kMoveAngle + 512.
  Enemies(kX, slot) = Enemies(kHomeX, slot) + shape.length * Cos(Enemies(kMoveAngle, slot) + 512);
  Enemies(kY, slot) = Enemies(kHomeY, slot) + shape.length * Sin(Enemies(kMoveAngle, slot) + 512);
  if (ParentState(slot) == kEnemyDying) Enemies(kState, slot) = kEnemyDying;
}
void ArmedCruiserArm(int slot) {
  const int state = Enemies(kState, slot);
  if (state != kEnemyDying && ParentGone(slot)) {
    Enemies(kState, slot) = kEnemyFree;
    return;
  }
  // On a segment's first call in the placed state it attaches the next segment, with itself as
  // parent, and becomes alive. The arm therefore grows one segment per new segment's first update,
  // down to toTip 1.
  if (state == kEnemyPlaced) {
    if (Enemies(PartField::kToTip, slot) > 1) {
      const int next = AttachPart(-1, 0, slot, kKindArmedCruiserArm, 0);
      // The count is lowered on the new part, which assumes it starts with this segment's count.
      Enemies(PartField::kToTip, next) -= 1;
    }
    Enemies(kState, slot) = kEnemyAlive;
  }
  // The state is re-read rather than reusing state, so a segment promoted from placed on this call
  // also positions itself on this call.
  if (Enemies(kState, slot) == kEnemyAlive) {
    ArmSegmentAlive(slot);
  } else if (Enemies(kState, slot) == kEnemyDying) {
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
// This is the winged gunship's table without the start hook, so no wings, and with a fireModulus
// of 8192 instead of 1024, its own image row and its own volleys.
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
// The leaveAbove of 512 is the largest in these files. The cruiser starts at the side at y = 64
// pixels, and phase 1 climbs it toward large negative y.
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

// The wing and arm kinds are registered as plain functions, not through AirKind, so each handles
// its own placed, alive, dying and orphaned states.
void InstallAirStage6Kinds() {
  RegisterKind(kKindWingedGunship, AirKind<&kWingedGunship>);
  RegisterKind(kKindWingedGunshipWing, WingedGunshipWing);
  RegisterKind(kKindFanGunship, AirKind<&kFanGunship>);
  RegisterKind(kKindArmedCruiser, AirKind<&kArmedCruiser>);
  RegisterKind(kKindArmedCruiserArm, ArmedCruiserArm);
}
