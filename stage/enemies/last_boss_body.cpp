// The last boss's upper assembly: the torso with its head and four arms, and
// the lower body under the core. Each part waits out a refill time before
// damage sticks, and destroys itself when its attack time is up.
#include <cstdlib>
#include <initializer_list>

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/last_boss.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// Shared by RefillThenAttack and the torso: counting from 0 at the start of phase 1, a part
// self-destructs on the frame its timer passes 1280, so it attacks for 1281 frames.
constexpr int kAttackFrames = 1280;  // torso, lower body and head
// Upper arms and hands refill only while their timer is below this, so damage sticks from their
// 961st frame on; nothing here makes them self-destruct on a timer.
constexpr int kArmRefillFrames = 960;

// Returns a reference, so ++Timer(slot) and Timer(slot) = 0 write straight into the part's phase
// timer.
int& Timer(int slot) { return Enemies(kPhaseTimer, slot); }
int Parent(int slot) { return Enemies(kParent, slot); }
// True for any holder state but alive, placed included; the torso, lower body and head go down
// this way, while the arms use ParentDying and only follow a holder that is dying.
bool ParentNotAlive(int slot) { return Enemies(kState, Parent(slot)) != kEnemyAlive; }
bool ParentDying(int slot) { return Enemies(kState, Parent(slot)) == kEnemyDying; }

// The fire clock of an assembly part, never held back.
int TickClock(int slot) {
  // Wraps at 4096, a multiple of 256 and of 4, so the clock % 256 and clock % 4 patterns the
  // callers test run on unbroken across the wrap.
  return Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 4096;
}

// Phase 0 refills for `refillFrames` + 1 frames; phase 1 attacks and ends
// in a self-destruction after kAttackFrames.
void RefillThenAttack(int slot, int refillFrames, void (*attack)(int slot)) {
  // Both phases count on one timer: phase 0 ends on the frame it reaches refillFrames + 1 (1801
  // frames for the lower body at 1800) and resets it, and the return keeps the attack from running
  // on that frame.
  if (Enemies(kPhase, slot) == 0) {
    Refill(slot);
    if (++Timer(slot) > refillFrames) {
      Enemies(kPhase, slot) = 1;
      Timer(slot) = 0;
    }
    return;
  }
  // The attack runs before the increment, so it sees timer 0 on its first frame and 1280 on its
  // last.
  attack(slot);
  if (++Timer(slot) > kAttackFrames) SelfDestruct(slot);
}

// ---------------------------------------------------------------------------
// Torso.

void Torso(int slot) {
  // First frame only: attaches two upper arms, two side arms and the head, then marks the torso
  // alive so this block never repeats.
  if (Enemies(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossUpperArm, 0);
    AttachPart(1, 1, slot, kKindLastBossUpperArm, 0);
    AttachPart(-1, 2, slot, kKindLastBossSideArm, 0);
    AttachPart(-1, 3, slot, kKindLastBossSideArm, 0);
    AttachPart(1, 4, slot, kKindLastBossHead, 10);
    Enemies(kState, slot) = kEnemyAlive;
  }
  // Once this reports the part down, nothing below runs this frame; holderDown is true for any
  // core state but alive.
  if (!AssemblyPartAlive(slot, ParentNotAlive(slot))) return;
  const int core = Parent(slot);
  Enemies(kX, slot) = Enemies(kX, core);
  // The torso has no motion of its own: it is pinned to the core every frame, offset Px(160) in y.
  Enemies(kY, slot) = Enemies(kY, core) + Px(160);
  if (Enemies(kPhase, slot) == 0) {
    // Shootable (without hurting on contact) once the lower body is down.
    if (Enemies(kPhase, core) >= 3) {
      Enemies(kContactClass, slot) = 2;
      BossFlag = 0;
      Enemies(kPhase, slot) = 1;
      Timer(slot) = 0;
    }
    return;
  }
  // In phase 1 the torso fires nothing; it only counts its 1281 frames toward self-destruction.
  if (++Timer(slot) > kAttackFrames) SelfDestruct(slot);
}

// ---------------------------------------------------------------------------
// Lower body.

void LowerBodyAttack(int slot) {
  // Fires only after 600 frames of attack, in the first 128 of every 256 ticks, and then on every
  // fourth tick: 32 volleys of six shots per 256 ticks.
  const int clock = TickClock(slot);
  const int timer = Timer(slot);
  if (timer <= 600 || clock % 256 >= 128 || clock % 4 != 0) return;
  // side -1 and +1 give two guns Px(32) either side of the centre; -4 * side * (timer % 1024)
  // turns their fans opposite ways, e.g. at timer 700 the left fan is offset by +2800 and the
  // right by -2800.
  for (int side = -1; side <= 1; side += 2) {
    const int x = Enemies(kX, slot) + side * Px(32);
    for (int a : {0, 341, 682}) {
      SetBulletRow(ShotWithSound(kSoundVolley1, {.angle = a - 4 * side * (timer % 1024),
                                                 .x = x,
                                                 .y = Enemies(kY, slot),
                                                 .speed = 40,
                                                 .kind = kBulletBrakeThenSpeed,
                                                 .delay = 1}),
                   0);
    }
  }
}

void LowerBody(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) Enemies(kState, slot) = kEnemyAlive;
  if (!AssemblyPartAlive(slot, ParentNotAlive(slot))) return;
  const int core = Parent(slot);
  Enemies(kX, slot) = Enemies(kX, core);
  Enemies(kY, slot) = Enemies(kY, core) - Px(16);
  // Refills for 1801 frames, then attacks for 1281.
  RefillThenAttack(slot, 1800, LowerBodyAttack);
}

// ---------------------------------------------------------------------------
// Head.

void HeadAttack(int slot) {
  // Flashes at tick 128 and fires the ring 60 ticks later, once every 256 ticks.
  const int clock = TickClock(slot) % 256;
  if (clock == 128) MuzzleFlash(slot, 0);
  if (clock != 188) return;
  // A ring of 128 from a circle round the muzzle, in waves of eight.
  const int cx = Enemies(kX, slot);
  // The ring's centre is the point Head stores as the muzzle, Px(128) from the head in y.
  const int cy = Enemies(kY, slot) - Px(128);
  for (int i = 0; i < 128; ++i) {
    const int a = WrapAngle(16 * i);
    // d = |i % 8 - 4| runs 4, 3, 2, 1, 0, 1, 2, 3 over each eight, so the fifth bullet flies first
    // and fastest (delay 2, speed 48) and the first flies last and slowest (delay 18, speed 40).
    const int d = std::abs(i % 8 - 4);
    // Each shot leaves at its position angle plus 384, across the circle rather than straight out
    // of it.
    SetBulletRow(ShotWithSound(kSoundVolley2, {.angle = a + 384,
                                               .x = cx + Cos(a) * 128,
                                               .y = cy + Sin(a) * 128,
                                               .speed = (24 - d) * 2,
                                               .kind = kBulletBrakeThenSpeed,
                                               .delay = 4 * d + 2}),
                 7);
  }
}

void Head(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) Enemies(kState, slot) = kEnemyAlive;
  if (!AssemblyPartAlive(slot, ParentNotAlive(slot))) return;
  const int torso = Parent(slot);
  Enemies(kX, slot) = Enemies(kX, torso);
  Enemies(kY, slot) = Enemies(kY, torso) + Px(31);
  Enemies(kMuzzleX, slot) = Enemies(kX, slot);
  Enemies(kMuzzleY, slot) = Enemies(kY, slot) - Px(128);
  // Refills for 961 frames, then attacks for 1281.
  RefillThenAttack(slot, 960, HeadAttack);
}

// ---------------------------------------------------------------------------
// Arms: every arm swings on PlaceOnArm with a sine sway of its own.

void UpperArm(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossHand, 0);
    Enemies(kState, slot) = kEnemyAlive;
  }
  // Unlike the torso, an arm keeps running while its holder is only placed; it goes down once the
  // holder is dying.
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  PlaceOnArm(slot, -64 * side, 160, side, -356, 720, 0, 512 * m);
  // The phase steps 8 a frame with its sign set by side, so the two arms sway in mirror; the turn
  // rate takes half the sine.
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 8 * side);
  Enemies(kTurnRate, slot) = WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / 2 + 512 * m);
  if (Timer(slot) < kArmRefillFrames) Refill(slot);
  Timer(slot) += 1;
}

void Hand(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) Enemies(kState, slot) = kEnemyAlive;
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  // The hand hangs from its upper arm's move angle, so it follows the arm's swing.
  PlaceOnArm(slot, Enemies(kMoveAngle, Parent(slot)), 272, side, 0, 160, 0, 512 * m);
  Enemies(PartField::kSwayPhase, slot) =
      WrapAngle(Enemies(PartField::kSwayPhase, slot) + 10 * side);
  // A bias of 104 * side with the full sine on top, where the upper arm takes only half.
  Enemies(kTurnRate, slot) = WrapAngle(104 * side + Sin(Enemies(PartField::kSwayPhase, slot)));
  if (Timer(slot) < kArmRefillFrames) Refill(slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  const int ahead = Enemies(kMoveAngle, slot);
  // Shots leave from this muzzle, 24 pixels ahead along the hand's move angle, though they are
  // aimed from the hand's centre.
  Enemies(kMuzzleX, slot) = AheadX(x, ahead, 24);
  Enemies(kMuzzleY, slot) = AheadY(y, ahead, 24);
  const int clock = TickClock(slot) % 256;
  // Silent for the first 481 frames; then it flashes at tick 1 and fires 59 ticks later, every 256
  // ticks.
  if (Timer(slot) > 480) {
    if (clock == 1) MuzzleFlash(slot, 0);
    if (clock == 60) {
      const int aim = AimFrom(x, y);
      // Five directions 64 apart around the aim, each fired with delays 0, 8, 16 and 24: 20 shots
      // on picture row 3.
      for (int d = -128; d <= 128; d += 64) {
        for (int delay = 0; delay <= 24; delay += 8) {
          SetBulletRow(ShotWithSound(kSoundVolley1, {.angle = aim + d,
                                                     .x = Enemies(kMuzzleX, slot),
                                                     .y = Enemies(kMuzzleY, slot),
                                                     .speed = 48,
                                                     .kind = kBulletBrakeThenSpeed,
                                                     .delay = delay}),
                       3);
        }
      }
    }
  }
  Timer(slot) += 1;
}

// The side arms and their claws only show; they take the torso's flash.
void SideArm(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) {
    AttachPart(1, 0, slot, kKindLastBossSideClaw, 0);
    Enemies(kState, slot) = kEnemyAlive;
  }
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, Parent(slot));
  PlaceOnArm(slot, -160 * side, 160, side, -100, 544, 0, 512 * m);
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 7 * side);
  // A quarter of the sine, so a side arm sways less than an upper arm.
  Enemies(kTurnRate, slot) = WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / 4 + 512 * m);
}

void SideClaw(int slot) {
  if (Enemies(kState, slot) == kEnemyPlaced) Enemies(kState, slot) = kEnemyAlive;
  if (!AssemblyPartAlive(slot, ParentDying(slot))) return;
  const int side = Side(slot);
  const int m = Enemies(kMirror, slot);
  const int arm = Parent(slot);
  // The claw copies its arm's flash, which the arm copies from the torso, so a hit on the torso
  // flashes all three.
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, arm);
  PlaceOnArm(slot, Enemies(kMoveAngle, arm), 304, side, 0, 160, 0, 512 * m);
  Enemies(PartField::kSwayPhase, slot) = WrapAngle(Enemies(PartField::kSwayPhase, slot) + 9 * side);
  // A fixed bias of -96 * side plus a quarter of the sine.
  Enemies(kTurnRate, slot) = WrapAngle(Sin(Enemies(PartField::kSwayPhase, slot)) / 4 - 96 * side);
}
}  // namespace

// Binds each upper-assembly kind to its per-frame function.
void InstallLastBossBodyKinds() {
  RegisterKind(kKindLastBossTorso, Torso);
  RegisterKind(kKindLastBossLowerBody, LowerBody);
  RegisterKind(kKindLastBossHead, Head);
  RegisterKind(kKindLastBossUpperArm, UpperArm);
  RegisterKind(kKindLastBossHand, Hand);
  RegisterKind(kKindLastBossSideArm, SideArm);
  RegisterKind(kKindLastBossSideClaw, SideClaw);
}
