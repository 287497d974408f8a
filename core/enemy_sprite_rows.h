// The rows of EnemySpriteTable by the picture they hold. The game's kinds
// draw from them, and the stage art generator paints and the sheet cuts
// fill the same rows, so all three name a picture alike.
//
// Rows 1..16 hold the common enemies (teki_00) all game long. Rows 64..73
// and 200 hold the current stage's own sheet (teki_0N) and rows 96..111 and
// 128 its boss sheet (boss_0N), so there one number is a different picture
// in each stage: each stage's names are listed under it.
#pragma once

enum EnemySpriteRow : int {
  // Common enemies.
  kRowFormation = 1,  // formation fighters, orbs and the stage 3 boss's gunners
  kRowMissile = 2,    // missile children
  kRowConvoy = 11,
  kRowGunEmplacement = 12,
  kRowGroundPiece = 13,
  kRowGroundPieceCluster = 14,  // drawn by its pieces; the row stays empty
  kRowTurret = 16,

  // Every stage: its large ground enemy and, in the next column, its wreck.
  kRowLargeGround = 64,
  // Stage set 1.
  kRowWeaver = 65,
  kRowHoverer = 66,
  kRowClimber = 67,
  kRowMidboss1 = 68,
  // Stage set 2.
  kRowTwinGunWeaver = 65,
  kRowRingDropper = 66,
  kRowBursterCarrier = 67,
  kRowMidboss2 = 68,
  // Stage set 3.
  kRowHelixWeaver = 65,
  kRowWeavingStream = 66,
  kRowHeavyBomber = 67,
  kRowMidboss3 = 68,
  // Stage set 4.
  kRowWideFanWeaver = 65,
  kRowDroneCarrier = 66,
  kRowMineLayer = 67,
  kRowMineLayerCrest = 68,
  kRowMidboss4 = 69,
  kRowMidboss4Crest = 70,
  kRowDrone = 200,  // drone children
  // Stage set 5.
  kRowTurretBaseGun = 65,
  kRowTurningGunship = 66,
  kRowTwinGunHoverer = 67,
  kRowChainThrower = 68,
  kRowChainThrowerBlade = 69,
  kRowBouncingBlob = 70,  // and its halves in the next columns
  kRowMidboss5 = 71,
  kRowMidboss5GunPod = 72,
  // Stage set 6.
  kRowWingedGunship = 65,
  kRowWingedGunshipWing = 66,
  kRowFanGunship = 67,
  kRowSpiteMine = 68,
  kRowCrossFortress = 69,
  kRowArmedCruiser = 70,
  kRowArmedCruiserArm = 71,
  kRowMidboss6 = 72,
  kRowMidboss6Rope = 73,

  // The boss sheet: the boss itself, then its parts, and its body sprites.
  kRowBoss = 96,
  kRowBoss5OuterWing = 97,
  kRowBoss5InnerWing = 98,
  kRowLastBossTorso = 97,
  kRowLastBossLowerBody = 98,
  kRowLastBossHead = 99,
  kRowLastBossUpperArm = 100,
  kRowLastBossHand = 101,
  kRowLastBossSideArm = 102,
  kRowLastBossSideClaw = 103,
  kRowLastBossSidePod = 104,
  kRowLastBossPodGun = 105,
  kRowLastBossTailRoot = 106,
  kRowLastBossTail = 107,
  kRowLastBossClawArm = 108,
  kRowLastBossClaw = 109,
  kRowLastBossSatellite = 110,  // also the final form
  kRowLastBossChain = 111,      // the satellites' and the final form's tails
  kRowBossBody = 128,
};
