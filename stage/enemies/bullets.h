// Enemy bullets: the spawner and the per-frame update of every bullet kind,
// emitters, chains, wheels and the erasing by the player's objects.
#pragma once

#include "core/object_pool.h"
#include "stage/player.h"

// Bullet kinds (the `kind` field). Most fly straight and differ only in
// their picture row, which is the kind number; the others run a program of
// their own (bullet_movers.cpp, bullet_emitters.cpp, bullet_chains.cpp).
enum BulletKind : int {
  kBulletRow0 = 0,  // straight, picture row 0
  kBulletRow1 = 1,
  kBulletRow2 = 2,
  kBulletRow3 = 3,
  kBulletRow4 = 4,
  kBulletSpinning5 = 5,  // straight, spinning by 64 a frame
  kBulletSlowSpinning = 6,
  kBulletRow7 = 7,
  kBulletSpinning8 = 8,
  kBulletRow9 = 9,
  kBulletSpinning10 = 10,
  kBulletGlowing = 11,  // additive
  kBulletRow12 = 12,
  kBulletRow13 = 13,
  kBulletRow14 = 14,
  kBulletRow15 = 15,
  kBulletRow16 = 16,
  kBulletCurvingAccelerator = 17,
  kBulletRotatingEmitter = 18,
  kBulletStopAndReturn = 19,
  kBulletTurningEmitter = 20,
  kBulletSideSpray = 21,
  kBulletAccelerating = 22,
  kBulletPairLauncher = 23,
  kBulletRingDropper = 24,
  kBulletHoming = 25,
  kBulletLateHoming = 26,
  kBulletBrakingBurster = 27,
  kBulletHomingMine = 28,
  kBulletAimedAtStart = 29,
  kBulletCurlingSpray = 30,
  kBulletStopAimGo = 31,
  kBulletPulsing = 32,
  kBulletWeaving = 33,
  kBulletGroundGlow = 34,  // sticks to the ground even while the special holds bullets
  kBulletHelix = 35,
  kBulletHelixStrand = 36,
  kBulletAimedHelix = 37,
  kBulletAimedHelixStrand = 38,
  kBulletTriangle = 39,
  kBulletTriangleShot = 40,
  kBulletMeander = 41,
  kBulletSurging = 42,
  kBulletSideEmitter = 43,
  kBulletSideGun = 44,
  kBulletLateCurving = 45,
  kBulletReturning = 46,
  kBulletAimingLauncher = 47,
  kBulletSpiralTurret = 48,
  kBulletAimedFan = 49,
  kBulletTwinSpiral = 50,
  kBulletFlower = 51,
  kBulletCurving = 52,
  kBulletChain = 53,
  kBulletStarTurret = 54,
  kBulletRotor = 55,
  kBulletAimedRotor = 56,
  kBulletPentagonTurret = 57,
  kBulletBouncer = 58,
  kBulletRotorShot = 59,
  kBulletTough60 = 60,  // erased by the ninth touch
  kBulletTough61 = 61,
  kBulletGroundMine = 62,  // sticks to the ground like kBulletGroundGlow
  kBulletTough63 = 63,
  kBulletBrakeThenSpeed = 64,
  kBulletWheelHub = 65,
  kBulletWheelSpoke = 66,
  kBulletWanderingChain = 67,
  kBulletKindCount,
};

// The result of a spawner that made nothing.
constexpr int kSpawnRefused = 9999;

// A bullet to spawn: SpawnBullet({.angle = a, .x = x, .y = y, .speed = 32,
// .kind = kBulletRow3}), naming delay and ignoreMap only where they are not 0.
struct BulletSpawn {
  int angle = 0;  // wrapped into 0..1023
  int x = 0;      // position units
  int y = 0;
  int speed = 0;
  BulletKind kind = kBulletRow0;
  int delay = 0;           // frames it shows before it flies
  bool ignoreMap = false;  // true: spawns under cover tiles too
};

// Returns the new bullet's slot, or kSpawnRefused: during the early
// invulnerability, under a cover tile (unless ignoreMap), below the field,
// more than 200 pixels from the view centre, or with the pool full.
int SpawnBullet(const BulletSpawn& b);

// The per-frame update of BulletPool; players is PlayerPool.
void UpdateBullets(PlayerView players);

// Every bullet in use starts vanishing at picture column animFrame;
// resetAge restarts its age at 0, stop clears its velocity.
void CancelBullets(int animFrame, bool resetAge, bool stop);

// 1 when a spawn at (x, y) is refused: the refusals shared by SpawnBullet
// and SpawnChild, before a slot is looked for.
int SpawnRefusedAt(int x, int y, int ignoreMap);
