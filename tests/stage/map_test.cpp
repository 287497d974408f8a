// Stage maps: reading, the placement list, damaged files, scrolling, cover.
#include <gtest/gtest.h>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "platform/headless/headless_kit.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

// The spawn list is filled from row 63 upward, and within a row from left to right. So column 2
// then column 5 of row 63 come first, then the mark in row 10. SpawnX is the column centre less
// 256 px, in 1/1024 units; for column 2 that is 2*64+32-256 = -96 px. SpawnY is row*65536 +
// column.
TEST(StageMap, PlacementsRunFromTheBottomRowAndKeepColumnOrder) {
  FixtureMap map;
  map.Set(kMapSpawnCode, 0, 10, 16);
  map.Set(kMapSpawnCode, 5, 63, 2);
  map.Set(kMapSpawnParam, 5, 63, 9);
  map.Set(kMapSpawnCode, 2, 63, 1);
  map.Set(kMapCoverTiles, 3, 4, 77);
  StageFixture fixture(1, map);
  fixture.PrepareGame(0);
  ASSERT_EQ(SpawnCount, 3);
  EXPECT_EQ(SpawnCode[0], 1);
  EXPECT_EQ(SpawnCode[1], 2);
  EXPECT_EQ(SpawnCode[2], 16);
  EXPECT_EQ(SpawnX[0], (2 * 64 + 32 - 256) * 1024);
  EXPECT_EQ(SpawnY[0], 63 * 65536 + 2);
  EXPECT_EQ(SpawnY[1], 63 * 65536 + 5);
  EXPECT_EQ(SpawnParam[1], 9);
  EXPECT_EQ(SpawnX[2], (32 - 256) * 1024);
  EXPECT_EQ(SpawnCursor, 0);
  EXPECT_EQ(MapCell(3, 4, kMapCoverTiles), 77);
  // An untouched background cell holds row*4 + column, here 5*4 + 3 = 23.
  EXPECT_EQ(MapCell(3, 5, kMapBackground), 5 * 4 + 3);
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// 64 rows of five marks give 320 candidates, but only kSpawnEntries are kept. The expected last
// entry, row 12 column 0, is 51 full rows of five plus one more mark.
TEST(StageMap, MarksBeyondTheListAreIgnored) {
  FixtureMap map;
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 5; ++c) map.Set(kMapSpawnCode, c, r, 1);  // 320 marks
  StageFixture fixture(1, map);
  fixture.PrepareGame(0);
  EXPECT_EQ(SpawnCount, kSpawnEntries);
  EXPECT_EQ(SpawnY[kSpawnEntries - 1], (63 - 51) * 65536 + 0) << "the last stored mark";
}

// One damaged-file case: a readable name for the test, and how many leading bytes of a valid file
// to keep.
struct DamagedCase {
  const char* name;
  int bytes;  // -1: no file at all
};

class DamagedMapTest : public ::testing::TestWithParam<DamagedCase> {};

// Every damaged case must leave no spawns and an empty far-tile cell, and raise exactly one
// message box with the same fixed text.
TEST_P(DamagedMapTest, GivesAnEmptyMapAfterOneNotice) {
  FixtureMap map;
  map.Set(kMapSpawnCode, 1, 1, 1);
  map.Set(kMapFarTiles, 1, 1, 3);
  StageFixture fixture(1, map);
  std::string bytes = map.FileBytes();
  if (GetParam().bytes < 0) {
    // Writes the map first so the path exists, then deletes the file so the load finds nothing at
    // all.
    fixture.WriteRawMap("");
    std::remove((fixture.Folder() + "/data/map_01.fmf").c_str());
  } else {
    fixture.WriteRawMap(bytes.substr(0, size_t(GetParam().bytes)));
  }
  fixture.PrepareGame(0);
  EXPECT_EQ(SpawnCount, 0);
  EXPECT_EQ(MapCell(1, 1, kMapFarTiles), kEmptyCell);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, "\x83\x47\x83\x89\x81\x5b");  // "error"
}

// Cases: no file, an empty file, 20 header bytes only, and one byte short of 20 + 2560. The lambda
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Files, DamagedMapTest,
                         ::testing::Values(DamagedCase{"missing", -1}, DamagedCase{"empty", 0},
                                           DamagedCase{"headerOnly", 20},
                                           DamagedCase{"oneByteShort", 20 + 2560 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// 5000 extra 0x01 bytes after a valid file do not disturb the layers that were read, and layer 5
// stays 0.
TEST(StageMap, LongerFilesAreReadUpToTheFiveLayers) {
  FixtureMap map;
  map.Set(kMapSpawnParam, 7, 63, 42);
  StageFixture fixture(1, map);
  fixture.WriteRawMap(map.FileBytes() + std::string(5000, '\x01'));
  fixture.PrepareGame(0);
  EXPECT_EQ(MapCell(7, 63, kMapSpawnParam), 42);
  EXPECT_EQ(MapCell(0, 0, 5), 0) << "layers 5 and 7 are never filled";
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

// Counts the frames presented through the headless kit while PrepareGame runs; it must be exactly
// 120.
TEST(StageMap, StartCardLastsExactly120Frames) {
  StageFixture fixture;
  const int before = headless::FramesPresented();
  fixture.PrepareGame(0);
  EXPECT_EQ(headless::FramesPresented() - before, 120);
}

// Every image PrepareGame loads must be released by FreeStageAssets, and the table entries checked
// here must be zeroed.
TEST(StageMap, FreeingReleasesEveryStagePicture) {
  StageFixture fixture;
  const int before = headless::LiveImageCount();
  fixture.PrepareGame(0);
  EXPECT_GT(headless::LiveImageCount(), before);
  FreeStageAssets();
  EXPECT_EQ(headless::LiveImageCount(), before);
  EXPECT_EQ(TileImages[5], 0);
  EXPECT_EQ(EnemySpriteTable[64 * 16], 0);
}

class ScrollTest : public ::testing::Test {
 protected:
  // Resets the map geometry, the layer pool, the scroll layers, the stage result and all shake
  // state, so each test starts with still layers and no shake.
  void SetUp() override {
    SetMapGeometry();
    ResetPool(LayerPool);
    SetScrollLayers();
    StageResult = 0;
    ShakeTimer = 0;
    ShakeX = ShakeY = ShakeVelX = ShakeVelY = 0;
  }
};

// After 40 frames, layer 0 has sped up to 256 and layer 1 to 512. StageResult 1 brings both to 0
// and freezes the y positions. StageResult 2 does not restart them.
TEST_F(ScrollTest, LayersAccelerateToTheirSpeedAndStopForTheBoss) {
  for (int i = 0; i < 40; ++i) ScrollAndShake();
  EXPECT_EQ(Layers(kVy, 0), 256);
  EXPECT_EQ(Layers(kVy, 1), 512);
  StageResult = 1;
  for (int i = 0; i < 40; ++i) ScrollAndShake();
  EXPECT_EQ(Layers(kVy, 1), 0);
  const int y = Layers(kY, 2);
  ScrollAndShake();
  EXPECT_EQ(Layers(kY, 2), y) << "at rest during the boss fight";
  StageResult = 2;
  for (int i = 0; i < 10; ++i) ScrollAndShake();
  EXPECT_EQ(Layers(kVy, 1), 0) << "after the boss the layers keep their standstill";
}

// The y value 1024 px - 100 plus 512 goes past the limit, so 4096 px (4096 * 1024 units) is
// subtracted.
TEST_F(ScrollTest, TheMapRepeatsAfter4096Pixels) {
  Layers(kY, 1) = 1024 * 1024 - 100;
  Layers(kVy, 1) = 512;
  ScrollAndShake();
  EXPECT_EQ(Layers(kY, 1), 1024 * 1024 - 100 + 512 - 4096 * 1024);
}

// For the first 59 frames the horizontal offset stays within 64 px. On the 60th frame the timer
// reaches 0 and both offsets snap to 0.
TEST_F(ScrollTest, ShakeEndsCentredWhenItsTimerRunsOut) {
  ShakeTimer = 60;
  ShakeX = 1500;
  ShakeY = 1200;
  ShakeVelX = 2500;
  ShakeVelY = 2100;
  for (int i = 0; i < 59; ++i) {
    ScrollAndShake();
    EXPECT_LT(std::abs(ShakeX / 1024), 64) << "frame " << i;
  }
  ScrollAndShake();
  EXPECT_EQ(ShakeTimer, 0);
  EXPECT_EQ(ShakeX, 0);
  EXPECT_EQ(ShakeY, 0);
}

// Positions outside the map read as no cover, however the cells are set: x of ±400 px, or y of
// 5000 px.
TEST_F(ScrollTest, CoverOutsideTheMapIsOpen) {
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) MapCell(c, r, kMapCoverTiles) = 1;
  Layers(kY, 2) = 0;
  EXPECT_EQ(CoverAt(0, 100 * 1024), 1);
  EXPECT_EQ(CoverAt(-400 * 1024, 100 * 1024), 0);
  EXPECT_EQ(CoverAt(400 * 1024, 100 * 1024), 0);
  EXPECT_EQ(CoverAt(0, 5000 * 1024), 0);
  // With layer 2 at y 0, x 0 maps to column (0+256+32)/64 = 4. y 64 maps to row (64+32)/64 = 1,
  // the cleared cell, so the result is 0. y 200 maps to row 3, which is still covered.
  MapCell(4, 1, kMapCoverTiles) = kEmptyCell;
  // Column ((x + 256 px + 32 px) / 64), row ((y + 32 px) / 64).
  EXPECT_EQ(CoverAt(0, 64 * 1024), 0);
  EXPECT_EQ(CoverAt(0, 200 * 1024), 1);
}

}  // namespace
