// Chains of segments: the tail behind the tail root (1061), the tails of the
// satellites (1065) and the tail of the final form (1067). Each segment hangs
// behind the one before it and bends toward it by a limited step; a dying
// chain bursts segment by segment from its root outward.
#include <algorithm>
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// The tail's links grow in, so it keeps their sizes.
// from the holder's centre to the point the link turns on
constexpr EnemyField kPivotDistance = kWork2;
// from that point to the link's centre
constexpr EnemyField kLinkLength = kWork3;

struct ChainRule {
  EnemyKind kind;
  int direction;         // of the search for the next segment's slot
  int frameBase;         // animFrame = frameBase - segments to the tip, at least 0
  int step;              // largest bend per frame
  int clamp;             // largest angle from the holder's heading; 0 for none
  int swayingSegment;    // segments to the tip of the first segment, which sways
  int swayDivisor;       // its turn is sin(sway phase) / swayDivisor
  int swaySpeed;         // sway phase per frame
  int waitPerSegment;    // the dying wait grows by this toward the tip
  bool takesHolderLook;  // scale and flash from the holder; else unbreakable
};

constexpr ChainRule kTail = {
    .kind = kKindLastBossTail,
    .direction = 1,
    .frameBase = 6,
    .step = 4,
    .clamp = 92,
    .swayingSegment = 0,
    .swayDivisor = 1,
    .swaySpeed = 0,
    .waitPerSegment = 12,
    .takesHolderLook = true,
};
constexpr ChainRule kSatelliteTail = {
    .kind = kKindLastBossSatelliteTail,
    .direction = -1,
    .frameBase = 5,
    .step = 16,
    .clamp = 0,
    .swayingSegment = 6,
    .swayDivisor = 2,
    .swaySpeed = 32,
    .waitPerSegment = 8,
    .takesHolderLook = false,
};
constexpr ChainRule kFormTail = {
    .kind = kKindLastBossFinalFormTail,
    .direction = 1,
    .frameBase = 5,
    .step = 24,
    .clamp = 128,
    .swayingSegment = 8,
    .swayDivisor = 1,
    .swaySpeed = 48,
    .waitPerSegment = 8,
    .takesHolderLook = true,
};

// The tail's links grow in on even frames up to lengths that shrink toward
// its tip: {pivot distance, link length} by animFrame.
void GrowTailLinks(int slot) {
  constexpr int kLimits[5][2] = {{192, 192}, {192, 112}, {112, 80}, {80, 48}, {48, 48}};
  const int frame = Enemies(kAnimFrame, slot);
  const int* limit = frame <= 4 ? kLimits[frame] : kLimits[0];
  if (Enemies(kPhaseTimer, slot) % 2 != 0) return;
  Enemies(kPivotDistance, slot) = std::min(Enemies(kPivotDistance, slot) + 1, limit[0]);
  Enemies(kLinkLength, slot) = std::min(Enemies(kLinkLength, slot) + 1, limit[1]);
}

void LinkLengths(const ChainRule& rule, int slot, int* pivotDistance, int* length) {
  if (rule.kind == kKindLastBossTail) {
    GrowTailLinks(slot);
    *pivotDistance = Enemies(kPivotDistance, slot);
    *length = Enemies(kLinkLength, slot);
    return;
  }
  *pivotDistance = *length = Enemies(kAnimFrame, slot) <= 3 ? 96 : 192;
}

void HangBehind(const ChainRule& rule, int slot) {
  const int holder = Enemies(kParent, slot);
  if (rule.takesHolderLook) {
    Enemies(kScale, slot) = Enemies(kScale, holder);
    Enemies(kHitFlash, slot) = Enemies(kHitFlash, holder);
  } else {
    Enemies(kHitFlash, slot) = 0;
    Refill(slot);
  }
  if (rule.swaySpeed != 0 && Enemies(PartField::kToTip, slot) == rule.swayingSegment) {
    Enemies(kTurnRate, slot) =
        WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / rule.swayDivisor);
    Enemies(PartField::kSwayPhase, slot) =
        WrapAngle(Enemies(PartField::kSwayPhase, slot) + rule.swaySpeed);
  }
  int pivotDistance = 0;
  int length = 0;
  LinkLengths(rule, slot, &pivotDistance, &length);
  const int heading = Enemies(kMoveAngle, holder);
  const int pivotX = Enemies(kX, holder) + pivotDistance * Cos(heading + 512);
  const int pivotY = Enemies(kY, holder) + pivotDistance * Sin(heading + 512);
  int a = AngleTo(pivotX, pivotY, Enemies(kX, slot), Enemies(kY, slot));
  const int d = AngleDiff(a, WrapAngle(heading + Enemies(kTurnRate, slot)));
  int bend = 0;
  if (rule.clamp != 0 && std::abs(d) > rule.clamp) {
    a = WrapAngle(heading + Sign(d) * rule.clamp);
  } else {
    bend = std::abs(d) < rule.step ? d : Sign(d) * rule.step;
  }
  Enemies(kMoveAngle, slot) = WrapAngle(a - bend);
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + 256);
  const int back = WrapAngle(Enemies(kMoveAngle, slot) + 512);
  Enemies(kX, slot) = pivotX + length * Cos(back);
  Enemies(kY, slot) = pivotY + length * Sin(back);
}

// Waits its turn (longer toward the tip), then bursts without the usual
// first explosion and sound, which the deathTimer of 1 skips.
void DieInTurn(const ChainRule& rule, int slot) {
  if (Enemies(kDeathTimer, slot) == 0) {
    Enemies(PartField::kDyingWait, slot) =
        (10 - Enemies(PartField::kToTip, slot)) * rule.waitPerSegment;
    Enemies(kDeathTimer, slot) = 1;
    return;
  }
  if (Enemies(PartField::kDyingWait, slot) > 0) {
    Enemies(PartField::kDyingWait, slot) -= 1;
    return;
  }
  EnemyDeathStep(slot, 6, 0, 0, 3);
}

void RunChainSegment(const ChainRule& rule, int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      if (Enemies(PartField::kToTip, slot) > 1) {
        Enemies(PartField::kToTip, AttachPart(rule.direction, 0, slot, rule.kind, 0)) -= 1;
      }
      if (rule.kind == kKindLastBossSatelliteTail && Enemies(PartField::kToTip, slot) == 1) {
        Enemies(PartField::kSwayPhase, slot) = NextRandom() % 1024;
      }
      Enemies(kState, slot) = kEnemyAlive;
      break;
    case kEnemyAlive: break;
    case kEnemyDying: DieInTurn(rule, slot); return;
    default: return;
  }
  if (FollowParentDown(slot)) return;
  Enemies(kAnimFrame, slot) = std::max(rule.frameBase - Enemies(PartField::kToTip, slot), 0);
  HangBehind(rule, slot);
  Enemies(kPhaseTimer, slot) += 1;
}

void Tail(int slot) { RunChainSegment(kTail, slot); }
void SatelliteTail(int slot) { RunChainSegment(kSatelliteTail, slot); }
void FormTail(int slot) { RunChainSegment(kFormTail, slot); }
}  // namespace

void InstallLastBossChainKinds() {
  RegisterKind(kKindLastBossTail, Tail);
  RegisterKind(kKindLastBossSatelliteTail, SatelliteTail);
  RegisterKind(kKindLastBossFinalFormTail, FormTail);
}
