// What the world-state hash sees: every byte of the hashed parts of the
// record, the random cursor and the scanned slots of every pool, and nothing
// of the parts left out on purpose (scene variables, image handles, slots
// beyond a pool's count).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/fixed_math.h"
#include "stage/pools.h"
#include "stage/stage_debug.h"
#include "stage/world_state.h"

namespace {

uint8_t* ByteOf(void* base, size_t offset) { return static_cast<uint8_t*>(base) + offset; }

struct Probe {
  const char* what;
  std::function<void()> change;
  bool hashed;
};

class WorldHashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    RandomIndex = 0;
  }
};

TEST_F(WorldHashTest, SeesTheHashedPartsAndNothingElse) {
  const Probe probes[] = {
      {"first byte of the score state", [] { *ByteOf(&World.score, 0) ^= 1; }, true},
      {"last byte of the score state", [] { *ByteOf(&World.score, sizeof World.score - 1) ^= 1; },
       true},
      {"first byte of the play state", [] { *ByteOf(&World.play, 0) ^= 1; }, true},
      {"last byte of the play state", [] { *ByteOf(&World.play, sizeof World.play - 1) ^= 1; },
       true},
      {"the random cursor", [] { RandomIndex += 1; }, true},
      {"a field of the last scanned enemy slot", [] { Enemies(kState, EnemyPool.count - 1) = 1; },
       true},
      {"a layer's history", [] { LayerPool.historyY[1023][127] = 5; }, true},
      {"a pool's group counter", [] { BulletPool.groupCounter += 1; }, true},
      {"an enemy slot beyond the count", [] { Enemies(kState, EnemyPool.count) = 1; }, false},
      {"an image handle", [] { Players(kImage, 0) = 77; }, false},
      {"first byte of the scene state", [] { *ByteOf(&World.scene, 0) ^= 1; }, false},
      {"last byte of the scene state", [] { *ByteOf(&World.scene, sizeof World.scene - 1) ^= 1; },
       false},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.what);
    ResetWorld();
    const uint64_t before = WorldStateHash();
    probe.change();
    EXPECT_EQ(WorldStateHash() != before, probe.hashed);
  }
}

// The hash walks the record in a fixed order: moving a value from one
// field to its neighbour must show, or two different states could collide.
TEST_F(WorldHashTest, TellsNeighbouringFieldsApart) {
  ShakeX = 3;
  const uint64_t inShakeX = WorldStateHash();
  ShakeX = 0;
  ShakeY = 3;
  EXPECT_NE(WorldStateHash(), inShakeX);
}

TEST_F(WorldHashTest, BootValuesAreTheSameAfterAnyEarlierGame) {
  const uint64_t fresh = WorldStateHash();
  CurrentGame.score = 1234;
  SpawnCount = 9;
  Enemies(kX, 3) = 40;
  EnemyPool.count = 1024;
  ReplayPlayback = 1;
  ResetWorld();
  EXPECT_EQ(WorldStateHash(), fresh);
  EXPECT_EQ(ReplayPlayback, 0);
  EXPECT_EQ(EnemyPool.count, 512);
}

}  // namespace
