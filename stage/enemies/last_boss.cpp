// The last boss's core: an untouchable centre that steers the fight through
// its phases (lower body, torso, the pods docking, the core itself) and whose
// death lets loose the final stage.
#include "stage/enemies/last_boss.h"

#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// Fixed arrival figures for the boss, handed to BossArrive when the core is first placed.
const BossSpec kSpec = {.health = 8000, .score = 1000000, .drops = {0, 8, 16}, .halfWidth = 64,
                        .halfHeight = 96, .contactClass = 1, .startYPixels = -512, .scale = 0xffff,
                        .moveAngle = 256};

// Part indices passed to AttachPart, PartDownOrGone and PartSlot; torso and lower body are
// attached on placement, and the pods and tail are attached only once the torso falls.
enum CorePart : int { kTorso = 0, kLowerBody = 1, kLeftPod = 2, kRightPod = 3, kTail = 4 };
// Each phase hands on only to the next one in this order; Core's switch sends any phase past
// kExposed to CoreFight.
enum CorePhase : int {
  kWarning = 0, kComingIn = 1, kBehindLowerBody = 2, kBehindTorso = 3, kPodsDocking = 4,
  kExposed = 5, kCoreFight = 6,
};

constexpr int kComingInFrames = 480;
constexpr int kExposedFrames = 360;
constexpr int kCoreFightFrames = 3840;
constexpr int kCoreFightFireFrom = 1280;
constexpr int kSatellites = 6;

// Per-slot frame counter for the current phase; NextPhase zeroes it, so each phase counts from 0.
int& Timer(int slot) { return Enemies(kPhaseTimer, slot); }

void NextPhase(int slot, int phase) {
  Enemies(kPhase, slot) = phase;
  Timer(slot) = 0;
}

// The core sways round the player and hovers toward a height of the phase.
void Steer(int slot, int swayX, int targetYPixels, int accel) {
  Enemies(kSwayX, slot) = swayX;
  Enemies(kTargetY, slot) = Px(targetYPixels);
  // s alternates between -1 and +1 every 300 frames: timer 0..299 gives 0*2-1 = -1, and 300..599
  // gives 1*2-1 = +1, so the sway target flips to the player's other side.
  const int s = Timer(slot) / 300 % 2 * 2 - 1;
  SteerX(slot, 1024, PlayerX() + s * swayX * 1024, 16);
  SteerY(slot, 1024, Enemies(kTargetY, slot), accel);
}

// The wheel launcher under the core, 60 pixels below its centre.
int BellyY(int slot) { return Enemies(kY, slot) + Px(60); }

// The timer is pre-incremented and must exceed 480, so the core comes in for 481 frames before
// moving on.
void ComingIn(int slot) {
  Steer(slot, 32, 128, 64);
  if (++Timer(slot) > kComingInFrames) NextPhase(slot, kBehindLowerBody);
}

void BehindLowerBody(int slot) {
  // The hover height falls from 224 pixels as the timer grows and wraps back every 448 frames; at
  // timer 100 it is 224 - 50 = 174.
  Steer(slot, 32, 224 - Timer(slot) / 2 % 224, 64);
  Enemies(kFireClock, slot) = WrapAngle(Enemies(kFireClock, slot) + 1);
  Timer(slot) += 1;
  // The phase ends whether the lower body was shot down or is gone, and BossFlag is cleared first.
  if (PartDownOrGone(slot, kLowerBody, kKindLastBossLowerBody)) {
    BossFlag = 0;
    NextPhase(slot, kBehindTorso);
  }
}

void ReleasePodsAndTail(int slot) {
  AttachPart(1, kLeftPod, slot, kKindLastBossSidePod, 0);
  AttachPart(1, kRightPod, slot, kKindLastBossSidePod, 0);
  AttachPart(-1, kTail, slot, kKindLastBossTailRoot, 0);
}

void BehindTorso(int slot) {
  Steer(slot, 32, 224 - Timer(slot) / 3 % 224, 64);
  // The fire clock wraps at 8192, a multiple of both 256 and 8, so both volley cadences stay even
  // across the wrap.
  const int clock = Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 8192;
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (clock % 256 == 0)
    ShotWithSound(kSoundVolley4,
                  {.angle = 256, .x = x, .y = BellyY(slot), .speed = 6, .kind = kBulletWheelHub});
  // The spread fires only while the player is more than 64 pixels below the core; each of its
  // three shots is offset from the aim by r % 256 - 128.
  if (clock % 8 == 0 && PlayerY() > y + Px(64)) {
    const int aim = AimFrom(x, y);
    for (int i = 0; i < 3; ++i) {
      const int r = NextRandom();
      ShotWithSound(kSoundVolley2, {.angle = aim + r % 256 - 128,
                                    .x = x,
                                    .y = BellyY(slot),
                                    .speed = 64,
                                    .kind = kBulletBrakeThenSpeed});
    }
  }
  Timer(slot) += 1;
  // When the torso falls, live bullets are cancelled before the pods and tail are attached.
  if (PartDownOrGone(slot, kTorso, kKindLastBossTorso)) {
    NextPhase(slot, kPodsDocking);
    BossFlag = 0;
    CancelLiveBullets();
    ReleasePodsAndTail(slot);
  }
}

// A pod that is docked, or already shot down, no longer holds the core back.
bool PodIn(int slot, int pod) {
  // Short-circuiting means the pod's own phase is read through its slot only when the pod is
  // neither down nor gone.
  return PartDownOrGone(slot, pod, kKindLastBossSidePod) ||
         Enemies(kPhase, PartSlot(slot, pod)) == 2;
}

// Swaying is switched off and the core drifts toward x 0, 128 pixels down; the timer counts here
// but never ends the phase.
void PodsDocking(int slot) {
  Enemies(kSwayX, slot) = 0;
  Enemies(kTargetY, slot) = Px(128);
  SteerX(slot, 512, 0, 64);
  SteerY(slot, 1024, Enemies(kTargetY, slot), 64);
  Timer(slot) += 1;
  if (PodIn(slot, kLeftPod) && PodIn(slot, kRightPod)) {
    NextPhase(slot, kExposed);
    // Once both pods are in, the contact class changes from the spec's 1 to 10.
    Enemies(kContactClass, slot) = 10;
    BossWarning(1, 1);
    BossWarning(2, 1);
  }
}

void Exposed(int slot) {
  // The height cycles through 64..127 pixels, one step every four frames, with a vertical
  // acceleration of 32 instead of 64.
  Steer(slot, 32, Timer(slot) / 4 % 64 + 64, 32);
  Refill(slot);
  if (++Timer(slot) > kExposedFrames) NextPhase(slot, kCoreFight);
}

void CoreFightVolleys(int slot, int clock) {
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // Within each 1024-frame cycle, the hub fires at clock 512 and the chains at clock 1023.
  if (clock % 1024 == 512)
    ShotWithSound(kSoundVolley5,
                  {.angle = 256, .x = x, .y = BellyY(slot), .speed = 3, .kind = kBulletWheelHub});
  if (clock % 1024 == 1023) {
    const int angle = Enemies(kMoveAngle, slot);
    for (int k = 0; k < 2; ++k) {
      // The two chain heads spawn on either side of the core, offset by Cos and Sin times 384, and
      // both fly along kMoveAngle.
      const int cx = x + Cos(angle - 230 + 460 * k) * 384;
      const int cy = y + Sin(angle - 100 + 200 * k) * 384;
      const int chain = ShotWithSound(
          kSoundLaser, {.angle = angle, .x = cx, .y = cy, .speed = 64, .kind = kBulletChain});
      // Only a spawned chain gets its head set up; a refused one is left alone.
      if (chain != kSpawnRefused) MakeChainHead(chain, 16);
    }
  }
}

void CoreFight(int slot) {
  Steer(slot, 32, 256 - Timer(slot) / 2 % 256, 64);
  const int clock = Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 4096;
  // Volleys begin only after 1280 frames, and the core self-destructs once the timer passes 3840.
  if (Timer(slot) > kCoreFightFireFrom) CoreFightVolleys(slot, clock);
  if (++Timer(slot) > kCoreFightFrames) SelfDestruct(slot);
}

// The second frame of the core's death lets loose six satellites and the
// final form, each in a group of its own so the core's death leaves them be.
void ReleaseFinalStage(int slot) {
  BossFlag = 0;
  CancelLiveBullets();
  for (int k = 0; k < kSatellites; ++k)
    NewGroup(AttachPart(1, k, slot, kKindLastBossSatellite, 32));
  // The final form uses part index 8, past the six satellites at 0..5.
  NewGroup(AttachPart(1, 8, slot, kKindLastBossFinalForm, 48));
}

// On placement the core arrives and attaches its torso and lower body; while alive it runs the
// pause tick, then its phase, then BossKeepInsideAndMove; while dying it only steps its death.
void Core(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      BossArrive(slot, kSpec);
      AttachPart(-1, kTorso, slot, kKindLastBossTorso, 0);
      AttachPart(1, kLowerBody, slot, kKindLastBossLowerBody, 0);
      break;
    case kEnemyAlive:
      break;
    case kEnemyDying:
      // ReleaseFinalStage runs on the frame kDeathTimer reads 1, before that frame's
      // EnemyDeathStep.
      if (Enemies(kDeathTimer, slot) == 1) ReleaseFinalStage(slot);
      EnemyDeathStep(slot, 180, 0, 0, 2);
      return;
    default:
      return;
  }
  BossPauseTick(slot);
  switch (Enemies(kPhase, slot)) {
    case kWarning: BossWarningStep(slot); break;
    case kComingIn: ComingIn(slot); break;
    case kBehindLowerBody: BehindLowerBody(slot); break;
    case kBehindTorso: BehindTorso(slot); break;
    case kPodsDocking: PodsDocking(slot); break;
    case kExposed: Exposed(slot); break;
    default: CoreFight(slot); break;
  }
  BossKeepInsideAndMove(slot);
}
}  // namespace

// Returns true only while the part is alive and its holder still stands; a dying part steps its
// death, and a downed holder switches the part to dying for the next call.
bool AssemblyPartAlive(int slot, bool holderDown) {
  if (Enemies(kState, slot) == kEnemyDying) {
    EnemyDeathStep(slot, 60, 0, 0, 3);
    return false;
  }
  if (holderDown) {
    Enemies(kState, slot) = kEnemyDying;
    return false;
  }
  return Enemies(kState, slot) == kEnemyAlive;
}

// Refused spawns are skipped, so no bullet field is written through kSpawnRefused.
void SetBulletRow(int bullet, int row) {
  if (bullet != kSpawnRefused) Bullets(BulletField::kImageRow, bullet) = row;
}

void CancelLiveBullets() { CancelBullets(0, true, false); }

// Moves a point along angle a; the pixel count is multiplied by 8 before it scales Cos or Sin.
int AheadX(int x, int a, int pixels) { return x + Cos(a) * pixels * 8; }
int AheadY(int y, int a, int pixels) { return y + Sin(a) * pixels * 8; }

// Registers the core's tick under kKindLastBoss, then installs the remaining last-boss kinds.
void InstallLastBossKinds() {
  RegisterKind(kKindLastBoss, Core);
  InstallLastBossBodyKinds();
  InstallLastBossTailKinds();
  InstallLastBossChainKinds();
  InstallLastBossFinalKinds();
}
