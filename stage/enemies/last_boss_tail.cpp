// The last boss's lower assembly, let loose when the torso falls: two side
// pods that fly in and dock beside the core with a gun each, and a tail
// root sliding out under the core with four claw arms and a tail chain.
#include <algorithm>
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/last_boss.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// The scratch fields of the tail root and the claws.
// tail root: how far it slid out from under the core, in 8 pixels
constexpr EnemyField kSlideOut = kWork1;
// tail root: the largest angle from its rest angle
constexpr EnemyField kSwingLimit = kWork2;
// claw arms and claws: grows as they unfold
constexpr EnemyField kPivotDistance = kWork2;
// claw arms and claws: grows as they unfold
constexpr EnemyField kArmLength = kWork3;
// Same helpers as the upper assembly: Timer is a reference into the phase timer, and ParentDying
// is true only for a dying holder.
int& Timer(int slot) { return Enemies(kPhaseTimer, slot); }
int Parent(int slot) { return Enemies(kParent, slot); }
bool ParentDying(int slot) { return Enemies(kState, Parent(slot)) == kEnemyDying; }

// Adds the velocity once; each caller steers first, so the new velocity moves the part this same
// frame.
void Move(int slot) {
  Enemies(kX, slot) += Enemies(kVx, slot);
  Enemies(kY, slot) += Enemies(kVy, slot);
}

// ---------------------------------------------------------------------------
// Side pods.

enum PodPhase : int { kPodFlyingIn = 0, kPodClosingIn = 1, kPodDocked = 2 };
// The fly-in ends on the frame the timer reaches 421.
constexpr int kPodFlyInFrames = 420;

// Near its mark the pod brakes: half its speed plus a little, so it creeps in.
int Brake(int v) { return Sign(v) * (std::abs(v / 2) + 64); }

void PodFire(int slot) {
  // Wraps at 8192, a multiple of 512; the timer is reset on docking, so the pod stays silent for
  // its first 641 docked frames.
  const int clock = Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 8192;
  Enemies(kMuzzleX, slot) = Enemies(kX, slot);
  Enemies(kMuzzleY, slot) = Enemies(kY, slot);
  if (Timer(slot) <= 640) return;
  if (clock % 512 == 0) MuzzleFlash(slot, 2);
  // 64 ticks after the flash, three homing missiles 128 apart: at angles 0, 128 and 256 when m is
  // 0, and 256, 384 and 512 when m is 1.
  if (clock % 512 == 64) {
    bool lastMade = false;
    for (int i = 0; i < 3; ++i) {
      const int angle = WrapAngle((i + 2 * Enemies(kMirror, slot)) * 128);
      lastMade = SpawnChild(6, Enemies(kX, slot), Enemies(kY, slot), angle, kKindHomingMissile, 24,
                            0) != kSpawnRefused;
    }
    // lastMade keeps only the third spawn's result, so the sound plays when that one was not
    // refused.
    if (lastMade) RestartSound(kSoundVolley3);
  }
}

void SidePod(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossPodGun, 0);
    // Contact class 1 while approaching; it becomes 10 on docking.
    Enemies(kContactClass, slot) = 1;
    Enemies(kState, slot) = kEnemyAlive;
  }
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int core = Parent(slot);
  const int m = Enemies(kMirror, slot);
  const int coreY = Enemies(kY, core);
  switch (Enemies(kPhase, slot)) {
    case kPodFlyingIn:
      // Refilled in both approach phases, so damage sticks only once docked.
      Refill(slot);
      // Heads for Px(200 - 400 * m) from the core: +200 when m is 0, -200 when m is 1; closing in
      // aims at half that.
      SteerX(slot, 2048, Enemies(kX, core) + Px(200 - 400 * m), 64);
      SteerY(slot, 2048, coreY, 64);
      Move(slot);
      if (++Timer(slot) > kPodFlyInFrames) {
        Enemies(kPhase, slot) = kPodClosingIn;
        Timer(slot) = 0;
      }
      break;
    case kPodClosingIn: {
      Refill(slot);
      const int tx = Enemies(kX, core) + Px(100 - 200 * m);
      const int dx = std::abs(tx - Enemies(kX, slot));
      const int dy = std::abs(coreY - Enemies(kY, slot));
      SteerX(slot, 2048, tx, 64);
      SteerY(slot, 2048, coreY, 64);
      // Braking pulls a speed toward 128 in size: 300 becomes 214 and 100 becomes 114, overriding
      // the velocity just steered.
      if (dx < Px(24)) Enemies(kVx, slot) = Brake(Enemies(kVx, slot));
      if (dy < Px(24)) Enemies(kVy, slot) = Brake(Enemies(kVy, slot));
      Move(slot);
      Timer(slot) += 1;
      // Docks when within Px(16) on both axes, measured before this frame's move; the timer reset
      // makes PodFire's 640 count from here.
      if (dx < Px(16) && dy < Px(16)) {
        RestartSound(kSoundDocking);
        Enemies(kPhase, slot) = kPodDocked;
        Enemies(kContactClass, slot) = 10;
        Timer(slot) = 0;
      }
      break;
    }
    // Docked: no steering, just pinned beside the core every frame and fully opaque.
    default:
      Enemies(kAlpha, slot) = 256;
      Enemies(kX, slot) = Enemies(kX, core) + Px(100 - 200 * m);
      Enemies(kY, slot) = coreY;
      PodFire(slot);
      Timer(slot) += 1;
      break;
  }
}

// ---------------------------------------------------------------------------
// Pod guns: a swinging turret on each pod.

void PodGunFire(int slot) {
  // Refills for 240 frames of phase 1; from frame 897 it flashes at tick 129 and fires at tick
  // 192, every 384 ticks.
  if (Timer(slot) < 240) Refill(slot);
  const int clock = Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 8192;
  Enemies(kMuzzleX, slot) = Enemies(kX, slot);
  Enemies(kMuzzleY, slot) = Enemies(kY, slot);
  if (Timer(slot) <= 896) return;
  if (clock % 384 == 129) MuzzleFlash(slot, 2);
  if (clock % 384 == 192) {
    Volley v{kSoundLaser};
    // Five directions 64 apart, from move angle + 128 to + 384, each fired with delays 0 to 35 in
    // steps of 5: 40 bouncers per volley.
    for (int b = 128; b <= 384; b += 64) {
      for (int delay = 0; delay <= 35; delay += 5) {
        v.Shot({.angle = Enemies(kMoveAngle, slot) + b,
                .x = Enemies(kX, slot),
                .y = Enemies(kY, slot),
                .speed = 40,
                .kind = kBulletBouncer,
                .delay = delay});
      }
    }
    v.End();
  }
}

void PodGun(int slot) {
  // Dying is handled first: alpha falls by 4 a frame, floored at 0, while the death steps run.
  if (Enemies(kState, slot) == kEnemyDying) {
    Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 4, 0, 1 << 30);
    EnemyDeathStep(slot, 10, 0, 0, 3);
    return;
  }
  // With no placed branch, the gun stays idle until its state is alive.
  if (Enemies(kState, slot) != kEnemyAlive || FollowParentDown(slot)) return;
  const int pod = Parent(slot);
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  Enemies(kScale, slot) = Enemies(kScale, pod);
  // The pivot sits 192 units from the pod at angle 180 * side + 256.
  const int pivotAngle = WrapAngle(180 * side + 256);
  const int pivotX = Enemies(kX, pod) + 192 * Cos(pivotAngle);
  const int pivotY = Enemies(kY, pod) + 192 * Sin(pivotAngle);
  // The heading takes the turn rate computed at the end of the previous frame, so the sway lags
  // one frame.
  Enemies(kMoveAngle, slot) = Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kTurnRate, slot));
  // Dividing before * 8 keeps reach a multiple of 8: scale 65535 gives 512, scale 32768 gives 32 *
  // 8 = 256.
  const int reach = Enemies(kScale, slot) * 64 / 65535 * 8;
  const int out = WrapAngle(Enemies(kMoveAngle, slot) - 512 * m * side);
  Enemies(kX, slot) = pivotX + reach * Cos(out);
  Enemies(kY, slot) = pivotY + reach * Sin(out);
  // The wrap comes before * side, so for side -1 the turn rate is the negative of a wrapped angle.
  Enemies(kTurnRate, slot) = WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / 4 + 64) * side;
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 16);
  if (Enemies(kPhase, slot) == 0) {
    Refill(slot);
    // Stays refilled until its pod starts closing in.
    if (Enemies(kPhase, pod) >= kPodClosingIn) {
      Enemies(kPhase, slot) = 1;
      Timer(slot) = 0;
    }
    return;
  }
  PodGunFire(slot);
  Timer(slot) += 1;
}

// ---------------------------------------------------------------------------
// Tail root.

constexpr int kTailAttackFrames = 2560;

// The root hangs 96 pixels below the core and turns toward its rest angle
// by at most 16 a frame, never further than its swing limit from it.
void PlaceTailRoot(int slot) {
  const int core = Parent(slot);
  const int coreAngle = Enemies(kMoveAngle, core);
  // The pivot lies 768 units along the core's heading; the root hangs from it pointing the other
  // way, at heading + 512.
  const int pivotX = Enemies(kX, core) + 768 * Cos(coreAngle);
  const int pivotY = Enemies(kY, core) + 768 * Sin(coreAngle);
  Enemies(kTurnRate, slot) = WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / 4);
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 8);
  int a = AngleTo(pivotX, pivotY, Enemies(kX, slot), Enemies(kY, slot));
  const int d = AngleDiff(a, WrapAngle(coreAngle + Enemies(kTurnRate, slot) + 512));
  int step = 0;
  // While kSwingLimit is 0, as in all of phase 0, any nonzero d snaps the root straight onto the
  // rest angle without the sway; phase 1 opens the limit to 128.
  if (std::abs(d) > Enemies(kSwingLimit, slot)) {
    a = WrapAngle(Sign(d) * Enemies(kSwingLimit, slot) + coreAngle + 512);
  } else {
    step = std::abs(d) < 16 ? d : Sign(d) * 16;
  }
  Enemies(kMoveAngle, slot) = WrapAngle(a - step);
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + 256);
  const int back = WrapAngle(Enemies(kMoveAngle, slot) + 512);
  // kSlideOut starts at -64, so the root begins 512 units on the core's side of the pivot and
  // moves out 8 a frame.
  Enemies(kX, slot) = pivotX + 8 * Enemies(kSlideOut, slot) * Cos(back);
  Enemies(kY, slot) = pivotY + 8 * Enemies(kSlideOut, slot) * Sin(back);
}

void SproutClawsAndChain(int slot) {
  for (int k = 0; k < 4; ++k) AttachPart(-1, k, slot, kKindLastBossClawArm, -8);
  // kToTip 8 on the first tail segment makes the chain keep attaching segments while its count is
  // above 1.
  Enemies(PartField::kToTip, AttachPart(-1, 4, slot, kKindLastBossTail, -10)) = 8;
}

void TailRoot(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) {
    Enemies(kSlideOut, slot) = -64;
    Enemies(kSwingLimit, slot) = 0;
    Enemies(kContactClass, slot) = 1;
    Enemies(kState, slot) = kEnemyAlive;
  }
  // Down means the core is in any state but alive.
  if (!AssemblyPartAlive(slot, Enemies(kState, Parent(slot)) != kEnemyAlive)) return;
  PlaceTailRoot(slot);
  if (Enemies(kPhase, slot) == 0) {
    // Slides out from under the core, then opens.
    Refill(slot);
    // From -64 the count passes 32 on the 97th frame; only then do the claws and the tail chain
    // appear.
    if (++Enemies(kSlideOut, slot) > 32) {
      Enemies(kPhase, slot) = 1;
      Timer(slot) = 0;
      Enemies(kSwingLimit, slot) = 128;
      SproutClawsAndChain(slot);
    }
    return;
  }
  // Refills for 240 frames of phase 1, turns contact class 10 from frame 241 and self-destructs
  // after 2560.
  if (Timer(slot) < 240) Refill(slot);
  if (++Timer(slot) > 240) Enemies(kContactClass, slot) = 10;
  if (Timer(slot) > kTailAttackFrames) SelfDestruct(slot);
}

// ---------------------------------------------------------------------------
// Claw arms and claws: the two pairs (inner and outer) swing at their own pace.

void ClawArm(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossClaw, 0);
    // Both lengths start at 0 and grow by 1 a frame, the pivot distance to 400 (outer) or 416
    // (inner) and the arm to 160, so the arm unfolds.
    Enemies(kPivotDistance, slot) = 0;
    Enemies(kArmLength, slot) = 0;
    Enemies(kState, slot) = kEnemyAlive;
  }
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  // kOuterPair of 1 picks the outer pair's angles, limits and sway speed; any other value picks
  // the inner ones.
  const bool outer = Enemies(PartField::kOuterPair, slot) == 1;
  if (outer) {
    PlaceOnArm(slot, -480 * side, Enemies(kArmLength, slot), side, -230,
               Enemies(kPivotDistance, slot), 0, 512 * m);
  } else {
    PlaceOnArm(slot, -384 * side, Enemies(kArmLength, slot), side, -384,
               Enemies(kPivotDistance, slot), 0, 512 * m);
  }
  Enemies(kPivotDistance, slot) = std::min(Enemies(kPivotDistance, slot) + 1, outer ? 400 : 416);
  Enemies(kArmLength, slot) = std::min(Enemies(kArmLength, slot) + 1, 160);
  int& phase = Enemies(PartField::kSwayPhase, slot);
  // The sway phase stands still for the first 301 frames, while the arm unfolds.
  if (Timer(slot) > 300) phase = WrapAngle(phase + (outer ? 10 : 6) * side);
  Enemies(kTurnRate, slot) = WrapAngle(Sin(phase) / 2 - 512 * m);
  // Refills for 600 frames.
  if (Timer(slot) < 600) Refill(slot);
  Timer(slot) += 1;
}

void ClawFire(int slot) {
  const int clock = Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 4096;
  // Silent for the first 841 frames; then it flashes at tick 1 and fires 59 ticks later, every 256
  // ticks.
  if (Timer(slot) <= 840) return;
  if (clock % 256 == 1) MuzzleFlash(slot, 0);
  if (clock % 256 == 60) {
    const int aim = AimFrom(Enemies(kX, slot), Enemies(kY, slot));
    Volley v{kSoundVolley2};
    // Five directions 64 apart around an aim taken from the claw's centre, each with delays 0, 8
    // and 16: 15 shots from the muzzle.
    for (int d = -128; d <= 128; d += 64) {
      for (int delay = 0; delay <= 16; delay += 8) {
        v.Shot({.angle = aim + d,
                .x = Enemies(kMuzzleX, slot),
                .y = Enemies(kMuzzleY, slot),
                .speed = 40,
                .kind = kBulletBrakeThenSpeed,
                .delay = delay});
      }
    }
    v.End();
  }
}

void Claw(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) Enemies(kState, slot) = kEnemyAlive;
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  const bool outer = Enemies(PartField::kOuterPair, slot) == 1;
  // Grows only on even timer values, so each length takes 384 frames to reach 192.
  if (Timer(slot) % 2 == 0) {
    Enemies(kPivotDistance, slot) = std::min(Enemies(kPivotDistance, slot) + 1, 192);
    Enemies(kArmLength, slot) = std::min(Enemies(kArmLength, slot) + 1, 192);
  }
  PlaceOnArm(slot, Enemies(kMoveAngle, Parent(slot)), Enemies(kArmLength, slot), side, 0,
             Enemies(kPivotDistance, slot), 0, 512 * m);
  int& phase = Enemies(PartField::kSwayPhase, slot);
  // Held still for 301 frames, then 10 a frame for outer claws and 9 for inner ones.
  if (Timer(slot) > 300) phase = WrapAngle(phase + (outer ? 10 : 9) * side);
  const int sway = Sin(phase);
  // Outer claws sway around 0; inner ones carry the 104 * side bias the hands use.
  Enemies(kTurnRate, slot) = outer ? WrapAngle(sway) : WrapAngle(104 * side + sway);
  Enemies(kMuzzleX, slot) = AheadX(Enemies(kX, slot), Enemies(kMoveAngle, slot), 24);
  Enemies(kMuzzleY, slot) = AheadY(Enemies(kY, slot), Enemies(kMoveAngle, slot), 24);
  if (Timer(slot) < 600) Refill(slot);
  // Fires before the increment, so ClawFire tests the same timer value the refill test saw.
  ClawFire(slot);
  Timer(slot) += 1;
}
}  // namespace

// Binds each lower-assembly kind to its per-frame function.
void InstallLastBossTailKinds() {
  RegisterKind(kKindLastBossSidePod, SidePod);
  RegisterKind(kKindLastBossPodGun, PodGun);
  RegisterKind(kKindLastBossTailRoot, TailRoot);
  RegisterKind(kKindLastBossClawArm, ClawArm);
  RegisterKind(kKindLastBossClaw, Claw);
}
