// The enemy world of the enemy suite with a boss fight on top: bosses come
// in through the spawn list as the map would place them, and frames run the
// enemy, bullet and effect updates. The ship is kept out of the bullets'
// reach (state 0, still aimed at) so a fight runs its full course.
#pragma once

#include <functional>

#include "tests/enemies/enemy_world.h"

class BossWorld : public EnemyWorld {
 protected:
  void SetUp() override;
};

// Adds a spawn-list entry with this map code at x pixels, due at once, and
// runs the frame that places it. Returns the slot of the enemy of `kind`.
int ArriveByCode(int code, int kind, int xPixels = 0);
// One frame of the enemy side: enemies, bullets, effects.
void Frame();
// Runs frames until done() holds after a frame, at most limit frames.
// Returns the frames run, or -1 if done() never held.
int FramesUntil(const std::function<bool()>& done, int limit);
void Frames(int n);
// A kill by the player's shots as the shot hit makes it.
void Kill(int slot);
// Count of live enemies of a kind.
int Count(int kind);
// The first live enemy of a kind, or -1.
int FindKind(int kind);
// Live bullets of a kind.
int BulletsOfKind(int kind);
