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

using namespace EnemyField;

namespace {
// The tail's links grow in, so it keeps their sizes.
enum TailField : int {
  kPivotDistance = kWork2,  // from the holder's centre to the point the link turns on
  kLinkLength = kWork3,     // from that point to the link's centre
};

struct ChainRule {
  EnemyKind kind;
  int direction;      // of the search for the next segment's slot
  int frameBase;      // animFrame = frameBase - segments to the tip, at least 0
  int step;           // largest bend per frame
  int clamp;          // largest angle from the holder's heading; 0 for none
  int swayingSegment; // segments to the tip of the first segment, which sways
  int swayDivisor;    // its turn is sin(sway phase) / swayDivisor
  int swaySpeed;      // sway phase per frame
  int waitPerSegment; // the dying wait grows by this toward the tip
  bool takesHolderLook;  // scale and flash from the holder; else unbreakable
};

constexpr ChainRule kTail = {
    .kind = kKindLastBossTail, .direction = 1, .frameBase = 6, .step = 4, .clamp = 92, .swayingSegment = 0,
    .swayDivisor = 1, .swaySpeed = 0, .waitPerSegment = 12, .takesHolderLook = true,
};
constexpr ChainRule kSatelliteTail = {
    .kind = kKindLastBossSatelliteTail, .direction = -1, .frameBase = 5, .step = 16, .clamp = 0, .swayingSegment = 6,
    .swayDivisor = 2, .swaySpeed = 32, .waitPerSegment = 8, .takesHolderLook = false,
};
constexpr ChainRule kFormTail = {
    .kind = kKindLastBossFinalFormTail, .direction = 1, .frameBase = 5, .step = 24, .clamp = 128, .swayingSegment = 8,
    .swayDivisor = 1, .swaySpeed = 48, .waitPerSegment = 8, .takesHolderLook = true,
};

// The tail's links grow in on even frames up to lengths that shrink toward
// its tip: {pivot distance, link length} by animFrame.
void GrowTailLinks(int slot) {
  constexpr int kLimits[5][2] = {{192, 192}, {192, 112}, {112, 80}, {80, 48}, {48, 48}};
  const int frame = E(kAnimFrame, slot);
  const int* limit = frame <= 4 ? kLimits[frame] : kLimits[0];
  if (E(kPhaseTimer, slot) % 2 != 0) return;
  E(kPivotDistance, slot) = std::min(E(kPivotDistance, slot) + 1, limit[0]);
  E(kLinkLength, slot) = std::min(E(kLinkLength, slot) + 1, limit[1]);
}

void LinkLengths(const ChainRule& rule, int slot, int* pivotDistance, int* length) {
  if (rule.kind == kKindLastBossTail) {
    GrowTailLinks(slot);
    *pivotDistance = E(kPivotDistance, slot);
    *length = E(kLinkLength, slot);
    return;
  }
  *pivotDistance = *length = E(kAnimFrame, slot) <= 3 ? 96 : 192;
}

void HangBehind(const ChainRule& rule, int slot) {
  const int holder = E(kParent, slot);
  if (rule.takesHolderLook) {
    E(kScale, slot) = E(kScale, holder);
    E(kHitFlash, slot) = E(kHitFlash, holder);
  } else {
    E(kHitFlash, slot) = 0;
    Refill(slot);
  }
  if (rule.swaySpeed != 0 && E(PartField::kToTip, slot) == rule.swayingSegment) {
    E(kTurnRate, slot) = WrapAngle(Sin(E(PartField::kSwayPhase, slot)) / rule.swayDivisor);
    E(PartField::kSwayPhase, slot) = WrapAngle(E(PartField::kSwayPhase, slot) + rule.swaySpeed);
  }
  int pivotDistance = 0;
  int length = 0;
  LinkLengths(rule, slot, &pivotDistance, &length);
  const int heading = E(kMoveAngle, holder);
  const int pivotX = E(kX, holder) + pivotDistance * Cos(heading + 512);
  const int pivotY = E(kY, holder) + pivotDistance * Sin(heading + 512);
  int a = AngleTo(pivotX, pivotY, E(kX, slot), E(kY, slot));
  const int d = AngleDiff(a, WrapAngle(heading + E(kTurnRate, slot)));
  int bend = 0;
  if (rule.clamp != 0 && std::abs(d) > rule.clamp) {
    a = WrapAngle(heading + Sign(d) * rule.clamp);
  } else {
    bend = std::abs(d) < rule.step ? d : Sign(d) * rule.step;
  }
  E(kMoveAngle, slot) = WrapAngle(a - bend);
  E(kDrawAngle, slot) = WrapAngle(E(kMoveAngle, slot) + 256);
  const int back = WrapAngle(E(kMoveAngle, slot) + 512);
  E(kX, slot) = pivotX + length * Cos(back);
  E(kY, slot) = pivotY + length * Sin(back);
}

// Waits its turn (longer toward the tip), then bursts without the usual
// first explosion and sound, which the deathTimer of 1 skips.
void DieInTurn(const ChainRule& rule, int slot) {
  if (E(kDeathTimer, slot) == 0) {
    E(PartField::kDyingWait, slot) = (10 - E(PartField::kToTip, slot)) * rule.waitPerSegment;
    E(kDeathTimer, slot) = 1;
    return;
  }
  if (E(PartField::kDyingWait, slot) > 0) {
    E(PartField::kDyingWait, slot) -= 1;
    return;
  }
  EnemyDeathStep(slot, 6, 0, 0, 3);
}

void RunChainSegment(const ChainRule& rule, int slot) {
  switch (E(kState, slot)) {
    case kEnemyPlaced:
      if (E(PartField::kToTip, slot) > 1) {
        E(PartField::kToTip, AttachPart(rule.direction, 0, slot, rule.kind, 0)) -= 1;
      }
      if (rule.kind == kKindLastBossSatelliteTail && E(PartField::kToTip, slot) == 1) {
        E(PartField::kSwayPhase, slot) = NextRandom() % 1024;
      }
      E(kState, slot) = kEnemyAlive;
      break;
    case kEnemyAlive:
      break;
    case kEnemyDying:
      DieInTurn(rule, slot);
      return;
    default:
      return;
  }
  if (FollowParentDown(slot)) return;
  E(kAnimFrame, slot) = std::max(rule.frameBase - E(PartField::kToTip, slot), 0);
  HangBehind(rule, slot);
  E(kPhaseTimer, slot) += 1;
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
