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

using namespace EnemyField;

namespace {
// The scratch fields of the tail root and the claws.
enum TailPartField : int {
  kSlideOut = kWork1,       // tail root: how far it slid out from under the core, in 8 pixels
  kSwingLimit = kWork2,     // tail root: the largest angle from its rest angle
  kPivotDistance = kWork2,  // claw arms and claws: grows as they unfold
  kArmLength = kWork3,      // claw arms and claws: grows as they unfold
};
int& Timer(int slot) { return E(kPhaseTimer, slot); }
int Parent(int slot) { return E(kParent, slot); }
bool ParentDying(int slot) { return E(kState, Parent(slot)) == kEnemyDying; }

void Move(int slot) {
  E(kX, slot) += E(kVx, slot);
  E(kY, slot) += E(kVy, slot);
}

// ---------------------------------------------------------------------------
// Side pods.

enum PodPhase : int { kPodFlyingIn = 0, kPodClosingIn = 1, kPodDocked = 2 };
constexpr int kPodFlyInFrames = 420;

// Near its mark the pod brakes: half its speed plus a little, so it creeps in.
int Brake(int v) { return Sign(v) * (std::abs(v / 2) + 64); }

void PodFire(int slot) {
  const int clock = E(kFireClock, slot) = (E(kFireClock, slot) + 1) % 8192;
  E(kMuzzleX, slot) = E(kX, slot);
  E(kMuzzleY, slot) = E(kY, slot);
  if (Timer(slot) <= 640) return;
  if (clock % 512 == 0) MuzzleFlash(slot, 2);
  if (clock % 512 == 64) {
    bool lastMade = false;
    for (int i = 0; i < 3; ++i) {
      const int angle = WrapAngle((i + 2 * E(kMirror, slot)) * 128);
      lastMade = SpawnChild(6, E(kX, slot), E(kY, slot), angle, kKindHomingMissile, 24, 0) !=
                 kSpawnRefused;
    }
    if (lastMade) RestartSound(kSoundVolley3);
  }
}

void SidePod(int slot) {
  if (E(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossPodGun, 0);
    E(kContactClass, slot) = 1;
    E(kState, slot) = kEnemyAlive;
  }
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int core = Parent(slot);
  const int m = E(kMirror, slot);
  const int coreY = E(kY, core);
  switch (E(kPhase, slot)) {
    case kPodFlyingIn:
      Refill(slot);
      SteerX(slot, 2048, E(kX, core) + Px(200 - 400 * m), 64);
      SteerY(slot, 2048, coreY, 64);
      Move(slot);
      if (++Timer(slot) > kPodFlyInFrames) {
        E(kPhase, slot) = kPodClosingIn;
        Timer(slot) = 0;
      }
      break;
    case kPodClosingIn: {
      Refill(slot);
      const int tx = E(kX, core) + Px(100 - 200 * m);
      const int dx = std::abs(tx - E(kX, slot));
      const int dy = std::abs(coreY - E(kY, slot));
      SteerX(slot, 2048, tx, 64);
      SteerY(slot, 2048, coreY, 64);
      if (dx < Px(24)) E(kVx, slot) = Brake(E(kVx, slot));
      if (dy < Px(24)) E(kVy, slot) = Brake(E(kVy, slot));
      Move(slot);
      Timer(slot) += 1;
      if (dx < Px(16) && dy < Px(16)) {
        RestartSound(kSoundDocking);
        E(kPhase, slot) = kPodDocked;
        E(kContactClass, slot) = 10;
        Timer(slot) = 0;
      }
      break;
    }
    default:
      E(kAlpha, slot) = 256;
      E(kX, slot) = E(kX, core) + Px(100 - 200 * m);
      E(kY, slot) = coreY;
      PodFire(slot);
      Timer(slot) += 1;
      break;
  }
}

// ---------------------------------------------------------------------------
// Pod guns: a swinging turret on each pod.

void PodGunFire(int slot) {
  if (Timer(slot) < 240) Refill(slot);
  const int clock = E(kFireClock, slot) = (E(kFireClock, slot) + 1) % 8192;
  E(kMuzzleX, slot) = E(kX, slot);
  E(kMuzzleY, slot) = E(kY, slot);
  if (Timer(slot) <= 896) return;
  if (clock % 384 == 129) MuzzleFlash(slot, 2);
  if (clock % 384 == 192) {
    Volley v{kSoundLaser};
    for (int b = 128; b <= 384; b += 64) {
      for (int delay = 0; delay <= 35; delay += 5) {
        v.Shot({.angle = E(kMoveAngle, slot) + b,
                .x = E(kX, slot),
                .y = E(kY, slot),
                .speed = 40,
                .kind = kBulletBouncer,
                .delay = delay});
      }
    }
    v.End();
  }
}

void PodGun(int slot) {
  if (E(kState, slot) == kEnemyDying) {
    E(kAlpha, slot) = Clamp(E(kAlpha, slot) - 4, 0, 1 << 30);
    EnemyDeathStep(slot, 10, 0, 0, 3);
    return;
  }
  if (E(kState, slot) != kEnemyAlive || FollowParentDown(slot)) return;
  const int pod = Parent(slot);
  const int side = Side(slot);
  const int m = E(kMirror, slot);
  E(kScale, slot) = E(kScale, pod);
  const int pivotAngle = WrapAngle(180 * side + 256);
  const int pivotX = E(kX, pod) + 192 * Cos(pivotAngle);
  const int pivotY = E(kY, pod) + 192 * Sin(pivotAngle);
  E(kMoveAngle, slot) = E(kDrawAngle, slot) = WrapAngle(E(kTurnRate, slot));
  const int reach = E(kScale, slot) * 64 / 65535 * 8;
  const int out = WrapAngle(E(kMoveAngle, slot) - 512 * m * side);
  E(kX, slot) = pivotX + reach * Cos(out);
  E(kY, slot) = pivotY + reach * Sin(out);
  E(kTurnRate, slot) = WrapAngle(Sin(E(PartField::kSwayPhase, slot)) / 4 + 64) * side;
  E(PartField::kSwayPhase, slot) = WrapAngle(E(PartField::kSwayPhase, slot) + 16);
  if (E(kPhase, slot) == 0) {
    Refill(slot);
    if (E(kPhase, pod) >= kPodClosingIn) {
      E(kPhase, slot) = 1;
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
  const int coreAngle = E(kMoveAngle, core);
  const int pivotX = E(kX, core) + 768 * Cos(coreAngle);
  const int pivotY = E(kY, core) + 768 * Sin(coreAngle);
  E(kTurnRate, slot) = WrapAngle(Sin(E(PartField::kSwayPhase, slot)) / 4);
  E(PartField::kSwayPhase, slot) = WrapAngle(E(PartField::kSwayPhase, slot) + 8);
  int a = AngleTo(pivotX, pivotY, E(kX, slot), E(kY, slot));
  const int d = AngleDiff(a, WrapAngle(coreAngle + E(kTurnRate, slot) + 512));
  int step = 0;
  if (std::abs(d) > E(kSwingLimit, slot)) {
    a = WrapAngle(Sign(d) * E(kSwingLimit, slot) + coreAngle + 512);
  } else {
    step = std::abs(d) < 16 ? d : Sign(d) * 16;
  }
  E(kMoveAngle, slot) = WrapAngle(a - step);
  E(kDrawAngle, slot) = WrapAngle(E(kMoveAngle, slot) + 256);
  const int back = WrapAngle(E(kMoveAngle, slot) + 512);
  E(kX, slot) = pivotX + 8 * E(kSlideOut, slot) * Cos(back);
  E(kY, slot) = pivotY + 8 * E(kSlideOut, slot) * Sin(back);
}

void SproutClawsAndChain(int slot) {
  for (int k = 0; k < 4; ++k) AttachPart(-1, k, slot, kKindLastBossClawArm, -8);
  E(PartField::kToTip, AttachPart(-1, 4, slot, kKindLastBossTail, -10)) = 8;
}

void TailRoot(int slot) {
  if (E(kState, slot) == kEnemyPlaced) {
    E(kSlideOut, slot) = -64;
    E(kSwingLimit, slot) = 0;
    E(kContactClass, slot) = 1;
    E(kState, slot) = kEnemyAlive;
  }
  if (!AssemblyPartAlive(slot, E(kState, Parent(slot)) != kEnemyAlive)) return;
  PlaceTailRoot(slot);
  if (E(kPhase, slot) == 0) {
    // Slides out from under the core, then opens.
    Refill(slot);
    if (++E(kSlideOut, slot) > 32) {
      E(kPhase, slot) = 1;
      Timer(slot) = 0;
      E(kSwingLimit, slot) = 128;
      SproutClawsAndChain(slot);
    }
    return;
  }
  if (Timer(slot) < 240) Refill(slot);
  if (++Timer(slot) > 240) E(kContactClass, slot) = 10;
  if (Timer(slot) > kTailAttackFrames) SelfDestruct(slot);
}

// ---------------------------------------------------------------------------
// Claw arms and claws: the two pairs (inner and outer) swing at their own pace.

void ClawArm(int slot) {
  if (E(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossClaw, 0);
    E(kPivotDistance, slot) = 0;
    E(kArmLength, slot) = 0;
    E(kState, slot) = kEnemyAlive;
  }
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = E(kMirror, slot);
  const bool outer = E(PartField::kOuterPair, slot) == 1;
  if (outer) {
    PlaceOnArm(slot, -480 * side, E(kArmLength, slot), side, -230, E(kPivotDistance, slot), 0,
               512 * m);
  } else {
    PlaceOnArm(slot, -384 * side, E(kArmLength, slot), side, -384, E(kPivotDistance, slot), 0,
               512 * m);
  }
  E(kPivotDistance, slot) = std::min(E(kPivotDistance, slot) + 1, outer ? 400 : 416);
  E(kArmLength, slot) = std::min(E(kArmLength, slot) + 1, 160);
  int& phase = E(PartField::kSwayPhase, slot);
  if (Timer(slot) > 300) phase = WrapAngle(phase + (outer ? 10 : 6) * side);
  E(kTurnRate, slot) = WrapAngle(Sin(phase) / 2 - 512 * m);
  if (Timer(slot) < 600) Refill(slot);
  Timer(slot) += 1;
}

void ClawFire(int slot) {
  const int clock = E(kFireClock, slot) = (E(kFireClock, slot) + 1) % 4096;
  if (Timer(slot) <= 840) return;
  if (clock % 256 == 1) MuzzleFlash(slot, 0);
  if (clock % 256 == 60) {
    const int aim = AimFrom(E(kX, slot), E(kY, slot));
    Volley v{kSoundVolley2};
    for (int d = -128; d <= 128; d += 64) {
      for (int delay = 0; delay <= 16; delay += 8) {
        v.Shot({.angle = aim + d,
                .x = E(kMuzzleX, slot),
                .y = E(kMuzzleY, slot),
                .speed = 40,
                .kind = kBulletBrakeThenSpeed,
                .delay = delay});
      }
    }
    v.End();
  }
}

void Claw(int slot) {
  if (E(kState, slot) == kEnemyPlaced) E(kState, slot) = kEnemyAlive;
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = E(kMirror, slot);
  const bool outer = E(PartField::kOuterPair, slot) == 1;
  if (Timer(slot) % 2 == 0) {
    E(kPivotDistance, slot) = std::min(E(kPivotDistance, slot) + 1, 192);
    E(kArmLength, slot) = std::min(E(kArmLength, slot) + 1, 192);
  }
  PlaceOnArm(slot, E(kMoveAngle, Parent(slot)), E(kArmLength, slot), side, 0,
             E(kPivotDistance, slot), 0, 512 * m);
  int& phase = E(PartField::kSwayPhase, slot);
  if (Timer(slot) > 300) phase = WrapAngle(phase + (outer ? 10 : 9) * side);
  const int sway = Sin(phase);
  E(kTurnRate, slot) = outer ? WrapAngle(sway) : WrapAngle(104 * side + sway);
  E(kMuzzleX, slot) = AheadX(E(kX, slot), E(kMoveAngle, slot), 24);
  E(kMuzzleY, slot) = AheadY(E(kY, slot), E(kMoveAngle, slot), 24);
  if (Timer(slot) < 600) Refill(slot);
  ClawFire(slot);
  Timer(slot) += 1;
}
}  // namespace

void InstallLastBossTailKinds() {
  RegisterKind(kKindLastBossSidePod, SidePod);
  RegisterKind(kKindLastBossPodGun, PodGun);
  RegisterKind(kKindLastBossTailRoot, TailRoot);
  RegisterKind(kKindLastBossClawArm, ClawArm);
  RegisterKind(kKindLastBossClaw, Claw);
}
