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
void SetupChains(PlayerView players, int ship) {
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < kChainLinks; ++k) {
      const int slot = ship + 1 + kChainLinks * c + k;
      CommonDefaults(players, slot, 1);
      players(kState, slot) = 2;
      players(kKind, slot) = kChainLink;
      players(kImageRow, slot) = k == kChainLinks - 1 ? 5 : (k + 1 < 4 ? k + 1 : 4);
      players(kHalfWidth, slot) = 12;
      players(kHalfHeight, slot) = 12;
      players(kDamage, slot) = 3;
      players(kScoreValue, slot) = 0;
      players(kSide, slot) = c;
      players(kIndex, slot) = k;
      players(kSpeed, slot) = 0;
      players(kParent, slot) = k == 0 ? ship : slot - 1;
      players(kSpread, slot) = k == 0 ? 320 : 32 - 2 * k;
    }
  }
}

// Each link restarts its swing hanging straight up, its animation at its
// place in the chain.
void StraightenChains(PlayerView players, int ship) {
  for (int link = 0; link < 2 * kChainLinks; ++link) {
    const int slot = ship + 1 + link;
    RestartAnimation(players, slot, (link % kChainLinks) % 4, 0);
    players(kMoveAngle, slot) = 768;
    players(kDrawAngle, slot) = 0;
  }
}

// While the special timer runs, enemies hold their fire and their bullets
// crawl.
void SlowDown(PlayerView, int, bool pressed) {
  if (!pressed || !HasNotes(1) || CurrentGame.specialTimer != 0) return;
  SpendNotes(1);
  CurrentGame.specialTimer = kSlowFrames;
  UsedSpecial = 1;
}

// The angle a link swings toward: its spread from its parent's heading, to
// its chain's side, or the way the ship moved this frame.
int TargetAngle(PlayerView players, int slot, int side) {
  const int parentAngle = players(kMoveAngle, players(kParent, slot));
  const int target = WrapAngle(players(kSpread, slot) * side + parentAngle);
  const int trail = players(kTrailAngle, ActivePlayer);
  return trail != kNoTrail ? trail : target;
}

// The point a link swings around, ahead of its parent along the parent's
// heading; the first link's lies further out and turned to its side.
void PlacePivot(PlayerView players, int slot, int side) {
  const int parent = players(kParent, slot);
  const bool first = players(kIndex, slot) == 0;
  const int turn = first ? -80 : 0;
  const int reach = first ? 160 : 48;
  const int b = WrapAngle(players(kMoveAngle, parent) - turn * side);
  players(kAnchorX, slot) = players(kX, parent) + CosTable[b] * reach;
  players(kAnchorY, slot) = players(kY, parent) + SinTable[b] * reach;
}

// The link turns around its pivot toward the target by at most 32 angle
// units, jittering by up to 3 once it is that close, and hangs 6 pixels
// from it.
void Swing(PlayerView players, int slot, int target) {
  const int ax = players(kAnchorX, slot);
  const int ay = players(kAnchorY, slot);
  const int cur = AngleTo(players(kX, slot), players(kY, slot), ax, ay);
  const int d = AngleDiff(target, cur);
  int step = Sign(d) * 32;
  if (std::abs(step) > std::abs(d)) step = d + (NextRandom() % 7) - 3;
  const int angle = WrapAngle(cur + step);
  players(kMoveAngle, slot) = angle;
  players(kDrawAngle, slot) = WrapAngle(angle - 256);
  players(kX, slot) = ax + CosTable[angle] * 48;
  players(kY, slot) = ay + SinTable[angle] * 48;
}

void ChainLink(PlayerView players, int slot) {
  StepAnimation(players.pool(), slot, 4);
  if (players(kAnimFrame, slot) > 3) players(kAnimFrame, slot) = 0;
  players(kScoreValue, slot) = 4 * CurrentGame.power + 4;
  const int side = 2 * players(kSide, slot) - 1;  // -1 for the first chain, +1 for the second
  const int target = TargetAngle(players, slot, side);
  players(kTargetAngle, slot) = target;
  PlacePivot(players, slot, side);
  Swing(players, slot, target);
  // Every other link hits, on every other frame, and glows when it does.
  players(kBlend, slot) = 0;
  if (players(kIndex, slot) % 2 == 1 && RunFrameCounter % 2 == 1) {
    if (HitEnemies(players, slot) == 1) players(kBlend, slot) = 1;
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
