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
#include "stage/stage_map.h"

using namespace EnemyField;

namespace {
constexpr int kWarningFrames = 60;
constexpr int kArrivalRefillFrames = 720;
constexpr int kArrivalGrowFrom = 600;
constexpr int kArrivalFrames = 840;
constexpr int kFullScale = 65535;
constexpr int kDamagePause = 60;
constexpr int kLastPhaseFlagFrom = 300;
constexpr int kLastPhaseLeaveFrom = 360;
constexpr int kEscapeY = Px(-256);

void DamageStep(int slot, int picture, bool ring) {
  E(kAnimFrame, slot) = picture;
  SpawnEffect(kEffectBigExplosion, 0, E(kX, slot), E(kY, slot), 0, 0, 0);
  RestartSound(kSoundBlast4);
  E(PartField::kDamagePause, slot) = kDamagePause;
  if (ring) EffectRing(kEffectExplosion, 32, E(kX, slot), E(kY, slot), 256);
}

// Half size follows the drawing scale, so a small boss is a small target.
void SizeFromScale(int slot) {
  E(kHalfWidth, slot) = E(kScale, slot) * 64 / 65535;
  E(kHalfHeight, slot) = E(kScale, slot) * 96 / 65535;
}

void AttackPhaseStep(int slot, const AttackPhase& phase) {
  if (!FireHeld()) {
    E(kFireClock, slot) += 1;
    if (phase.clockWraps) E(kFireClock, slot) %= 1024;
  }
  phase.fire(slot);
  E(kPhaseTimer, slot) += 1;
  if (E(kPhaseTimer, slot) > phase.length) {
    E(kPhaseTimer, slot) = 0;
    E(kFireClock, slot) = 0;
    if (phase.pauseAfter) E(PartField::kDamagePause, slot) = kDamagePause;
    E(kPhase, slot) += 1;
  }
}

// The body sprites copy the boss's size and flash, and die with it.
bool BodySpriteAlive(int slot) {
  if (E(kState, slot) == kEnemyDying) {
    EnemyDeathStep(slot, 60, 0, 0, 3);
    return false;
  }
  if (FollowParentDown(slot)) return false;
  const int parent = E(kParent, slot);
  E(kScale, slot) = E(kScale, parent);
  E(kHitFlash, slot) = E(kHitFlash, parent);
  return true;
}

void HangUnderParent(int slot) {
  const int parent = E(kParent, slot);
  E(kX, slot) = E(kX, parent);
  E(kY, slot) = E(kY, parent) + Px(E(kHomeY, slot) * E(kScale, slot) / 65535);
}

void BossBody(int slot) {
  if (!BodySpriteAlive(slot)) return;
  StepAnimation(EnemyPool, slot, 16);
  if (E(kAnimFrame, slot) > 1) E(kAnimFrame, slot) = 0;
  E(kHomeY, slot) = 64 * E(kAnimFrame, slot);
  HangUnderParent(slot);
}

void CarrierBody(int slot) {
  if (!BodySpriteAlive(slot)) return;
  StepAnimation(EnemyPool, slot, 2);
  if (E(kAnimFrame, slot) > 1) E(kAnimFrame, slot) = 0;
  E(kHomeY, slot) = 2 * E(kAnimFrame, slot) - 17;
  HangUnderParent(slot);
}
}  // namespace

const BossSpec kStageBossSpec = {.health = 18000, .score = 500000, .drops = {0, 8, 16},
                                 .halfWidth = 64, .halfHeight = 96, .contactClass = 10,
                                 .startYPixels = -256, .scale = 0x3fff, .moveAngle = 0};

void BossArrive(int slot, const BossSpec& spec) {
  ObjectPool& e = EnemyPool;
  ResetSlot(e, slot);
  E(kHealth, slot) = E(kMaxHealth, slot) = spec.health;
  E(kScoreValue, slot) = spec.score;
  for (int k = 0; k < 3; ++k) e.list(slot, k) = spec.drops[k];
  E(kHalfWidth, slot) = spec.halfWidth;
  E(kHalfHeight, slot) = spec.halfHeight;
  E(kLayer, slot) = 4;
  E(kContactClass, slot) = spec.contactClass;
  E(kImageRow, slot) = kRowBoss;
  E(kDeathSound, slot) = kSoundBlast5;
  E(kY, slot) = Px(spec.startYPixels);
  E(kScale, slot) = spec.scale;
  E(kSteerX, slot) = -1;
  E(kVx, slot) = 0;
  E(kVy, slot) = -1024;
  E(kSteerY, slot) = 0;
  E(kPhaseTimer, slot) = 0;
  E(kMoveAngle, slot) = spec.moveAngle;
  NewGroup(slot);
  StageResult = 1;
  E(kState, slot) = kEnemyAlive;
}

void BossDamageSteps(int slot, bool ring) {
  const int health = E(kHealth, slot);
  const int maxHealth = E(kMaxHealth, slot);
  if (E(kAnimFrame, slot) == 0 && health < maxHealth / 2) DamageStep(slot, 1, ring);
  if (E(kAnimFrame, slot) == 1 && health < maxHealth / 4) DamageStep(slot, 2, ring);
}

void BossPauseTick(int slot) {
  if (E(PartField::kDamagePause, slot) > 0) E(PartField::kDamagePause, slot) -= 1;
}

void BossWarningStep(int slot) {
  E(kVx, slot) = 0;
  E(kVy, slot) = 0;
  E(kPhaseTimer, slot) += 1;
  if (E(kPhaseTimer, slot) == kWarningFrames) {
    PlayMusic(kBossSong);
    BossWarning(1, 0);
    BossWarning(2, 0);
    E(kPhaseTimer, slot) = 0;
    E(kPhase, slot) = 1;
  }
}

void BossArrivalStep(int slot, bool refill) {
  if (refill && E(kPhaseTimer, slot) < kArrivalRefillFrames) Refill(slot);
  SizeFromScale(slot);
  E(kSwayX, slot) = 32;
  E(kTargetY, slot) = Px(128);
  E(kPhaseTimer, slot) += 1;
  if (E(kPhaseTimer, slot) > kArrivalGrowFrom) {
    E(kScale, slot) = E(kScale, slot) + 1024 > kFullScale ? kFullScale : E(kScale, slot) + 1024;
  }
  if (E(kPhaseTimer, slot) > kArrivalFrames) {
    E(kPhaseTimer, slot) = 0;
    E(kPhase, slot) += 1;
  }
}

bool BossLastPhaseStep(int slot, bool raiseFlag) {
  if (raiseFlag && E(kPhaseTimer, slot) > kLastPhaseFlagFrom) BossFlag = 1;
  E(kFireClock, slot) = (E(kFireClock, slot) + 1) % 4096;
  const int clock = E(kFireClock, slot);
  if (clock % 32 == 0 && clock > 300) {
    const int x = E(kX, slot);
    const int y = E(kY, slot);
    const int aim = AimFrom(x, y);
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
  E(kPhaseTimer, slot) += 1;
  if (E(kPhaseTimer, slot) > kLastPhaseLeaveFrom) {
    E(kTargetY, slot) = Px(-640);
    SizeFromScale(slot);
    E(kScale, slot) = Clamp(E(kScale, slot) - 512, 12768, 65535);
  }
  if (E(kY, slot) < kEscapeY) {
    FreeGroup(slot);
    E(kState, slot) = kEnemyFree;
    StageResult = 2;
    return true;
  }
  return false;
}

void BossHover(int slot) {
  const int s = E(kPhaseTimer, slot) / 300 % 2 * 2 - 1;
  SteerX(slot, 1024, PlayerX() + s * E(kSwayX, slot) * 1024, 16);
  SteerY(slot, 1024, E(kTargetY, slot), 16);
  BossKeepInsideAndMove(slot);
}

void BossKeepInsideAndMove(int slot) {
  if (E(kX, slot) < Px(MapLeft + 128)) E(kVx, slot) = 1024;
  if (E(kX, slot) > Px(MapRight - 128)) E(kVx, slot) = -1024;
  E(kX, slot) += E(kVx, slot);
  E(kY, slot) += E(kVy, slot);
}

void BossFallStep(int slot, bool withGround) {
  BossDeathStep(slot);
  if (!withGround) return;
  E(kX, slot) += LayerPool.f[kVx][CurrentLayer];
  E(kY, slot) += LayerPool.f[kVy][CurrentLayer];
}

void RunSkeletonBoss(int slot, const SkeletonBoss& boss) {
  switch (E(kState, slot)) {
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
  E(kMuzzleX, slot) = E(kX, slot);
  E(kMuzzleY, slot) = E(kY, slot);
  const int phase = E(kPhase, slot);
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
  if (pause == OnPause::kWait && E(PartField::kDamagePause, slot) > 0) return false;
  return !(hold == OnHold::kWait && FireHeld());
}

int Volley::Shot(const BulletSpawn& b) {
  const int bullet = SpawnBullet(b);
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
  ObjectPool& b = BulletPool;
  b.f[BulletField::kPhase][bullet] = 0;
  b.f[ChainField::kIsHead][bullet] = 1;
  b.f[ChainField::kLinks][bullet] = length;
  b.f[BulletField::kParent][bullet] = 1022;
}

bool PartDownOrGone(int owner, int partNo, EnemyKind kind) {
  const int part = PartSlot(owner, partNo);
  if (!ValidSlot(part)) return true;
  return E(kState, part) == kEnemyDying || E(kState, part) == kEnemyFree ||
         E(kKind, part) != kind || E(kParent, part) != owner;
}

void SelfDestruct(int slot) {
  E(kState, slot) = kEnemyDying;
  E(PartField::kDyingWait, slot) = 0;
  E(kDeathTimer, slot) = 0;
  E(kHitFlash, slot) = 64;
}

void Refill(int slot) { E(kHealth, slot) = E(kMaxHealth, slot); }

bool FollowParentDown(int slot) {
  const int parent = E(kParent, slot);
  if (!ValidSlot(parent) || E(kState, parent) != kEnemyDying) return false;
  E(kState, slot) = kEnemyDying;
  return true;
}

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
