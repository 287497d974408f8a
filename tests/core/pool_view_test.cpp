#include "core/pool_view.h"

#include <gtest/gtest.h>

namespace {

enum class TestField : int { kOwn = 2 };

// The slot set-ups write through Set and draw random numbers inside its list,
// so the hashes depend on these three properties.
TEST(PoolView, SetWritesTheListedValuesInOrderAndNothingElse) {
  static ObjectPool pool;
  ConstructPool(pool);
  pool.f[kSpeed][7] = 5;
  const PoolView<TestField> view(pool);
  int draws = 0;
  view.Set(7, {{kX, ++draws}, {TestField::kOwn, ++draws}, {kY, ++draws}, {kX, 40}});

  EXPECT_EQ(pool.f[kX][7], 40) << "a field listed twice keeps the later value";
  EXPECT_EQ(pool.f[static_cast<int>(TestField::kOwn)][7], 2) << "values are taken in list order";
  EXPECT_EQ(pool.f[kY][7], 3);
  EXPECT_EQ(pool.f[kSpeed][7], 5) << "a field left out keeps its value";
  EXPECT_EQ(pool.f[kScale][7], 0x10000);
  EXPECT_EQ(pool.f[kX][6], 0) << "other slots are untouched";
  EXPECT_EQ(pool.f[kX][8], 0);
}

}  // namespace
