// The placement-code table is read by the game and by the map compiler: a
// row that names a kind nobody scripted, a code written twice, or a stage
// without its boss would pass the compiler's checks and fail only in play.
#include <gtest/gtest.h>

#include <set>

#include "core/game_constants.h"
#include "core/map_codes.h"
#include "stage/enemies/kind_registry.h"

namespace {

TEST(MapCodesTest, EveryCodePlacesAKindWithAScript) {
  for (const MapCode& row : kMapCodes) {
    SCOPED_TRACE(row.name);
    EXPECT_NE(FindKindScript(row.kind), nullptr) << "kind " << row.kind;
  }
}

TEST(MapCodesTest, EachCodeHasOneRowThatLookupFinds) {
  std::set<int> seen;
  for (const MapCode& row : kMapCodes) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(seen.insert(row.code).second) << "code " << row.code << " written twice";
    EXPECT_EQ(FindMapCode(row.code), &row);
    // Layer 3 holds one byte per cell, and 255 marks an empty cell.
    EXPECT_GT(row.code, 0);
    EXPECT_LT(row.code, 255);
  }
  EXPECT_EQ(FindMapCode(0), nullptr);
  EXPECT_EQ(FindMapCode(255), nullptr);
}

TEST(MapCodesTest, EveryStageHasOneBossAndOneMidbossOfItsOwn) {
  for (int stage = 1; stage <= kStageCount; ++stage) {
    SCOPED_TRACE(stage);
    int bosses = 0;
    int midbosses = 0;
    for (const MapCode& row : kMapCodes) {
      if (row.stage != stage) continue;
      bosses += row.role == kBossCode;
      midbosses += row.role == kMidbossCode;
    }
    EXPECT_EQ(bosses, 1);
    EXPECT_EQ(midbosses, 1);
  }
  for (const MapCode& row : kMapCodes) {
    EXPECT_EQ(row.stage == 0, row.role == kCommonCode) << row.name;
  }
}

}  // namespace
