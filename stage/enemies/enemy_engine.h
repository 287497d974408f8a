// The machinery every enemy and boss runs on: placement from the map, the
// per-frame sweep, the shared motion and test operations the kind scripts
// call, the player being hit, the death sequences and enemy drawing.
#pragma once

#include "core/object_pool.h"
#include "stage/player.h"

// The per-frame update: one map placement, then every slot in increasing
// order (hit flash, kind script, image, body contact with the player).
void UpdateEnemies(PlayerView players);
// Places at most one due entry of the spawn list.
void PlaceFromMap();

// The defaults of a freshly taken slot of any pool (enemies, bullets,
// effects). x, y, state, kind, group, parts, spawnParam and image are kept.
void ResetSlot(ObjectPool& pool, int slot);

// The player object playerSlot has been hit: power, invulnerability, shake,
// a life, the stage's death count, the explosion ring, every bullet cancelled.
void PlayerHit(PlayerView players, int playerSlot);

// One frame of an ordinary enemy's death (duration, bottom margin in pixels,
// blast style 0..3, mode 1..3 in the air, 4..6 wrecks on the ground).
void EnemyDeathStep(int slot, int duration, int margin, int blast, int mode);
// One frame of a boss's death; ends the stage after 360 frames.
void BossDeathStep(int slot);

// Every alive enemy of the slot's group starts dying, without score or drops.
void KillGroup(int slot);
// Every enemy of the slot's group, the slot included, is freed at once.
void FreeGroup(int slot);
// Takes the next group number of EnemyPool for the slot and returns it.
int NewGroup(int slot);

// Accelerate toward a target coordinate; the caller moves the enemy.
void SteerX(int slot, int maxSpeed, int targetX, int accel);
void SteerY(int slot, int maxSpeed, int targetY, int accel);
// Places a part at the end of a two-joint arm hanging from its parent.
void PlaceOnArm(int slot, int baseAngle, int armLength, int side, int pivotTurn,
                int pivotDistance, int armTurn, int drawTurn);

// 1 when the active player lies strictly within radius pixels of (x, y).
int PlayerWithin(int radius, int x, int y);
// 1 when the special attack holds enemy fire back in this frame.
int FireHeld();
// The warning glow at the enemy's muzzle; speed 0..3 selects its size.
void MuzzleFlash(int slot, int speed);

// The active player's position and the aim from a point toward it.
int PlayerX();
int PlayerY();
int AimFrom(int x, int y);

// Drawing: pass 0 the ground layers (before the cover tiles), pass 1 the air.
void DrawEnemies(int pass);
void DrawEnemyGauge(int slot);
