// Bullets built from many slots: chains that follow a head, and wheels of
// spokes turning around a hub.
#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/stage_map.h"

namespace bullet {
namespace {
constexpr int kAdditive = 1;
constexpr int kCharging = 0x2fffd;
constexpr int kMemberScale = 98303;

int X(int slot) { return F(kX, slot); }
int Y(int slot) { return F(kY, slot); }

void StartMember(int slot) {
  F(ChainField::kLaunchSpeed, slot) = F(kSpeed, slot);
  F(ChainField::kStretched, slot) = 0;
  F(kSpeed, slot) = 8;
  F(kVx, slot) = 0;
  F(kVy, slot) = 0;
}

// While the chain is being built each member adds the next one behind it;
// returns true in that frame. The kind-67 chain keeps each member's place
// in the chain (ChainField::kLinks), which its look and its wobble read.
bool BuildChain(int slot, BulletKind kind, bool keepPlace) {
  if (F(kPhase, slot) != 0) return false;
  if (F(ChainField::kLinks, slot) > 1) {
    const int next = SpawnBullet(
        {.angle = F(kMoveAngle, slot), .x = X(slot), .y = Y(slot), .speed = 16, .kind = kind});
    if (next != kSpawnRefused) {
      F(kPhase, next) = 0;
      F(ChainField::kIsHead, next) = 0;
      F(kParent, next) = slot;
      F(ChainField::kLinks, next) = F(ChainField::kLinks, slot) - 1;
      F(ChainField::kLaunchSpeed, next) = F(ChainField::kLaunchSpeed, slot);
    }
  }
  if (!keepPlace) F(ChainField::kLinks, slot) = 0;
  F(kPhase, slot) = 1;
  F(kPhaseTimer, slot) = 1;
  return true;
}

// A follower stays gap speed units behind its parent: once it is twice that
// far from the parent it is pulled back to the anchor. Returns the angle
// from the anchor to the follower.
int Follow(int slot, int parent, int gap) {
  const int behind = F(kMoveAngle, parent) + 512;
  const int ax = X(parent) + gap * Cos(behind);
  const int ay = Y(parent) + gap * Sin(behind);
  const int a = AngleTo(X(slot), Y(slot), ax, ay);
  const int64_t dx = X(slot) / 1024 - X(parent) / 1024;
  const int64_t dy = Y(slot) / 1024 - Y(parent) / 1024;
  const int64_t reach = gap / 8 * 2;
  if (dx * dx + dy * dy > reach * reach) {
    F(kX, slot) = ax + gap * Cos(a);
    F(kY, slot) = ay + gap * Sin(a);
    F(kBlend, slot) = 0;
    F(ChainField::kStretched, slot) = 1;
  }
  return a;
}

bool OutsideBy(int slot, int pixels) {
  const int64_t x = X(slot);
  const int64_t y = Y(slot);
  return x < (MapLeft - pixels) * 1024LL || x > (MapRight + pixels) * 1024LL ||
         y < (MapTop - pixels) * 1024LL || y > (MapBottom + pixels) * 1024LL;
}

bool IsHead(int slot) { return F(ChainField::kIsHead, slot) == 1; }
int Parent(int slot) { return ValidSlot(F(kParent, slot)) ? F(kParent, slot) : 0; }
}  // namespace

void RunChain(int slot) {
  if (FirstFrame(slot)) StartMember(slot);
  if (BuildChain(slot, kBulletChain, false)) return;
  F(kBlend, slot) = kAdditive;
  if (F(ChainField::kStretched, slot) == 0) {
    F(kImageRow, slot) = 4;
    F(kScale, slot) = kCharging;
  } else {
    F(kScale, slot) = kMemberScale;
    F(kImageRow, slot) = IsHead(slot) ? 6 : 11;
  }
  const int age = Age(slot);
  if (IsHead(slot)) {
    F(ChainField::kStretched, slot) = 1;
    if (age >= 33 && age <= 255) TurnToward(slot, Aim(slot), 6);
    if (age % 2 == 0) AddSpeed(slot, 1, 0, 128);
    if (OutsideBy(slot, 24)) {
      Vanish(slot);
      F(kImageRow, slot) = 1;
      return;
    }
  } else {
    F(kVx, slot) = 0;
    F(kVy, slot) = 0;
    const int parent = Parent(slot);
    F(kMoveAngle, slot) = WrapAngle(Follow(slot, parent, 160) + 512);
    if (F(kState, parent) != kBulletFlying) {  // the chain broke: lead on
      const int r = NextRandom();
      F(kMoveAngle, slot) = WrapAngle(F(kMoveAngle, slot) + r % 512 - 256);
      F(ChainField::kIsHead, slot) = 1;
      F(kSpeed, slot) = 32;
      F(kPhaseTimer, slot) /= 2;
    }
  }
  Recompute(slot);
  F(kDrawAngle, slot) = F(kMoveAngle, slot);
}

void RunSnake(int slot) {
  if (FirstFrame(slot)) {
    StartMember(slot);
    F(kHealth, slot) = 64;
    F(kMaxHealth, slot) = 64;
    F(ChainField::kWanderPeriod, slot) = NextRandom() % 40 + 20;
  }
  if (BuildChain(slot, kBulletWanderingChain, true)) return;
  F(kBlend, slot) = 0;
  F(kImageRow, slot) = 12;
  const int age = Age(slot);
  if (IsHead(slot)) {
    F(kAnimFrame, slot) = 1;
    // Now and then the head wanders to a point near the top instead.
    const bool wander = age / F(ChainField::kWanderPeriod, slot) % 4 == 0;
    const int tx = wander ? 0 : PlayerX();
    const int ty = wander ? 128 * 1024 : PlayerY();
    F(ChainField::kWanderPeriod, slot) = NextRandom() % 40 + 20;
    if (age >= 33 && age <= 255) TurnToward(slot, AngleTo(tx, ty, X(slot), Y(slot)), 8);
    if (age % 2 == 0) AddSpeed(slot, 1, 0, 24);
  } else {
    F(kVx, slot) = 0;
    F(kVy, slot) = 0;
    F(kHealth, slot) = F(kMaxHealth, slot);
    const int parent = Parent(slot);
    int angle = Follow(slot, parent, 112) + 512;
    if (F(ChainField::kLinks, slot) == 7) {
      angle += Sin(F(ChainField::kWobblePhase, slot)) / 6;
      F(ChainField::kWobblePhase, slot) += 32;
    }
    F(kMoveAngle, slot) = WrapAngle(angle);
    F(kAnimFrame, slot) = F(ChainField::kLinks, slot) < 3 ? 5 - F(ChainField::kLinks, slot) : 2;
    if (F(kState, parent) != kBulletFlying) {
      Vanish(slot);
      return;
    }
  }
  Recompute(slot);
  F(kDrawAngle, slot) = WrapAngle(F(kMoveAngle, slot) + 256);
}

void RunHub(int slot) {
  using namespace WheelField;
  if (FirstFrame(slot)) {
    F(kLaunchSpeed, slot) = F(kSpeed, slot);
    Look(slot, 4, 0x20000, kAdditive);
    F(kPhase, slot) = 1;
    F(kHealth, slot) = 64;
    for (int j = 0; j < 128; ++j) {
      if (j % 32 <= 8) continue;  // four arcs of 23 spokes
      const int spoke = SpawnBullet(
          {.angle = j * 8, .x = X(slot), .y = Y(slot), .speed = 0, .kind = kBulletWheelSpoke});
      if (spoke == kSpawnRefused) continue;
      F(kPhase, spoke) = 0;
      F(kSpokeAngle, spoke) = j * 8;
      F(kParent, spoke) = slot;
    }
  }
  StepAnimation(BulletPool, slot, 3);
  if (F(kAnimFrame, slot) > 3) F(kAnimFrame, slot) = 1;
  if (Age(slot) > 1280) Vanish(slot);
}

void RunSpoke(int slot) {
  using namespace WheelField;
  if (FirstFrame(slot)) {
    F(kHealth, slot) = 128;
    F(kVx, slot) = 0;
    F(kVy, slot) = 0;
    F(kSpokeRadius, slot) = 0;
    F(kSpokeWobble, slot) = 0;
    F(kImageRow, slot) = 11;
    F(kPhase, slot) = 1;
    F(kBlend, slot) = kAdditive;
  }
  const int hub = Parent(slot);
  if (F(kPhase, slot) == 1 && F(kState, hub) != kBulletFlying) F(kPhase, slot) = 2;
  if (F(kPhase, slot) == 2) {
    F(kVy, slot) += 32;  // the wheel broke: the spoke falls
    return;
  }
  if (F(kPhase, slot) != 1) return;
  F(kDrawAngle, slot) = WrapAngle(F(kSpokeAngle, slot) + 256);
  F(kPhaseTimer, slot) += 1;
  F(kSpokeAngle, slot) = WrapAngle(F(kSpokeAngle, slot) + 2);
  F(kSpokeRadius, slot) = (Sin(F(kSpokeWobble, slot)) + 3 * F(kSpokeGrowth, slot)) * 2;
  F(kSpokeWobble, slot) += 6;
  if (F(kSpokeGrowth, slot) < 256) F(kSpokeGrowth, slot) += 1;
  F(kX, slot) = X(hub) + F(kSpokeRadius, slot) * Cos(F(kSpokeAngle, slot));
  F(kY, slot) = Y(hub) + F(kSpokeRadius, slot) * Sin(F(kSpokeAngle, slot));
}

}  // namespace bullet
