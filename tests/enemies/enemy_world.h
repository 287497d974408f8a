// A bare stage world for the enemy-side tests: trig and random tables,
// working pool capacities, an empty 8-tile map scrolled to its start, the
// ship of character 0 at (0, 400) and recognisable sound handles.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/object_pool.h"

class EnemyWorld : public ::testing::Test {
 protected:
  void SetUp() override;

  // Sound handle of SoundEffectTable[effect] in this world.
  static int SoundHandle(int effect) { return 5000 + effect; }
  // Effect numbers played since SetUp, in order.
  static std::vector<int> PlayedEffects();
};

// A kind whose script does nothing, so that a test enemy stays as it is set.
constexpr int kInertKind = 3999;

// Slots of a pool whose state is not 0.
int LiveSlots(const ObjectPool& pool);
// Number of live slots of a pool with this kind (any state but 0).
int LiveOfKind(const ObjectPool& pool, int kind);
// Puts an alive inert enemy at (x, y) pixels in slot.
void PlaceEnemy(int slot, int xPixels, int yPixels, int contactClass = 10);
// n drawable picture handles on the headless kit (cuts of one small picture).
std::vector<int> TestImages(int n);
// The values NextRandom would return next, without drawing them.
std::vector<int> UpcomingRandoms(int n);
