// The stage 5 boss: a core behind two wings. The inner wing must fall
// before the outer one can be hurt, and the outer one before the core; a
// wing that is not shot down destroys itself after its attack.
#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// The core starts at contact class 1, which CoreWaits raises to 10 once the outer wing is down.
const BossSpec kSpec = {.health = 10000, .score = 500000, .drops = {1, 8, 16}, .halfWidth = 96,
                        .halfHeight = 96, .contactClass = 1, .startYPixels = -256, .scale = 0x3fff,
                        .moveAngle = 256};

// These part indexes go to AttachPart and PartDownOrGone. The inner wing is attached as part 0 of
// the outer wing, not of the core.
constexpr int kOuterWingPart = 2;
constexpr int kInnerWingPart = 0;
constexpr int kAttackFrames = 1920;  // the core's attack and each wing's

// A point `pixels` away from (x, y) along angle a.
int AwayX(int x, int a, int pixels) { return x + Cos(a) * pixels * 8; }
int AwayY(int y, int a, int pixels) { return y + Sin(a) * pixels * 8; }

// ---------------------------------------------------------------------------
// The core.

void CoreAttack(int slot) {
  // The phase timer counts every frame. The fire clock moves only when fire is not held and wraps
  // at 4096.
  Enemies(kPhaseTimer, slot) += 1;
  const bool held = FireHeld();
  if (!held) Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 4096;
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  Enemies(kMuzzleX, slot) = x;
  Enemies(kMuzzleY, slot) = y;
  // Volleys come at 0, 48 and 96 of each 384, three a cycle, and only after the first 128 frames
  // of the attack.
  if (clock % 48 == 0 && clock % 384 < 128 && Enemies(kPhaseTimer, slot) > 128 && !held) {
    // Two chains from 96 pixels either side; they start away from the
    // player and turn back.
    Volley v{kSoundLaser};
    for (int a = 0; a <= 512; a += 512) {
      // a = 0 and 512 place the chains at kMoveAngle-256 and +256, square to it. 768 is 96 pixels
      // at the 8-per-pixel factor AwayX uses.
      const int along = WrapAngle(a + Enemies(kMoveAngle, slot) - 256);
      const int px = x + Cos(along) * 768;
      const int py = y + Sin(along) * 768;
      // Aim+512 is the direction opposite the player.
      const int chain = v.Shot(
          {.angle = AimFrom(px, py) + 512, .x = px, .y = py, .speed = 64, .kind = kBulletChain});
      // A chain head is set only on a shot that was made.
      if (v.lastMade) MakeChainHead(chain, 8);
    }
    v.End();
  }
  // The rotor fires at 250 of each 256, and only after 640 frames.
  if (clock % 256 == 250 && Enemies(kPhaseTimer, slot) > 640 && !held) {
    ShotWithSound(kSoundLaser,
                  {.angle = AimFrom(x, y), .x = x, .y = y, .speed = 32, .kind = kBulletAimedRotor});
  }
  // Past kAttackFrames, the next frame whose clock is a multiple of 16 moves the core to phase 4,
  // the default branch of Boss5, with the timer reset.
  if (clock % 16 == 0 && Enemies(kPhaseTimer, slot) > kAttackFrames) {
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) = 4;
  }
}

// The core waits behind its wings; a wing already gone for good counts as
// fallen, so the fight can always go on.
void CoreWaits(int slot) {
  // Checking for contact class 1 makes this run once. Phase 3 then starts CoreAttack from a zeroed
  // timer.
  if (PartDownOrGone(slot, kOuterWingPart, kKindBoss5OuterWing) &&
      Enemies(kContactClass, slot) == 1) {
    Enemies(kContactClass, slot) = 10;
    BossFlag = 0;
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) = 3;
  }
}

void Boss5(int slot) {
  switch (Enemies(kState, slot)) {
    // Arrival attaches the two body halves (side -1, parts 0 and 1) and the outer wing (side 1,
    // part 2). The break lets the same frame run the phase step.
    case kEnemyPlaced:
      BossArrive(slot, kSpec);
      AttachPart(-1, 0, slot, kKindBoss5BodyHalf, 0);
      AttachPart(-1, 1, slot, kKindBoss5BodyHalf, 0);
      AttachPart(1, kOuterWingPart, slot, kKindBoss5OuterWing, 0);
      break;
    case kEnemyAlive:
      break;
    case kEnemyDying:
      BossFallStep(slot, false);
      return;
    default:
      return;
  }
  BossPauseTick(slot);
  switch (Enemies(kPhase, slot)) {
    case 0: BossWarningStep(slot); break;
    case 1: BossArrivalStep(slot, false); break;
    case 2: CoreWaits(slot); break;
    case 3: CoreAttack(slot); break;
    default:
      // When BossLastPhaseStep returns true, the hover is skipped.
      if (BossLastPhaseStep(slot, false)) return;
      break;
  }
  BossHover(slot);
}

// ---------------------------------------------------------------------------
// The wings.

// Shared by both wings: the death, and following the one they hang on.
// Returns true while the wing is alive this frame.
bool WingAlive(int slot, bool holderDown) {
  // A holder going down only marks the wing dying, so its death step begins on the next frame.
  if (Enemies(kState, slot) == kEnemyDying) {
    EnemyDeathStep(slot, 60, 0, 0, 3);
    return false;
  }
  if (holderDown) {
    Enemies(kState, slot) = kEnemyDying;
    return false;
  }
  return true;
}

void WingTimeUp(int slot) {
  // The wing self-destructs past kAttackFrames, which counts from the start of its attack phase
  // because the timer is zeroed then.
  if (Enemies(kPhaseTimer, slot) > kAttackFrames) SelfDestruct(slot);
}

// The aimed rotor both wings throw from 64 pixels above themselves.
void RotorAbove(int slot) {
  // kMoveAngle is aimed at the player every frame by both wings, so the rotor goes toward the
  // player.
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot) - Px(64);
  ShotWithSound(
      kSoundLaser,
      {.angle = Enemies(kMoveAngle, slot), .x = x, .y = y, .speed = 32, .kind = kBulletAimedRotor});
}

void OuterWingFire(int slot) {
  // Refills health during the first 120 frames of the attack phase.
  if (Enemies(kPhaseTimer, slot) < 120) Refill(slot);
  const bool held = FireHeld();
  if (!held) Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 8192;
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  Enemies(kMuzzleX, slot) = x;
  Enemies(kMuzzleY, slot) = y;
  // Nothing fires in the first 128 frames or while fire is held, though the clock is updated
  // first.
  if (Enemies(kPhaseTimer, slot) <= 128 || held) return;
  if (clock % 448 == 129) MuzzleFlash(slot, 2);
  if (clock % 448 == 192) {
    // Two turrets square to the aim; opposite parities turn them opposite ways.
    Volley v{kSoundLaser};
    for (int k = 0; k < 2; ++k) {
      // k = 0 and 1 put the turrets 96 pixels to either side, square to the aim. Speeds 32 and 33
      // give them opposite parities.
      const int a = Enemies(kMoveAngle, slot) - 256 + 512 * k;
      v.Shot({.angle = Enemies(kMoveAngle, slot),
              .x = AwayX(x, a, 96),
              .y = AwayY(y, a, 96),
              .speed = 32 + k,
              .kind = kBulletPentagonTurret});
    }
    v.End();
  }
  if (clock % 384 == 0) RotorAbove(slot);
}

void OuterWing(int slot) {
  const int boss = Enemies(kParent, slot);
  if (Enemies(kState, slot) == kEnemyPlaced) {
    // The inner wing hangs on this wing, so its parent is the outer wing.
    AttachPart(1, kInnerWingPart, slot, kKindBoss5InnerWing, 0);
    Enemies(kState, slot) = kEnemyAlive;
  }
  // The outer wing counts its holder as down as soon as the boss is in any state but alive.
  if (!WingAlive(slot, Enemies(kState, boss) != kEnemyAlive)) return;
  Enemies(kScale, slot) = Enemies(kScale, boss);
  Enemies(kHomeY, slot) = 32;
  Enemies(kX, slot) = Enemies(kX, boss);
  // kHomeY 32 is scaled by the boss scale over 65535. It is 32 pixels below the boss at full
  // scale, and 7 at 0x3fff after integer division.
  Enemies(kY, slot) = Enemies(kY, boss) + Px(Enemies(kHomeY, slot) * Enemies(kScale, slot) / 65535);
  Enemies(kMoveAngle, slot) = AimFrom(Enemies(kX, slot), Enemies(kY, slot));
  Enemies(kPhaseTimer, slot) += 1;
  // In phase 0 the timer still counts, but it is zeroed when the wing starts its attack.
  if (Enemies(kPhase, slot) == 0) {
    if (PartDownOrGone(slot, kInnerWingPart, kKindBoss5InnerWing) &&
        Enemies(kContactClass, slot) == 1) {
      Enemies(kContactClass, slot) = 10;
      Enemies(kPhase, slot) = 1;
      BossFlag = 0;
      Enemies(kPhaseTimer, slot) = 0;
    }
    return;
  }
  OuterWingFire(slot);
  WingTimeUp(slot);
}

void InnerWingFire(int slot) {
  const bool held = FireHeld();
  // The clock wraps at 1024.
  if (!held) Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 1024;
  const int clock = Enemies(kFireClock, slot);
  const int timer = Enemies(kPhaseTimer, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (held) return;
  // The flash and the rotor pair wait until 512 frames into the attack.
  if (clock % 256 == 1 && timer > 512) MuzzleFlash(slot, 2);
  if (clock % 256 == 64 && timer > 512) {
    const int angle = Enemies(kMoveAngle, slot);
    Volley v{kSoundLaser};
    // turn -256 and +256 place the two rotors 96 pixels either side of the wing, square to the
    // aim, and both fly along it.
    for (int turn = -256; turn <= 256; turn += 512) {
      v.Shot({.angle = angle,
              .x = AwayX(x, angle + turn, 96),
              .y = AwayY(y, angle + turn, 96),
              .speed = 32,
              .kind = kBulletRotor});
    }
    v.End();
  }
  // The rotor above fires every 512 of the clock, once the attack is past 128 frames.
  if (clock % 512 == 0 && timer > 128) RotorAbove(slot);
}

void InnerWing(int slot) {
  const int outer = Enemies(kParent, slot);
  if (Enemies(kState, slot) == kEnemyPlaced) Enemies(kState, slot) = kEnemyAlive;
  // Unlike the outer wing, this one falls only when its holder is dying, not in any other state
  // but alive.
  if (!WingAlive(slot, Enemies(kState, outer) == kEnemyDying)) return;
  // The refill covers the first 512 frames of phase 0, and again the first 512 of the attack
  // because the timer is reset between them.
  if (Enemies(kPhaseTimer, slot) < 512) Refill(slot);
  Enemies(kScale, slot) = Enemies(kScale, outer);
  Enemies(kX, slot) = Enemies(kX, outer);
  Enemies(kY, slot) = Enemies(kY, outer);
  Enemies(kMuzzleX, slot) = Enemies(kX, slot);
  Enemies(kMuzzleY, slot) = Enemies(kY, slot);
  Enemies(kMoveAngle, slot) = AimFrom(Enemies(kX, slot), Enemies(kY, slot));
  Enemies(kPhaseTimer, slot) += 1;
  if (Enemies(kPhase, slot) == 0) {
    // Phase 0 lasts 512 frames whatever damage is taken, then contact class 10 and the attack
    // begin.
    if (Enemies(kPhaseTimer, slot) > 512) {
      Enemies(kContactClass, slot) = 10;
      Enemies(kPhase, slot) = 1;
      Enemies(kPhaseTimer, slot) = 0;
    }
    return;
  }
  InnerWingFire(slot);
  WingTimeUp(slot);
}

// The two body halves hang from pivots up and to the sides, and swing.
void Boss5BodyHalf(int slot) {
  if (Enemies(kState, slot) == kEnemyDying) {
    EnemyDeathStep(slot, 60, 0, 0, 3);
    return;
  }
  if (FollowParentDown(slot)) return;
  const int parent = Enemies(kParent, slot);
  const int scale = Enemies(kScale, parent);
  const int side = Side(slot);
  Enemies(kScale, slot) = scale;
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  // The arm lengths 98 and 102 are scaled by the parent's scale over 65535 and times 8. The mirror
  // adds half a turn to the 159 base angle.
  PlaceOnArm(slot, 0, 8 * (scale * 98 / 65535), side, -432, 8 * (scale * 102 / 65535),
             WrapAngle(512 * Enemies(kMirror, slot) + 159), 0);
  // The sway phase advances 16 a frame, one swing every 64 frames. side sets which way each half
  // turns.
  Enemies(kTurnRate, slot) = side * WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / 4 + 64);
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 16);
}
}  // namespace

// All four kinds are registered, so the parts Boss5 and OuterWing attach have handlers.
void InstallBoss1040Kinds() {
  RegisterKind(kKindBoss5, Boss5);
  RegisterKind(kKindBoss5OuterWing, OuterWing);
  RegisterKind(kKindBoss5InnerWing, InnerWing);
  RegisterKind(kKindBoss5BodyHalf, Boss5BodyHalf);
}
