// Enemy bullets: the spawner and the per-frame update of every bullet kind,
// emitters, chains, wheels and the erasing by the player's objects.
#pragma once

#include "core/object_pool.h"

// The result of a spawner that made nothing.
constexpr int kSpawnRefused = 9999;

// Returns the new bullet's slot, or kSpawnRefused: during the early
// invulnerability, under a cover tile (unless ignoreMap is 1), below the
// field, more than 200 pixels from the view centre, or with the pool full.
int SpawnBullet(int angle, int x, int y, int speed, int kind, int delay, int ignoreMap);

// The per-frame update of BulletPool; players is PlayerPool.
void UpdateBullets(ObjectPool& players);

// Every bullet in use starts vanishing at picture column animFrame;
// resetAge restarts its age at 0, stop clears its velocity.
void CancelBullets(int animFrame, bool resetAge, bool stop);

// 1 when a spawn at (x, y) is refused: the refusals shared by SpawnBullet
// and SpawnChild, before a slot is looked for.
int SpawnRefusedAt(int x, int y, int ignoreMap);
