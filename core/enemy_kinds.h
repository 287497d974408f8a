// Every enemy kind by name. The number is the value kept in EnemyPool's
// `kind` field, in the map codes and so in replays: never renumber a kind.
// Stage play registers a script for each (stage/enemies/kind_registry.h);
// the map compiler and the tests find kinds by these names too.
#pragma once

enum EnemyKind : int {
  kKindNone = 0,  // no script: a slot holding it is freed at its first update

  // The common air formations.
  kKindFormation = 2,     // a leader and sixteen followers on one path
  kKindFormationOrb = 3,  // an orb held by an orb carrier
  kKindOrbCarrier = 4,    // an invisible leader or follower carrying three orbs

  // Stage set 1.
  kKindWeaver = 30,
  kKindHoverer = 31,
  kKindClimber = 32,
  kKindMidboss1 = 33,
  // Stage set 2.
  kKindTwinGunWeaver = 34,
  kKindRingDropper = 35,
  kKindBursterCarrier = 36,
  kKindMidboss2 = 37,
  // Stage set 3.
  kKindHelixWeaver = 38,
  kKindWeavingStream = 39,
  kKindHeavyBomber = 40,
  kKindMidboss3 = 41,
  // Stage set 4.
  kKindWideFanWeaver = 50,
  kKindDroneCarrier = 51,
  kKindMineLayer = 52,
  kKindMineLayerCrest = 53,
  kKindMidboss4 = 54,
  kKindMidboss4Crest = 55,
  // Stage set 5.
  kKindTurningGunship = 56,
  kKindTwinGunHoverer = 57,
  kKindChainThrower = 58,
  kKindChainThrowerBlade = 59,
  kKindBouncingBlob = 60,  // also the halves it splits into
  kKindMidboss5 = 61,
  kKindMidboss5GunPod = 62,
  // Stage set 6.
  kKindWingedGunship = 63,
  kKindWingedGunshipWing = 64,
  kKindFanGunship = 65,
  kKindArmedCruiser = 66,
  kKindArmedCruiserArm = 67,  // one segment of the arm
  kKindMidboss6 = 68,
  kKindMidboss6Rope = 69,  // one segment of the rope

  // Ground enemies.
  kKindConvoy = 101,
  kKindGunEmplacement = 102,
  kKindGroundPiece = 103,
  kKindGroundPieceCluster = 104,
  kKindTurret = 105,
  kKindTwinStreamFort = 106,  // stage set 1's large ground enemy
  kKindRingFort = 107,        // stage set 2's
  kKindSideGunFort = 108,     // stage set 3's
  kKindDroneFort = 109,       // stage set 4's
  kKindTurretBase = 110,      // stage set 5's
  kKindTurretBaseGun = 111,
  kKindTwinGunBunker = 112,  // stage set 6's
  kKindSpiteMine = 113,      // the late ground piece: fires once when destroyed
  kKindCrossFortress = 114,  // stage set 6's second

  // Children, launched by SpawnChild.
  kKindSideGunDropper = 500,
  kKindCurlingDrone = 501,
  kKindReturningRingDrone = 502,
  kKindHomingMissile = 503,
  kKindSpiralTurretDropper = 504,
  kKindTwinSpiralDropper = 505,
  kKindFallingBomb = 506,
  kKindBackSprayMissile = 507,
  kKindFastHomingMissile = 508,
  kKindFlowerTurretDropper = 509,
  kKindDivingMissile = 510,

  // Stage 3 boss's weapon parts.
  kKindBoss3NearGunner = 901,  // the row of gunners 64 pixels down
  kKindBoss3FarGunner = 902,   // the row 128 pixels down
  kKindBoss3Pod = 903,         // orbiting pods
  kKindBoss3TurningPod = 904,  // orbiting pods facing along the orbit

  // The stage bosses and the parts of stage 5's.
  kKindBoss1 = 1000,
  kKindBoss2 = 1010,
  kKindBoss3 = 1020,
  kKindBoss4 = 1030,
  kKindBoss5 = 1040,
  kKindBoss5OuterWing = 1041,
  kKindBoss5InnerWing = 1042,

  // The last boss's core and assembly.
  kKindLastBoss = 1050,
  kKindLastBossTorso = 1051,
  kKindLastBossLowerBody = 1052,
  kKindLastBossHead = 1053,
  kKindLastBossUpperArm = 1054,
  kKindLastBossHand = 1055,
  kKindLastBossSideArm = 1056,
  kKindLastBossSideClaw = 1057,
  kKindLastBossSidePod = 1058,
  kKindLastBossPodGun = 1059,
  kKindLastBossTailRoot = 1060,
  kKindLastBossTail = 1061,  // one segment of the tail
  kKindLastBossClawArm = 1062,
  kKindLastBossClaw = 1063,
  kKindLastBossSatellite = 1064,
  kKindLastBossSatelliteTail = 1065,
  kKindLastBossFinalForm = 1066,
  kKindLastBossFinalFormTail = 1067,

  // The bosses' body sprites.
  kKindBossBody = 2000,       // stage bosses 1 to 3
  kKindCarrierBody = 2001,    // stage boss 4
  kKindBoss5BodyHalf = 2002,  // stage boss 5, two halves
};

// Children are launched by their number counted from the first child kind.
constexpr EnemyKind kFirstChildKind = kKindSideGunDropper;
