// The game-over screen: stage boxes, totals and frame rate, and the new
// goods the shop gets from the game's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config.h"
#include "frontend/results.h"
#include "frontend/scenes.h"
#include "frontend/shop_catalogue.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

using headless::DrawCall;

// Inputs to OfferShopItems, and the item numbers it must report in order.
struct OfferCase {
  const char* name;
  int reached, cleared, character, lives;
  std::vector<std::pair<int, int>> states;  // (item, state) set before
  std::vector<int> offered;
};

TEST(OfferTest, ProgressOffersSongsAndEachCharactersUnlocks) {
  // Songs 25 to 30 are put on sale in advance, so story cases see only the unlocks that clearing
  // the story adds.
  const std::vector<std::pair<int, int>> songsOnSale = {{25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 1}};
  // The songs go first, so states in extra that are set later override them.
  auto with = [&](std::vector<std::pair<int, int>> extra) {
    extra.insert(extra.begin(), songsOnSale.begin(), songsOnSale.end());
    return extra;
  };
  // Each stage reached offers one song, from 25 upward, unless that song's state is already 1 or
  // 2. A clear adds item 5 and, for most characters, one more item. Item 36 also needs 20 lives
  // and item 35 at state 2.
  const OfferCase cases[] = {
      {"lost in stage 3", 3, 0, 0, 0, {}, {25, 26, 27}},
      {"score attack", 1, 0, 2, 0, {}, {25}},
      {"nothing reached", 0, 0, 0, 0, {}, {}},
      {"songs already on sale or bought", 4, 0, 0, 0, {{25, 2}, {26, 1}}, {27, 28}},
      {"Neri's story", 6, 1, 0, 0, {}, {25, 26, 27, 28, 29, 30, 5, 21, 34}},
      {"Sol & Nar's story", 6, 1, 1, 0, songsOnSale, {5, 0}},
      {"Garo & Bella's story", 6, 1, 2, 0, songsOnSale, {5, 35}},
      {"Ivra's story", 6, 1, 3, 0, songsOnSale, {5, 1}},
      {"Zuv's story", 6, 1, 4, 0, songsOnSale, {5, 37}},
      {"Pont's story", 6, 1, 5, 0, songsOnSale, {5, 38}},
      {"Teslafy's story", 6, 1, 6, 0, songsOnSale, {5, 39}},
      {"Vey's story", 6, 1, 7, 0, songsOnSale, {5}},
      {"20 lives with Ivra bought", 6, 1, 7, 20, with({{35, 2}}), {5, 36}},
      {"19 lives with Ivra bought", 6, 1, 7, 19, with({{35, 2}}), {5}},
      {"20 lives, Ivra only on sale", 6, 1, 7, 20, with({{35, 1}}), {5}},
      {"everything already bought", 6, 1, 0, 30, with({{5, 2}, {21, 2}, {34, 2}, {35, 2}, {36, 2}}), {}},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets every shop state so that no case sees the offers of an earlier one.
    SetDefaultConfig();
    for (const auto& [item, state] : c.states) ShopState(item) = state;
    // Snapshot used to check that items which are not offered are left unchanged.
    int32_t before[kShopItems];
    for (int i = 0; i < kShopItems; ++i) before[i] = ShopState(i);
    int offered[kMaxShopOffers];
    const int count = OfferShopItems(c.reached, c.cleared, c.character, c.lives, offered);
    EXPECT_EQ(std::vector<int>(offered, offered + count), c.offered);
    for (int i = 0; i < kShopItems; ++i) {
      const bool isOffered = std::find(c.offered.begin(), c.offered.end(), i) != c.offered.end();
      // Being offered sets an item's state to 1; no other item may change.
      EXPECT_EQ(ShopState(i), isOffered ? 1 : before[i]) << "item " << i;
    }
  }
}

// Sorts each presented frame by whether it draws the wall picture: such frames are the records
// screen, and the rest are the notice of new goods.
class GameOverTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    WatchFrames([this](int, const std::vector<DrawCall>& draws) {
      if (!DrawsOf(draws, "data\\wall.bmp").empty()) {
        recordFrames += 1;
        // Cleared on each records frame, so it ends up holding the boxes of the last one.
        boxes.clear();
        for (const DrawCall& d : draws) {
          if (d.kind == headless::DrawKind::kBox) boxes.push_back(d);
        }
        lastRecords = draws;
      } else {
        noticeFrames += 1;
        // Overwritten on each notice frame, so it ends up holding the texts of the last one.
        notice = SystemTexts(draws);
      }
    });
  }

  // Records the stage result first and only then zeroes the counters, so that only frames of
  // GameOverScreen are counted.
  void GameOver(int stagePos, int mode, int character, int lives) {
    ClearedStage(stagePos, mode, character, lives);
    recordFrames = noticeFrames = 0;
    notice.clear();
    GameOverScreen();
  }

  int recordFrames = 0;
  int noticeFrames = 0;
  std::vector<DrawCall> boxes;
  std::vector<DrawCall> lastRecords;
  std::vector<std::string> notice;
};

TEST_F(GameOverTest, OneBoxPerStageReachedBesideTheTotals) {
  struct Case {
    int stagePos, mode;
    size_t stageBoxes;
  };
  // Stage position 7 still gives 6 boxes; modes 5 and 2 give a single box.
  const Case cases[] = {{4, 0, 4}, {7, 0, 6}, {0, 0, 0}, {1, 5, 1}, {3, 2, 1}};
  for (const Case& c : cases) {
    SetDefaultConfig();
    // Confirm has to be held for 61 frames to leave the records; the 60-frame test below shows
    // that 60 frames are not enough.
    headless::QueuePad(ButtonMap[1], 61);
    GameOver(c.stagePos, c.mode, 0, 0);
    ASSERT_EQ(boxes.size(), c.stageBoxes + 1) << "stage position " << c.stagePos;
    for (size_t i = 0; i < c.stageBoxes; ++i) {
      // Three boxes per column: box 4 is column 1, row 1, so it spans x 224 to 416 and y 188 to
      // 324.
      EXPECT_EQ(boxes[i].x, 24 + 200 * int(i / 3));
      EXPECT_EQ(boxes[i].y, 44 + 144 * int(i % 3));
      EXPECT_EQ(boxes[i].x2, 216 + 200 * int(i / 3));
      EXPECT_EQ(boxes[i].y2, 180 + 144 * int(i % 3));
      EXPECT_EQ(boxes[i].filled, 1);
    }
    // The totals box is the last box drawn.
    EXPECT_EQ(boxes.back().x, 424);
    EXPECT_EQ(boxes.back().y2, 180);
  }
}

TEST_F(GameOverTest, RecordsTotalsAndFrameRate) {
  StageStats[1][kStatEnemies] = 1200;
  StageStats[2][kStatEnemies] = 34;
  StageStats[2][kStatDeaths] = 3;
  StageStats[7][kStatEnemies] = 5;  // counted in the totals, though no box shows it
  FrameCounterAll = 3000;
  // 3000 frames over 50 whole seconds gives 60 frames a second.
  PlayMilliseconds = 50999;  // 50 whole seconds
  headless::QueuePad(ButtonMap[1], 61);
  GameOver(2, 0, 0, 0);
  EXPECT_EQ(AverageFps, 60);
  // Row 1 of each box, in 8-pixel digits from x = left + 104.
  EXPECT_EQ(GlyphRow(lastRecords, 8, 44 + 20 + 8, 24 + 104, 216), "1200");
  EXPECT_EQ(GlyphRow(lastRecords, 8, 188 + 20 + 8, 24 + 104, 216), "34");
  EXPECT_EQ(GlyphRow(lastRecords, 8, 188 + 4 + 8, 24 + 104, 216), "2") << "the stage number";
  EXPECT_EQ(GlyphRow(lastRecords, 8, 188 + 116 + 8, 24 + 104, 216), "3");
  // 1200 + 34 + 5: stage 7's count is included.
  EXPECT_EQ(GlyphRow(lastRecords, 8, 64 + 8, 528, 616), "1239");
  EXPECT_EQ(GlyphRow(lastRecords, 8, 192 + 8, 528, 616), "60");
}

TEST_F(GameOverTest, AGameShorterThanASecondHasNoFrameRate) {
  FrameCounterAll = 10;
  // 999 ms is zero whole seconds, and the frame rate is then 0.
  PlayMilliseconds = 999;
  headless::QueuePad(ButtonMap[1], 61);
  GameOver(1, 0, 0, 0);
  EXPECT_EQ(AverageFps, 0);
}

TEST_F(GameOverTest, TheRecordsStayAMinuteUnlessShotIsPressedAfterASecond) {
  ShopState(25) = 2;  // nothing new: no notice
  // Held for only 60 frames, the records stay for the full 3600 frames.
  headless::QueuePad(ButtonMap[1], 60);
  GameOver(1, 0, 0, 0);
  EXPECT_EQ(recordFrames, 3600);
  EXPECT_EQ(noticeFrames, 0);
}

TEST_F(GameOverTest, TheNoticeListsTheNewGoodsInItsOwnWords) {
  ShopState(25) = 2;
  ShopState(26) = 1;
  GameCleared = 1;
  // The records take all 61 held frames; then 30 held frames carry on into the notice without
  // ending it, and a release and one press do end it, which makes 32 notice frames.
  headless::QueuePad(ButtonMap[1], 61);  // the records; still held on the notice
  headless::QueuePad(ButtonMap[1], 30);
  headless::QueueIdle(1);
  headless::QueuePad(ButtonMap[1], 1);
  // Stage 7 offers songs 27 to 30 (25 is bought and 26 is on sale) plus the clear's unlocks, under
  // a heading line.
  GameOver(7, 0, 0, 0);
  EXPECT_EQ(recordFrames, 61);
  EXPECT_EQ(noticeFrames, 32);
  const std::vector<std::string> expected = {
      "\x83\x56\x83\x87\x83\x62\x83\x76\x82\xC9\x90\x56\x8F\xA4\x95\x69\x93\xFC\x89\xD7\x81\x49",
      "\x82\x52\x96\xCA\x82\xCC\x8B\xC8",  // ３面の曲
      "\x82\x53\x96\xCA\x82\xCC\x8B\xC8",
      "\x82\x54\x96\xCA\x82\xCC\x8B\xC8",
      "\x82\x55\x96\xCA\x82\xCC\x8B\xC8",
      "\x83\x58\x83\x52\x83\x41\x83\x41\x83\x5E\x83\x62\x83\x4E\x83\x82\x81\x5B\x83\x68",
      "\x83\x47\x83\x93\x83\x66\x83\x42\x83\x93\x83\x4F\x8B\xC8",
      "\x83\x4B\x83\x8D\x81\x95\x83\x78\x83\x89",
  };
  EXPECT_EQ(notice, expected);
}

TEST_F(GameOverTest, TheNoticeEndsByItselfAfterTenSeconds) {
  headless::QueuePad(ButtonMap[1], 61);
  GameOver(1, 0, 0, 0);
  // 600 frames is ten seconds at 60 frames a second.
  EXPECT_EQ(noticeFrames, 600);
  // Reaching stage 1 puts song 25 on sale, even though nothing was pressed.
  EXPECT_EQ(ShopState(25), 1);
}

}  // namespace
