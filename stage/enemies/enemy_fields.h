// Field numbers of the enemy, bullet and effect pools beyond the shared ones
// of core/object_pool.h, and the state values the three pools move through.
#pragma once

#include "core/pool_view.h"

// EnemyPool: enemies, bosses and their parts.
enum class EnemyField : int {
  kSteerX = 2,  // -1, 0, +1: side SteerX last accelerated toward
  kHomeX = 3,   // entry column, or the pivot x of PlaceOnArm
  kSwayX = 4,   // bosses: half width of the sway, pixels
  kMuzzleX = 6,
  kSteerY = 10,
  kHomeY = 11,
  kTargetY = 12,  // bosses: y they steer toward
  kMuzzleY = 14,
  kLayer = 16,         // 1 wrecks, 2 and 3 ground, 4 air
  kContactClass = 17,  // 1 untouchable, 2 shootable ground, 9+ hurts on contact
  kWork0 = 19,
  kWork1 = 20,
  kWork2 = 21,
  kWork3 = 22,
  kWork4 = 23,
  kWork5 = 24,
  kWork6 = 25,
  kWork7 = 26,
  kFireClock = 27,
  kHealth = 28,
  kMaxHealth = 29,
  kDrops = 31,  // drops[0..7] lie in fields 31..38 (ObjectPool::list)
  kPathClock = 40,
  kScoreValue = 42,
  kTurnRate = 45,
  kAnimDir = 54,
  kImageRow = 55,
  kParent = 57,
  kParts = 58,  // parts[0..255] lie in fields 58..313 (ObjectPool::table)
  kPartNo = 314,
  kGroup = 315,
  kPhaseTimer = 317,
  kHitFlash = 318,
  kSpawnParam = 319,
  kDeathTimer = 320,
  kMirror = 321,
  kPhase = 322,
  kDeathSound = 324,
};
using EnemyView = PoolView<EnemyField>;

// The scratch fields of the formation kinds (2, 3, 4); their parts get them
// from the carrier (parts.cpp).
namespace FormationField {
// path fliers: column of the path table, +1 per 16 frames
constexpr EnemyField kPathColumn = EnemyField::kWork0;
// path fliers: row of the path table
constexpr EnemyField kPathRow = EnemyField::kWork2;
// orbs: angle from the carrier's heading, -256, 0 or +256
constexpr EnemyField kOrbSide = EnemyField::kWork0;
// orbs: distance from the carrier
constexpr EnemyField kOrbRadius = EnemyField::kWork1;
}  // namespace FormationField

// The scratch fields bosses, their parts and the segment chains (tails, arms,
// ropes) share.
namespace PartField {
// a swaying part: the angle of its sway
constexpr EnemyField kSwayPhase = EnemyField::kWork0;
// a dying chain segment: frames before it bursts; a kill or a self-destruction clears it
constexpr EnemyField kDyingWait = EnemyField::kWork0;
// the last boss's claw arms and claws: 1 for the outer pair
constexpr EnemyField kOuterPair = EnemyField::kWork4;
// a rope segment (69): the slot the rope hangs from
constexpr EnemyField kRopeRoot = EnemyField::kWork6;
// a chain segment: segments still to hang behind it
constexpr EnemyField kToTip = EnemyField::kWork7;
// a boss: frames its volleys wait after a damage step
constexpr EnemyField kDamagePause = EnemyField::kWork7;
}  // namespace PartField

// The scratch fields of the stage 3 boss's orbiting pods (903, 904).
namespace OrbitField {
// its angle round the boss at the start, 128 apart
constexpr EnemyField kOrbitStart = EnemyField::kWork0;
// orbit steps taken, wrapping at 1024
constexpr EnemyField kOrbitSteps = EnemyField::kWork1;
// grows by 8 a frame to 1024; the ellipse is 1.5 x this wide
constexpr EnemyField kOrbitRadius = EnemyField::kWork2;
}  // namespace OrbitField

// The scratch field of the turret drones (children 504 and 509).
namespace ChildField {
// 0 or 1, the lowest bit of its launch speed: the speed, and so the turn direction, of the turrets
// it drops
constexpr EnemyField kTurretTurn = EnemyField::kWork0;
}  // namespace ChildField

// Item drops of an enemy: drops[0] power items, [1] the second item kind,
// [2] notes.
enum DropIndex : int { kDropPower = 0, kDropSecond = 1, kDropNotes = 2 };

enum EnemyState : int { kEnemyFree = 0, kEnemyPlaced = 1, kEnemyAlive = 2, kEnemyDying = 3 };

// BulletPool: enemy bullets.
enum class BulletField : int {
  kWork0 = 19,
  kWork1 = 20,
  kWork2 = 21,
  kWork3 = 22,
  kWork4 = 23,
  kWork5 = 24,
  kWork6 = 25,
  kWork7 = 26,
  kFireClock = 27,
  kHealth = 28,     // erasing touches survived before the bullet is erased
  kMaxHealth = 29,  // kind-67 followers restore health from it
  kTurnRate = 45,
  kBlend = 48,  // 0 alpha, 1 additive, 2 and 3 the kit's modes 3 and 4
  kTurnStep = 50,
  kImageRow = 55,
  kParent = 57,
  kPhaseTimer = 317,  // appearing: delay left; flying: age; vanishing: frames
  kHitFlash = 318,
  kPhase = 322,
};
using BulletView = PoolView<BulletField>;

// The scratch fields of the chain kinds (kBulletChain, kBulletWanderingChain).
namespace ChainField {
// 1 for the head, and for a follower whose chain broke
constexpr BulletField kIsHead = BulletField::kWork0;
// members still to add behind it (kind 67: its place)
constexpr BulletField kLinks = BulletField::kWork1;
// the speed it was fired with
constexpr BulletField kLaunchSpeed = BulletField::kWork2;
// 1 once it leads or was pulled after its parent
constexpr BulletField kStretched = BulletField::kWork3;
// kind 67's seventh member sways with it
constexpr BulletField kWobblePhase = BulletField::kWork4;
// kind 67's head: frames between its choices
constexpr BulletField kWanderPeriod = BulletField::kWork6;
}  // namespace ChainField

// The scratch fields of the wheel kinds (kBulletWheelHub, kBulletWheelSpoke).
namespace WheelField {
// the spoke's direction from the hub
constexpr BulletField kSpokeAngle = BulletField::kWork0;
// offset from the hub = radius x (Cos, Sin) of the angle
constexpr BulletField kSpokeRadius = BulletField::kWork1;
// the hub: the speed it was fired with
constexpr BulletField kLaunchSpeed = BulletField::kWork2;
// the spoke: phase of its radius' sway
constexpr BulletField kSpokeWobble = BulletField::kWork2;
// the spoke: counts up to 256 as the wheel opens
constexpr BulletField kSpokeGrowth = BulletField::kWork3;
}  // namespace WheelField

// The scratch fields the movers (bullet_movers.cpp) keep from frame to frame.
namespace MoverField {
// the meander's next quarter turn, +256 or -256
constexpr BulletField kMeanderTurn = BulletField::kWork0;
// quarter turns the meander made
constexpr BulletField kMeanderTurns = BulletField::kWork1;
// returning and aiming launcher: the speed it was fired with
constexpr BulletField kLaunchSpeed = BulletField::kWork0;
}  // namespace MoverField

enum BulletState : int {
  kBulletFree = 0,
  kBulletAppearing = 1,
  kBulletFlying = 2,
  kBulletVanishing = 3
};

// EffectPool: effects and, in the last 32 slots, banners.
enum class EffectField : int {
  kWork0 = 19,
  kWork1 = 20,
  kWork7 = 26,
  kFlashFrames = kWork0,      // muzzle flash: its duration
  kFlashStartScale = kWork1,  // muzzle flash: its scale at the start
  kFadeLevel = kWork0,        // text banners: how far they have faded in
  kOwner = kWork7,            // the spawn's owner argument
  kBannerClock = 40,
  kBlend = 48,
  kEffectAge = 56,
  kImageRow = 55,
  kParent = 57,  // muzzle flash: the enemy it follows
  kPhaseTimer = 317,
  kMirror = 321,
  kPhase = 322,  // banners: 0 waiting, 1 coming in, 2 going out
};
using EffectView = PoolView<EffectField>;

enum EffectState : int {
  kEffectFree = 0,
  kEffectWaiting = 1,
  kEffectRunning = 2,
  kEffectFinished = 3
};

// The banner slots at the top of EffectPool.
constexpr int kBannerSlots = 32;
