// Bullets built from many slots: chains that follow a head, and wheels of
// spokes turning around a hub.
#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

namespace bullet {
namespace {
constexpr int kAdditive = 1;
constexpr int kCharging = 0x2fffd;
constexpr int kMemberScale = 98303;

int X(int slot) { return Bullets(kX, slot); }
int Y(int slot) { return Bullets(kY, slot); }

// Keeps the launch speed for later, then holds the member almost still while the chain is built.
void StartMember(int slot) {
  Bullets(ChainField::kLaunchSpeed, slot) = Bullets(kSpeed, slot);
  Bullets(ChainField::kStretched, slot) = 0;
  Bullets(kSpeed, slot) = 8;
  Bullets(kVx, slot) = 0;
  Bullets(kVy, slot) = 0;
}

// While the chain is being built each member adds the next one behind it;
// returns true in that frame. The kind-67 chain keeps each member's place
// in the chain (ChainField::kLinks), which its look and its wobble read.
bool BuildChain(int slot, BulletKind kind, bool keepPlace) {
  // Only phase 0 builds. A member with links n spawns one follower with links n-1, and that
  // follower builds its own follower on its build frame. So a head with links 5 leads 4 followers.
  // A refused spawn ends the chain there.
  if (Bullets(kPhase, slot) != 0) return false;
  if (Bullets(ChainField::kLinks, slot) > 1) {
    const int next = SpawnBullet({.angle = Bullets(kMoveAngle, slot),
                                  .x = X(slot),
                                  .y = Y(slot),
                                  .speed = 16,
                                  .kind = kind});
    if (next != kSpawnRefused) {
      Bullets(kPhase, next) = 0;
      Bullets(ChainField::kIsHead, next) = 0;
      Bullets(kParent, next) = slot;
      Bullets(ChainField::kLinks, next) = Bullets(ChainField::kLinks, slot) - 1;
      Bullets(ChainField::kLaunchSpeed, next) = Bullets(ChainField::kLaunchSpeed, slot);
    }
  }
  if (!keepPlace) Bullets(ChainField::kLinks, slot) = 0;
  // Moving to phase 1 means the member builds only once. Returning true skips all other logic in
  // that frame.
  Bullets(kPhase, slot) = 1;
  Bullets(kPhaseTimer, slot) = 1;
  return true;
}

// A follower stays gap speed units behind its parent: once it is twice that
// far from the parent it is pulled back to the anchor. Returns the angle
// from the anchor to the follower.
int Follow(int slot, int parent, int gap) {
  // Half a turn (512) from the parent's heading points behind it.
  const int behind = Bullets(kMoveAngle, parent) + 512;
  const int ax = X(parent) + gap * Cos(behind);
  const int ay = Y(parent) + gap * Sin(behind);
  const int a = AngleTo(X(slot), Y(slot), ax, ay);
  // Distances are compared in whole pixels in 64 bits. The reach is 2*(gap/8), so gap 160 gives 40
  // pixels and gap 112 gives 28.
  const int64_t dx = X(slot) / 1024 - X(parent) / 1024;
  const int64_t dy = Y(slot) / 1024 - Y(parent) / 1024;
  const int64_t reach = gap / 8 * 2;
  if (dx * dx + dy * dy > reach * reach) {
    // The follower snaps to gap along angle a from the anchor, and from then on counts as
    // stretched.
    Bullets(kX, slot) = ax + gap * Cos(a);
    Bullets(kY, slot) = ay + gap * Sin(a);
    Bullets(kBlend, slot) = 0;
    Bullets(ChainField::kStretched, slot) = 1;
  }
  return a;
}

bool OutsideBy(int slot, int pixels) {
  const int64_t x = X(slot);
  const int64_t y = Y(slot);
  // The bounds are widened in 64 bits, so multiplying by 1024 cannot overflow int.
  return x < (MapLeft - pixels) * 1024LL || x > (MapRight + pixels) * 1024LL ||
         y < (MapTop - pixels) * 1024LL || y > (MapBottom + pixels) * 1024LL;
}

bool IsHead(int slot) { return Bullets(ChainField::kIsHead, slot) == 1; }
// An invalid parent falls back to slot 0.
int Parent(int slot) { return ValidSlot(Bullets(kParent, slot)) ? Bullets(kParent, slot) : 0; }
}  // namespace

void RunChain(int slot) {
  if (FirstFrame(slot)) StartMember(slot);
  if (BuildChain(slot, kBulletChain, false)) return;
  Bullets(kBlend, slot) = kAdditive;
  // Members that have never snapped are drawn as charging on row 4. Stretched members use row 6
  // for the head and row 11 for a follower.
  if (Bullets(ChainField::kStretched, slot) == 0) {
    Bullets(kImageRow, slot) = 4;
    Bullets(kScale, slot) = kCharging;
  } else {
    Bullets(kScale, slot) = kMemberScale;
    Bullets(kImageRow, slot) = IsHead(slot) ? 6 : 11;
  }
  const int age = Age(slot);
  if (IsHead(slot)) {
    Bullets(ChainField::kStretched, slot) = 1;
    // The head turns toward the aim only between ages 33 and 255. It gains speed on even ages.
    if (age >= 33 && age <= 255) TurnToward(slot, Aim(slot), 6);
    if (age % 2 == 0) AddSpeed(slot, 1, 0, 128);
    if (OutsideBy(slot, 24)) {
      Vanish(slot);
      Bullets(kImageRow, slot) = 1;
      return;
    }
  } else {
    Bullets(kVx, slot) = 0;
    Bullets(kVy, slot) = 0;
    const int parent = Parent(slot);
    // Turning the angle from Follow by half a turn points the member back toward its anchor.
    Bullets(kMoveAngle, slot) = WrapAngle(Follow(slot, parent, 160) + 512);
    // The follower behind a lost member becomes a new head. It gets a random turn of up to 256
    // either way, speed 32 and a halved timer, so a broken chain leads on as a shorter chain.
    if (Bullets(kState, parent) != kBulletFlying) {  // the chain broke: lead on
      const int r = NextRandom();
      Bullets(kMoveAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + r % 512 - 256);
      Bullets(ChainField::kIsHead, slot) = 1;
      Bullets(kSpeed, slot) = 32;
      Bullets(kPhaseTimer, slot) /= 2;
    }
  }
  Recompute(slot);
  Bullets(kDrawAngle, slot) = Bullets(kMoveAngle, slot);
}

void RunSnake(int slot) {
  if (FirstFrame(slot)) {
    StartMember(slot);
    Bullets(kHealth, slot) = 64;
    Bullets(kMaxHealth, slot) = 64;
    // The period is 20 to 59. It is rolled again every head frame, so the wander test divides by a
    // changing number.
    Bullets(ChainField::kWanderPeriod, slot) = NextRandom() % 40 + 20;
  }
  if (BuildChain(slot, kBulletWanderingChain, true)) return;
  Bullets(kBlend, slot) = 0;
  Bullets(kImageRow, slot) = 12;
  const int age = Age(slot);
  if (IsHead(slot)) {
    Bullets(kAnimFrame, slot) = 1;
    // Now and then the head wanders to a point near the top instead.
    const bool wander = age / Bullets(ChainField::kWanderPeriod, slot) % 4 == 0;
    const int tx = wander ? 0 : PlayerX();
    const int ty = wander ? 128 * 1024 : PlayerY();
    Bullets(ChainField::kWanderPeriod, slot) = NextRandom() % 40 + 20;
    if (age >= 33 && age <= 255) TurnToward(slot, AngleTo(tx, ty, X(slot), Y(slot)), 8);
    if (age % 2 == 0) AddSpeed(slot, 1, 0, 24);
  } else {
    Bullets(kVx, slot) = 0;
    Bullets(kVy, slot) = 0;
    // Followers get their health back every frame, so only the head can be worn down.
    Bullets(kHealth, slot) = Bullets(kMaxHealth, slot);
    const int parent = Parent(slot);
    int angle = Follow(slot, parent, 112) + 512;
    // Only the member holding link count 7 wobbles: Sin of a phase that advances 32 per frame,
    // divided by 6.
    if (Bullets(ChainField::kLinks, slot) == 7) {
      angle += Sin(Bullets(ChainField::kWobblePhase, slot)) / 6;
      Bullets(ChainField::kWobblePhase, slot) += 32;
    }
    Bullets(kMoveAngle, slot) = WrapAngle(angle);
    // Link counts 0, 1 and 2 pick frames 5, 4 and 3; all others use frame 2.
    Bullets(kAnimFrame, slot) =
        Bullets(ChainField::kLinks, slot) < 3 ? 5 - Bullets(ChainField::kLinks, slot) : 2;
    // Unlike the plain chain, a snake follower whose parent has stopped flying vanishes, so the
    // snake is cut from that point back.
    if (Bullets(kState, parent) != kBulletFlying) {
      Vanish(slot);
      return;
    }
  }
  Recompute(slot);
  Bullets(kDrawAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + 256);
}

void RunHub(int slot) {
  using namespace WheelField;
  if (FirstFrame(slot)) {
    Bullets(kLaunchSpeed, slot) = Bullets(kSpeed, slot);
    Look(slot, 4, 0x20000, kAdditive);
    Bullets(kPhase, slot) = 1;
    Bullets(kHealth, slot) = 64;
    // 128 angles 8 apart. Skipping j % 32 from 0 to 8 leaves 23 of every 32, so up to 92 spokes in
    // four arcs. A refused spawn just leaves a gap.
    for (int j = 0; j < 128; ++j) {
      if (j % 32 <= 8) continue;  // four arcs of 23 spokes
      const int spoke = SpawnBullet(
          {.angle = j * 8, .x = X(slot), .y = Y(slot), .speed = 0, .kind = kBulletWheelSpoke});
      if (spoke == kSpawnRefused) continue;
      Bullets(kPhase, spoke) = 0;
      Bullets(kSpokeAngle, spoke) = j * 8;
      Bullets(kParent, spoke) = slot;
    }
  }
  StepAnimation(BulletPool, slot, 3);
  // The hub's picture cycles through 1 to 3. The hub vanishes once its age passes 1280, and its
  // spokes then fall.
  if (Bullets(kAnimFrame, slot) > 3) Bullets(kAnimFrame, slot) = 1;
  if (Age(slot) > 1280) Vanish(slot);
}

void RunSpoke(int slot) {
  using namespace WheelField;
  if (FirstFrame(slot)) {
    Bullets(kHealth, slot) = 128;
    Bullets(kVx, slot) = 0;
    Bullets(kVy, slot) = 0;
    Bullets(kSpokeRadius, slot) = 0;
    Bullets(kSpokeWobble, slot) = 0;
    Bullets(kImageRow, slot) = 11;
    Bullets(kPhase, slot) = 1;
    Bullets(kBlend, slot) = kAdditive;
  }
  const int hub = Parent(slot);
  // A spoke drops out of orbit once its hub stops flying. Phase 2 is final and only adds 32 of
  // downward speed each frame.
  if (Bullets(kPhase, slot) == 1 && Bullets(kState, hub) != kBulletFlying)
    Bullets(kPhase, slot) = 2;
  if (Bullets(kPhase, slot) == 2) {
    Bullets(kVy, slot) += 32;  // the wheel broke: the spoke falls
    return;
  }
  if (Bullets(kPhase, slot) != 1) return;
  Bullets(kDrawAngle, slot) = WrapAngle(Bullets(kSpokeAngle, slot) + 256);
  Bullets(kPhaseTimer, slot) += 1;
  // The spoke turns 2 per frame around the hub and is drawn a quarter turn off its spoke angle.
  Bullets(kSpokeAngle, slot) = WrapAngle(Bullets(kSpokeAngle, slot) + 2);
  Bullets(kSpokeRadius, slot) =
      (Sin(Bullets(kSpokeWobble, slot)) + 3 * Bullets(kSpokeGrowth, slot)) * 2;
  Bullets(kSpokeWobble, slot) += 6;
  if (Bullets(kSpokeGrowth, slot) < 256) Bullets(kSpokeGrowth, slot) += 1;
  Bullets(kX, slot) = X(hub) + Bullets(kSpokeRadius, slot) * Cos(Bullets(kSpokeAngle, slot));
  Bullets(kY, slot) = Y(hub) + Bullets(kSpokeRadius, slot) * Sin(Bullets(kSpokeAngle, slot));
}

}  // namespace bullet
