// The bare stage world for the enemy-side tests, with an inert kind to
// stand test enemies in, and helpers that count slots and make pictures.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/enemy_kinds.h"
#include "core/object_pool.h"
#include "tests/support/bare_stage_world.h"

class EnemyWorld : public ::testing::Test {
 protected:
  void SetUp() override;
};

// A kind whose script does nothing, so that a test enemy stays as it is set.
constexpr EnemyKind kInertKind = EnemyKind(3999);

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
