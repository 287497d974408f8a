// Field numbers of the enemy, bullet and effect pools beyond the shared ones
// of core/object_pool.h, and the state values the three pools move through.
#pragma once

// EnemyPool: enemies, bosses and their parts.
namespace EnemyField {
enum : int {
  kSteerX = 2,      // -1, 0, +1: side SteerX last accelerated toward
  kHomeX = 3,       // entry column, or the pivot x of PlaceOnArm
  kSwayX = 4,       // bosses: half width of the sway, pixels
  kMuzzleX = 6,
  kSteerY = 10,
  kHomeY = 11,
  kTargetY = 12,    // bosses: y they steer toward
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
}  // namespace EnemyField

// The scratch fields of the formation kinds (2, 3, 4); their parts get them
// from the carrier (parts.cpp).
namespace FormationField {
enum : int {
  kPathColumn = EnemyField::kWork0,  // path fliers: column of the path table, +1 per 16 frames
  kPathRow = EnemyField::kWork2,     // path fliers: row of the path table
  kOrbSide = EnemyField::kWork0,     // orbs: angle from the carrier's heading, -256, 0 or +256
  kOrbRadius = EnemyField::kWork1,   // orbs: distance from the carrier
};
}  // namespace FormationField

// The scratch fields bosses, their parts and the segment chains (tails, arms,
// ropes) share.
namespace PartField {
enum : int {
  kSwayPhase = EnemyField::kWork0,    // a swaying part: the angle of its sway
  kDyingWait = EnemyField::kWork0,    // a dying chain segment: frames before it bursts; a kill
                                      // or a self-destruction clears it
  kOuterPair = EnemyField::kWork4,    // the last boss's claw arms and claws: 1 for the outer pair
  kRopeRoot = EnemyField::kWork6,     // a rope segment (69): the slot the rope hangs from
  kToTip = EnemyField::kWork7,        // a chain segment: segments still to hang behind it
  kDamagePause = EnemyField::kWork7,  // a boss: frames its volleys wait after a damage step
};
}  // namespace PartField

// The scratch fields of the stage 3 boss's orbiting pods (903, 904).
namespace OrbitField {
enum : int {
  kOrbitStart = EnemyField::kWork0,   // its angle round the boss at the start, 128 apart
  kOrbitSteps = EnemyField::kWork1,   // orbit steps taken, wrapping at 1024
  kOrbitRadius = EnemyField::kWork2,  // grows by 8 a frame to 1024; the ellipse is 1.5 x this wide
};
}  // namespace OrbitField

// The scratch field of the turret drones (children 504 and 509).
namespace ChildField {
enum : int {
  kTurretTurn = EnemyField::kWork0,  // 0 or 1, the lowest bit of its launch speed: the speed, and
                                     // so the turn direction, of the turrets it drops
};
}  // namespace ChildField

// Item drops of an enemy: drops[0] power items, [1] the second item kind,
// [2] notes.
enum DropIndex : int { kDropPower = 0, kDropSecond = 1, kDropNotes = 2 };

enum EnemyState : int { kEnemyFree = 0, kEnemyPlaced = 1, kEnemyAlive = 2, kEnemyDying = 3 };

// BulletPool: enemy bullets.
namespace BulletField {
enum : int {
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
}  // namespace BulletField

// The scratch fields of the chain kinds (kBulletChain, kBulletWanderingChain).
namespace ChainField {
enum : int {
  kIsHead = BulletField::kWork0,        // 1 for the head, and for a follower whose chain broke
  kLinks = BulletField::kWork1,         // members still to add behind it (kind 67: its place)
  kLaunchSpeed = BulletField::kWork2,   // the speed it was fired with
  kStretched = BulletField::kWork3,     // 1 once it leads or was pulled after its parent
  kWobblePhase = BulletField::kWork4,   // kind 67's seventh member sways with it
  kWanderPeriod = BulletField::kWork6,  // kind 67's head: frames between its choices
};
}  // namespace ChainField

// The scratch fields of the wheel kinds (kBulletWheelHub, kBulletWheelSpoke).
namespace WheelField {
enum : int {
  kSpokeAngle = BulletField::kWork0,   // the spoke's direction from the hub
  kSpokeRadius = BulletField::kWork1,  // offset from the hub = radius x (Cos, Sin) of the angle
  kLaunchSpeed = BulletField::kWork2,  // the hub: the speed it was fired with
  kSpokeWobble = BulletField::kWork2,  // the spoke: phase of its radius' sway
  kSpokeGrowth = BulletField::kWork3,  // the spoke: counts up to 256 as the wheel opens
};
}  // namespace WheelField

// The scratch fields the movers (bullet_movers.cpp) keep from frame to frame.
namespace MoverField {
enum : int {
  kMeanderTurn = BulletField::kWork0,   // the meander's next quarter turn, +256 or -256
  kMeanderTurns = BulletField::kWork1,  // quarter turns the meander made
  kLaunchSpeed = BulletField::kWork0,   // returning and aiming launcher: the speed it was fired with
};
}  // namespace MoverField

enum BulletState : int {
  kBulletFree = 0, kBulletAppearing = 1, kBulletFlying = 2, kBulletVanishing = 3
};

// EffectPool: effects and, in the last 32 slots, banners.
namespace EffectField {
enum : int {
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
}  // namespace EffectField

enum EffectState : int {
  kEffectFree = 0, kEffectWaiting = 1, kEffectRunning = 2, kEffectFinished = 3
};

// The banner slots at the top of EffectPool.
constexpr int kBannerSlots = 32;
