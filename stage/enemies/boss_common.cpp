/*
 * Runs the shared script of map-placed bosses and the small helpers their attack code calls.
 * RunSkeletonBoss switches on the enemy state. Placement runs BossArrive and can attach a body
 * sprite. Each live frame then runs the damage pictures and the pause countdown, and then one step
 * picked by kPhase: warning, arrival, the table of AttackPhase entries, then the last phase, which
 * can end in an escape. Every frame that does not end in an escape finishes with BossHover. The
 * phase steps share kPhaseTimer and kFireClock and reset them when they move kPhase on. The Volley
 * helpers tie one sound to whether the last bullet spawned.
 */
#include "stage/enemies/boss_common.h"

#include "core/enemy_sprite_rows.h"
#include "core/fixed_math.h"
#include "core/music.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

using enum EnemyField;

namespace {
constexpr int kWarningFrames = 60;
constexpr int kArrivalRefillFrames = 720;
constexpr int kArrivalGrowFrom = 600;
// With the timer reset to 0 on entry, the arrival ends when the timer passes 840, so it lasts 841
// frames. Growth at +1024 per frame starts after frame 600; from 0x3fff it reaches kFullScale in
// about 48 frames.
constexpr int kArrivalFrames = 840;
constexpr int kFullScale = 65535;
constexpr int kDamagePause = 60;
constexpr int kLastPhaseFlagFrom = 300;
constexpr int kLastPhaseLeaveFrom = 360;
constexpr int kEscapeY = Px(-256);

// Shows the next damage picture, explodes and starts a 60-frame pause. VolleyMay holds volleys
// marked OnPause::kWait while that pause is above 0.
void DamageStep(int slot, int picture, bool ring) {
  Enemies(kAnimFrame, slot) = picture;
  SpawnEffect(kEffectBigExplosion, 0, Enemies(kX, slot), Enemies(kY, slot), 0, 0, 0);
  RestartSound(kSoundBlast4);
  Enemies(PartField::kDamagePause, slot) = kDamagePause;
  if (ring) EffectRing(kEffectExplosion, 32, Enemies(kX, slot), Enemies(kY, slot), 256);
}

// Half size follows the drawing scale, so a small boss is a small target.
void SizeFromScale(int slot) {
  // Example: scale 0x3fff (16383) gives 16383*64/65535 = 15 and 16383*96/65535 = 23. Full scale
  // gives the spec's 64 by 96.
  Enemies(kHalfWidth, slot) = Enemies(kScale, slot) * 64 / 65535;
  Enemies(kHalfHeight, slot) = Enemies(kScale, slot) * 96 / 65535;
}

// The fire clock only advances in frames where FireHeld is false. fire runs before the timer
// check, so its last call sees the timer at length, and a phase lasts length+1 frames.
void AttackPhaseStep(int slot, const AttackPhase& phase) {
  if (!FireHeld()) {
    Enemies(kFireClock, slot) += 1;
    if (phase.clockWraps) Enemies(kFireClock, slot) %= 1024;
  }
  phase.fire(slot);
  Enemies(kPhaseTimer, slot) += 1;
  // Clearing both counters gives the next phase a clock and a timer that start from 0.
  if (Enemies(kPhaseTimer, slot) > phase.length) {
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kFireClock, slot) = 0;
    if (phase.pauseAfter) Enemies(PartField::kDamagePause, slot) = kDamagePause;
    Enemies(kPhase, slot) += 1;
  }
}

// The body sprites copy the boss's size and flash, and die with it.
bool BodySpriteAlive(int slot) {
  // A dying body runs its own death sequence and returns false, so the caller skips the follow
  // code.
  if (Enemies(kState, slot) == kEnemyDying) {
    EnemyDeathStep(slot, 60, 0, 0, 3);
    return false;
  }
  // Marks the body dying in the frame its parent is dying; its death sequence starts on the next
  // call.
  if (FollowParentDown(slot)) return false;
  const int parent = Enemies(kParent, slot);
  Enemies(kScale, slot) = Enemies(kScale, parent);
  Enemies(kHitFlash, slot) = Enemies(kHitFlash, parent);
  return true;
}

// kHomeY is an offset in pixels at full scale, scaled by the copied scale. Example: homeY 64 at
// scale 16383 gives 64*16383/65535 = 15, so Px(15) below the parent.
void HangUnderParent(int slot) {
  const int parent = Enemies(kParent, slot);
  Enemies(kX, slot) = Enemies(kX, parent);
  Enemies(kY, slot) =
      Enemies(kY, parent) + Px(Enemies(kHomeY, slot) * Enemies(kScale, slot) / 65535);
}

void BossBody(int slot) {
  if (!BodySpriteAlive(slot)) return;
  StepAnimation(EnemyPool, slot, 16);
  // Keeps the body to pictures 0 and 1, which give offsets 0 or 64.
  if (Enemies(kAnimFrame, slot) > 1) Enemies(kAnimFrame, slot) = 0;
  Enemies(kHomeY, slot) = 64 * Enemies(kAnimFrame, slot);
  HangUnderParent(slot);
}

void CarrierBody(int slot) {
  if (!BodySpriteAlive(slot)) return;
  StepAnimation(EnemyPool, slot, 2);
  if (Enemies(kAnimFrame, slot) > 1) Enemies(kAnimFrame, slot) = 0;
  // Pictures 0 and 1 give offsets -17 and -15, a small bob above the parent's centre.
  Enemies(kHomeY, slot) = 2 * Enemies(kAnimFrame, slot) - 17;
  HangUnderParent(slot);
}
}  // namespace

const BossSpec kStageBossSpec = {.health = 18000, .score = 500000, .drops = {0, 8, 16},
                                 .halfWidth = 64, .halfHeight = 96, .contactClass = 10,
                                 .startYPixels = -256, .scale = 0x3fff, .moveAngle = 0};

// ResetSlot must come first, or it would clear the values set below. The three drops go into list
// entries 0 to 2.
void BossArrive(int slot, const BossSpec& spec) {
  ResetSlot(EnemyPool, slot);
  for (int k = 0; k < 3; ++k) EnemyPool.list(slot, k) = spec.drops[k];
  Enemies.Set(slot, {{kMaxHealth, spec.health},
                     {kHealth, spec.health},
                     {kScoreValue, spec.score},
                     {kHalfWidth, spec.halfWidth},
                     {kHalfHeight, spec.halfHeight},
                     {kLayer, 4},
                     {kContactClass, spec.contactClass},
                     {kImageRow, kRowBoss},
                     {kDeathSound, kSoundBlast5},
                     {kY, Px(spec.startYPixels)},
                     {kScale, spec.scale},
                     {kSteerX, -1},
                     {kVx, 0},
                     {kVy, -1024},
                     {kSteerY, 0},
                     {kPhaseTimer, 0},
                     {kMoveAngle, spec.moveAngle}});
  NewGroup(slot);
  // StageResult stays 1 while the boss fight runs; BossLastPhaseStep sets it to 2 when the boss
  // escapes.
  StageResult = 1;
  Enemies(kState, slot) = kEnemyAlive;
}

void BossDamageSteps(int slot, bool ring) {
  const int health = Enemies(kHealth, slot);
  const int maxHealth = Enemies(kMaxHealth, slot);
  // kAnimFrame is the damage stage, so each threshold fires only once. With health 18000, damage
  // shows below 9000 and again below 4500. One large hit can trigger both in the same frame,
  // because the second check reads the updated picture.
  if (Enemies(kAnimFrame, slot) == 0 && health < maxHealth / 2) DamageStep(slot, 1, ring);
  if (Enemies(kAnimFrame, slot) == 1 && health < maxHealth / 4) DamageStep(slot, 2, ring);
}

void BossPauseTick(int slot) {
  if (Enemies(PartField::kDamagePause, slot) > 0) Enemies(PartField::kDamagePause, slot) -= 1;
}

void BossWarningStep(int slot) {
  Enemies(kVx, slot) = 0;
  Enemies(kVy, slot) = 0;
  Enemies(kPhaseTimer, slot) += 1;
  // The timer reaches 60 on the 60th call. Phase 1 then starts with a cleared timer.
  if (Enemies(kPhaseTimer, slot) == kWarningFrames) {
    PlayMusic(kBossSong);
    BossWarning(1, 0);
    BossWarning(2, 0);
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) = 1;
  }
}

void BossArrivalStep(int slot, bool refill) {
  // Resetting health to max each frame undoes any damage taken in the first 720 arrival frames.
  if (refill && Enemies(kPhaseTimer, slot) < kArrivalRefillFrames) Refill(slot);
  SizeFromScale(slot);
  // These values are set each frame for BossHover: a sway of 32 pixels and a hover height of 128
  // pixels.
  Enemies(kSwayX, slot) = 32;
  Enemies(kTargetY, slot) = Px(128);
  Enemies(kPhaseTimer, slot) += 1;
  if (Enemies(kPhaseTimer, slot) > kArrivalGrowFrom) {
    Enemies(kScale, slot) =
        Enemies(kScale, slot) + 1024 > kFullScale ? kFullScale : Enemies(kScale, slot) + 1024;
  }
  if (Enemies(kPhaseTimer, slot) > kArrivalFrames) {
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) += 1;
  }
}

bool BossLastPhaseStep(int slot, bool raiseFlag) {
  if (raiseFlag && Enemies(kPhaseTimer, slot) > kLastPhaseFlagFrom) BossFlag = 1;
  // The clock wraps at 4096. A volley goes on every 32nd tick above 300, so the first one comes at
  // 320.
  Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 4096;
  const int clock = Enemies(kFireClock, slot);
  if (clock % 32 == 0 && clock > 300) {
    const int x = Enemies(kX, slot);
    const int y = Enemies(kY, slot);
    const int aim = AimFrom(x, y);
    // Five shots fan out from the aim by -128, -64, 0, 64 and 128. The sound plays only if the
    // last shot (aim+128) spawned.
    Volley v{kSoundVolley2};
    for (int d = -128; d <= 128; d += 64)
      v.Shot({.angle = aim + d,
              .x = x,
              .y = y,
              .speed = 56,
              .kind = kBulletPairLauncher,
              .ignoreMap = true});
    v.End();
  }
  Enemies(kPhaseTimer, slot) += 1;
  // After 360 frames the target is far above the top. The hit size is taken before the shrink, so
  // it trails the scale by one frame. The scale drops 512 per frame down to 12768.
  if (Enemies(kPhaseTimer, slot) > kLastPhaseLeaveFrom) {
    Enemies(kTargetY, slot) = Px(-640);
    SizeFromScale(slot);
    Enemies(kScale, slot) = Clamp(Enemies(kScale, slot) - 512, 12768, 65535);
  }
  // Returns true so that RunSkeletonBoss skips BossHover on a slot that is already free.
  if (Enemies(kY, slot) < kEscapeY) {
    FreeGroup(slot);
    Enemies(kState, slot) = kEnemyFree;
    StageResult = 2;
    return true;
  }
  return false;
}

void BossHover(int slot) {
  // s is -1 while the timer is 0 to 299, +1 for 300 to 599, and so on. With swayX 32 and timer
  // 150, the target is PlayerX minus Px(32). Each attack phase resets the timer, so the sway
  // restarts with it.
  const int s = Enemies(kPhaseTimer, slot) / 300 % 2 * 2 - 1;
  SteerX(slot, 1024, PlayerX() + s * Enemies(kSwayX, slot) * 1024, 16);
  SteerY(slot, 1024, Enemies(kTargetY, slot), 16);
  BossKeepInsideAndMove(slot);
}

void BossKeepInsideAndMove(int slot) {
  // Setting the speed overrides this frame's steering, pushing the boss back by one pixel per
  // frame.
  if (Enemies(kX, slot) < Px(MapLeft + 128)) Enemies(kVx, slot) = 1024;
  if (Enemies(kX, slot) > Px(MapRight - 128)) Enemies(kVx, slot) = -1024;
  Enemies(kX, slot) += Enemies(kVx, slot);
  Enemies(kY, slot) += Enemies(kVy, slot);
}

void BossFallStep(int slot, bool withGround) {
  BossDeathStep(slot);
  if (!withGround) return;
  // The dying boss also moves with the current layer's velocity, so it stays with the scrolling
  // ground.
  Enemies(kX, slot) += Layers(kVx, CurrentLayer);
  Enemies(kY, slot) += Layers(kVy, CurrentLayer);
}

void RunSkeletonBoss(int slot, const SkeletonBoss& boss) {
  switch (Enemies(kState, slot)) {
    // Placement does not return. The arrival frame goes on through the live steps below.
    case kEnemyPlaced:
      BossArrive(slot, *boss.spec);
      if (boss.bodyKind != kKindNone) AttachPart(-1, 0, slot, boss.bodyKind, 0);
      break;
    case kEnemyAlive:
      break;
    case kEnemyDying:
      BossFallStep(slot, true);
      return;
    default:
      return;
  }
  BossDamageSteps(slot, boss.damageRing);
  BossPauseTick(slot);
  // The muzzle follows the body each frame before the phase steps, so the fire functions read this
  // frame's position.
  Enemies(kMuzzleX, slot) = Enemies(kX, slot);
  Enemies(kMuzzleY, slot) = Enemies(kY, slot);
  const int phase = Enemies(kPhase, slot);
  // Example: phaseCount 3 runs the table entries 0 to 2 as phases 2 to 4, and phase 5 is the last
  // phase.
  const int lastPhase = 2 + boss.phaseCount;
  if (phase == 0) {
    BossWarningStep(slot);
  } else if (phase == 1) {
    BossArrivalStep(slot, true);
  } else if (phase < lastPhase) {
    AttackPhaseStep(slot, boss.phases[phase - 2]);
  } else if (BossLastPhaseStep(slot, true)) {
    return;
  }
  BossHover(slot);
}

bool VolleyMay(int slot, OnPause pause, OnHold hold) {
  if (pause == OnPause::kWait && Enemies(PartField::kDamagePause, slot) > 0) return false;
  return !(hold == OnHold::kWait && FireHeld());
}

int Volley::Shot(const BulletSpawn& b) {
  const int bullet = SpawnBullet(b);
  // lastMade is overwritten on every Shot, so End looks only at the most recent bullet.
  lastMade = bullet != kSpawnRefused;
  return bullet;
}

void Volley::End() const {
  if (lastMade) RestartSound(sound);
}

int ShotWithSound(SoundEffect sound, const BulletSpawn& b) {
  Volley v{sound};
  const int bullet = v.Shot(b);
  v.End();
  return bullet;
}

// Example: count 4, first 0, step 256 puts bullets at 0, 256, 512 and 768, with one sound if the
// fourth spawned.
void Ring(const BulletRing& r) {
  Volley v{r.sound};
  for (int i = 0; i < r.count; ++i) {
    v.Shot({.angle = r.first + r.step * i,
            .x = r.x,
            .y = r.y,
            .speed = r.speed,
            .kind = r.kind,
            .ignoreMap = r.ignoreMap});
  }
  v.End();
}

void MakeChainHead(int bullet, int length) {
  // Phase 0 and the link count make BuildChain spawn the first follower from this head on its
  // build frame.
  Bullets(BulletField::kPhase, bullet) = 0;
  Bullets(ChainField::kIsHead, bullet) = 1;
  Bullets(ChainField::kLinks, bullet) = length;
  Bullets(BulletField::kParent, bullet) = 1022;
}

bool PartDownOrGone(int owner, int partNo, EnemyKind kind) {
  const int part = PartSlot(owner, partNo);
  if (!ValidSlot(part)) return true;
  // Checking the kind and parent as well catches a slot that was freed and then taken by another
  // enemy.
  return Enemies(kState, part) == kEnemyDying || Enemies(kState, part) == kEnemyFree ||
         Enemies(kKind, part) != kind || Enemies(kParent, part) != owner;
}

void SelfDestruct(int slot) {
  Enemies(kState, slot) = kEnemyDying;
  // Clearing both timers starts the death sequence from its beginning.
  Enemies(PartField::kDyingWait, slot) = 0;
  Enemies(kDeathTimer, slot) = 0;
  Enemies(kHitFlash, slot) = 64;
}

void Refill(int slot) { Enemies(kHealth, slot) = Enemies(kMaxHealth, slot); }

bool FollowParentDown(int slot) {
  const int parent = Enemies(kParent, slot);
  // With an invalid parent, the part goes on living.
  if (!ValidSlot(parent) || Enemies(kState, parent) != kEnemyDying) return false;
  Enemies(kState, slot) = kEnemyDying;
  return true;
}

// Registers the two body kinds that RunSkeletonBoss can attach, then runs each boss family's
// installer.
void InstallBossKinds() {
  RegisterKind(kKindBossBody, BossBody);
  RegisterKind(kKindCarrierBody, CarrierBody);
  InstallBoss1000Kinds();
  InstallBoss1010Kinds();
  InstallBoss1020Kinds();
  InstallBoss1030Kinds();
  InstallBoss1040Kinds();
  InstallLastBossKinds();
}
