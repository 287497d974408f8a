// Type 1: two chains of links swinging from the ship; its special slows
// the enemies down.
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/partners.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kSlowFrames = 6;  // renewed while held, one note each time

// Chain c's link k: slot ship + 1 + 16c + k, hanging from the previous link
// (the first from the ship).
void SetupChains(ObjectPool& players, int ship) {
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < kChainLinks; ++k) {
      const int slot = ship + 1 + kChainLinks * c + k;
      CommonDefaults(players, slot, 1);
      P(players, kState, slot) = 2;
      P(players, kKind, slot) = kChainLink;
      P(players, kImageRow, slot) = k == kChainLinks - 1 ? 5 : (k + 1 < 4 ? k + 1 : 4);
      P(players, kHalfWidth, slot) = 12;
      P(players, kHalfHeight, slot) = 12;
      P(players, kDamage, slot) = 3;
      P(players, kScoreValue, slot) = 0;
      P(players, kSide, slot) = c;
      P(players, kIndex, slot) = k;
      P(players, kSpeed, slot) = 0;
      P(players, kParent, slot) = k == 0 ? ship : slot - 1;
      P(players, kSpread, slot) = k == 0 ? 320 : 32 - 2 * k;
    }
  }
}

// Each link restarts its swing hanging straight up, its animation at its
// place in the chain.
void StraightenChains(ObjectPool& players, int ship) {
  for (int link = 0; link < 2 * kChainLinks; ++link) {
    const int slot = ship + 1 + link;
    RestartAnimation(players, slot, (link % kChainLinks) % 4, 0);
    P(players, kMoveAngle, slot) = 768;
    P(players, kDrawAngle, slot) = 0;
  }
}

// While the special timer runs, enemies hold their fire and their bullets
// crawl.
void SlowDown(ObjectPool&, int, bool pressed) {
  if (!pressed || !HasNotes(1) || CurrentGame.specialTimer != 0) return;
  SpendNotes(1);
  CurrentGame.specialTimer = kSlowFrames;
  UsedSpecial = 1;
}

// The angle a link swings toward: its spread from its parent's heading, to
// its chain's side, or the way the ship moved this frame.
int TargetAngle(ObjectPool& players, int slot, int side) {
  const int parentAngle = P(players, kMoveAngle, P(players, kParent, slot));
  const int target = WrapAngle(P(players, kSpread, slot) * side + parentAngle);
  const int trail = P(players, kTrailAngle, ActivePlayer);
  return trail != kNoTrail ? trail : target;
}

// The point a link swings around, ahead of its parent along the parent's
// heading; the first link's lies further out and turned to its side.
void PlacePivot(ObjectPool& players, int slot, int side) {
  const int parent = P(players, kParent, slot);
  const bool first = P(players, kIndex, slot) == 0;
  const int turn = first ? -80 : 0;
  const int reach = first ? 160 : 48;
  const int b = WrapAngle(P(players, kMoveAngle, parent) - turn * side);
  P(players, kAnchorX, slot) = P(players, kX, parent) + CosTable[b] * reach;
  P(players, kAnchorY, slot) = P(players, kY, parent) + SinTable[b] * reach;
}

// The link turns around its pivot toward the target by at most 32 angle
// units, jittering by up to 3 once it is that close, and hangs 6 pixels
// from it.
void Swing(ObjectPool& players, int slot, int target) {
  const int ax = P(players, kAnchorX, slot);
  const int ay = P(players, kAnchorY, slot);
  const int cur = AngleTo(P(players, kX, slot), P(players, kY, slot), ax, ay);
  const int d = AngleDiff(target, cur);
  int step = Sign(d) * 32;
  if (std::abs(step) > std::abs(d)) step = d + (NextRandom() % 7) - 3;
  const int angle = WrapAngle(cur + step);
  P(players, kMoveAngle, slot) = angle;
  P(players, kDrawAngle, slot) = WrapAngle(angle - 256);
  P(players, kX, slot) = ax + CosTable[angle] * 48;
  P(players, kY, slot) = ay + SinTable[angle] * 48;
}

void ChainLink(ObjectPool& players, int slot) {
  StepAnimation(players, slot, 4);
  if (P(players, kAnimFrame, slot) > 3) P(players, kAnimFrame, slot) = 0;
  P(players, kScoreValue, slot) = 4 * CurrentGame.power + 4;
  const int side = 2 * P(players, kSide, slot) - 1;  // -1 for the first chain, +1 for the second
  const int target = TargetAngle(players, slot, side);
  P(players, kTargetAngle, slot) = target;
  PlacePivot(players, slot, side);
  Swing(players, slot, target);
  // Every other link hits, on every other frame, and glows when it does.
  P(players, kBlend, slot) = 0;
  if (P(players, kIndex, slot) % 2 == 1 && RunFrameCounter % 2 == 1) {
    if (HitEnemies(players, slot, players, 1) == 1) P(players, kBlend, slot) = 1;
  }
}

constexpr KindBehaviour kKinds[] = {{.kind = kChainLink, .update = ChainLink}};

}  // namespace

constinit const CharacterPartners kChainPartners = {
    .setup = SetupChains,
    .special = SlowDown,
    .kinds = kKinds,
    .placeAtStageStart = StraightenChains};

}  // namespace partner
