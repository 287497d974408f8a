// Extra slots of an enemy: parts tied to their parent and group, and
// independent children (missiles and drones).
#pragma once

#include "core/enemy_kinds.h"

// Creates a part of partKind next to parentSlot in slot order (direction 1
// upward, -1 downward; offset shifts the start of the search), links it into
// the parent's part table where its template says so, and returns its slot.
// Never fails: with no free slot in the searched direction it takes slot 1.
int AttachPart(int direction, int partNo, int parentSlot, EnemyKind partKind, int offset);

// Launches a child enemy (kFirstChildKind and after) from slot 128 up.
// Returns its slot, or kSpawnRefused (9999) under the same refusals as a bullet.
int SpawnChild(int speed, int x, int y, int angle, EnemyKind child, int health, int ignoreMap);
