// Stage results: the clear bonus, lives turned into money, the record on the
// screen, the scene's timing and what comes after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/config.h"
#include "frontend/results.h"
#include "frontend/scenes.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

using headless::DrawCall;

// Each case is traced as lives × 20000 + notes × 100, plus 3000000 if the shot was unused and
// 1000000 if the special was unused, then × 100 / (100 + 20 × power). For example 1085000 × 100 /
// 120 truncates to 904166. The 100000-lives case gives 2000000000, which is built as int64 so the
// expected value is exact.
TEST(ClearBonusTest, FollowsTheFormulaForEveryShotPower) {
  struct Case {
    int lives, notes, usedShot, usedSpecial, power;
    int64_t bonus;
  };
  const Case cases[] = {
      {3, 250, 1, 0, 0, (3 * 20000 + 250 * 100 + 1000000) * 100 / 100},
      {3, 250, 1, 0, 1, int64_t(3 * 20000 + 250 * 100 + 1000000) * 100 / 120},  // truncated
      {3, 250, 1, 0, 2, int64_t(3 * 20000 + 250 * 100 + 1000000) * 100 / 140},
      {3, 0, 0, 0, 0, 3 * 20000 + 4000000},
      {0, 0, 1, 1, 0, 0},
      {2, 10, 1, 1, -3, 2 * 20000 + 10 * 100},  // a damaged setting scores like 0
      {100000, 0, 1, 1, 0, int64_t(100000) * 20000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClearBonus(c.lives, c.notes, c.usedShot, c.usedSpecial, c.power), c.bonus)
        << c.lives << " lives, " << c.notes << " notes, power " << c.power;
  }
  EXPECT_EQ(ClearBonus(3, 250, 1, 0, 1), 904166);
}

// UsedShot and UsedSpecial start at 1, so no unused-weapon bonus or badge shows unless a test
// clears them.
class ResultsTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    UsedShot = 1;
    UsedSpecial = 1;
    // A frame counts as a results frame when it draws kekka.bmp. Its fixed rows are read: money at
    // y 452, lives at 72, score at 384, the two bonus lines from x 300 joined by '|', and the
    // 32-wide stage number. Badges are the kekka.bmp cuts that start at y 480.
    WatchFrames([this](int frame, const std::vector<DrawCall>& draws) {
      if (!DrawsOf(draws, "data\\kekka.bmp").empty()) {
        resultsFrames += 1;
        lastResults = draws;
        moneyLine = GlyphRow(draws, 16, 452);
        livesLine = GlyphRow(draws, 16, 72);
        scoreLine = GlyphRow(draws, 16, 384);
        badges = DrawsOf(draws, "data\\kekka.bmp", 480).size();
        bonusTexts = GlyphRow(draws, 16, 120, 300) + "|" + GlyphRow(draws, 16, 144, 300);
        stageNumber = GlyphRow(draws, 32, 8 + 16);
      }
      if (!DrawsOf(draws, "data\\text_bg.bmp").empty()) {
        // One entry per page, however many frames it stays.
        for (const std::string& text : SystemTexts(draws)) {
          if (storyTexts.empty() || storyTexts.back() != text) storyTexts.push_back(text);
        }
      }
      if (!DrawsOf(draws, "data\\story\\end_story.bmp").empty()) endingFrames += 1;
      // Steers only once the test's own queued input has run out, so scripted input is never
      // overridden.
      if (autopilot && headless::QueuedFrames() == 0) Steer(draws, frame);
    });
  }

  // Moves every scene on: Shot for the results, Slow for a story, Space for
  // the ending.
  static void Steer(const std::vector<DrawCall>& draws, int) {
    if (!DrawsOf(draws, "data\\text_bg.bmp").empty()) {
      // The idle frame before Slow gives each page a fresh press rather than one held from the
      // page before.
      headless::QueueIdle(1);
      headless::QueuePad(ButtonMap[2], 1);
    } else if (!DrawsOf(draws, "data\\story\\end_story.bmp").empty()) {
      headless::QueueKey(kKeySpace, 1);
    } else {
      headless::QueuePad(ButtonMap[1], 1);
    }
  }

  bool autopilot = false;
  int resultsFrames = 0;
  int endingFrames = 0;
  size_t badges = 0;
  std::string moneyLine, livesLine, scoreLine, bonusTexts, stageNumber;
  std::vector<std::string> storyTexts;
  std::vector<DrawCall> lastResults;
};

TEST_F(ResultsTest, TheBonusIsScoredWithExtendsAndLivesBecomeMoney) {
  // Stage 2, story mode, character 5, 3 lives. At power 0 the bonus is 3 × 20000 + 250 × 100 +
  // 1000000 = 1085000. Added to an accumulator of 0, it passes 1000000 once, giving one extend, so
  // 4 lives and a remainder of 85000.
  ClearedStage(2, 0, 5, 3);
  CurrentGame.noteStock = 250;
  CurrentGame.score = 500000;
  CurrentGame.extendAccumulator = 0;
  UsedShot = 1;
  UsedSpecial = 0;
  StageStats[2][kStatTotal] = 123;
  ShopState(kMoneyItem) = 7;
  // Filled with -1 so the zeros the scene writes can be told apart from untouched slots.
  std::fill(std::begin(RecentGains), std::end(RecentGains), -1);
  RecentGainCursor = 0;
  autopilot = true;
  StageResults();

  const int bonus = 1085000;
  EXPECT_EQ(CurrentGame.score, 500000 + bonus);
  EXPECT_EQ(StageStats[2][kStatBonus], bonus);
  EXPECT_EQ(StageStats[2][kStatTotal], 123 + bonus);
  EXPECT_EQ(LivesLeft(), 4) << "the bonus passed one extend";
  EXPECT_EQ(CurrentGame.extendAccumulator, bonus - 1000000);
  EXPECT_EQ(PlaysOf("sound\\wav_extend.wav"), 1);
  EXPECT_EQ(ShopState(kMoneyItem), 7 + 4) << "money counts the lives after the extend";
  // The gain and four empty ones behind it in the ring.
  EXPECT_EQ(RecentGains[0], bonus);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(RecentGains[k], 0);
  EXPECT_EQ(RecentGainCursor, 5);

  // The money row is the old money, the lives and the new total (7, 4, 11). The lives row is 4 ×
  // 20000 = 80000. The score row is 500000 + 1085000.
  EXPECT_EQ(moneyLine, "     7    4      11");
  EXPECT_EQ(livesLine, "    4   20000     80000");
  EXPECT_EQ(scoreLine, "   1585000");
  EXPECT_EQ(stageNumber, " 2");
  std::string saved = folder.Read("save/config.dat");
  ASSERT_EQ(saved.size(), 424u);
  int32_t money = 0;
  // Each config value is a 4-byte slot read in native byte order, and the money sits at slot
  // kShopStateBase + kMoneyItem.
  std::memcpy(&money, saved.data() + 4 * (kShopStateBase + kMoneyItem), 4);
  EXPECT_EQ(money, 11) << "the money reaches the file";
}

TEST_F(ResultsTest, BadgesAndTheirBonusesShowOnlyForWhatWasNotUsed) {
  struct Case {
    int usedShot, usedSpecial;
    size_t badges;
    std::string texts;
  };
  const Case cases[] = {
      {1, 1, 0, "|"},
      {0, 1, 1, " 3000000|"},
      {1, 0, 1, "| 1000000"},
      {0, 0, 2, " 3000000| 1000000"},
  };
  for (const Case& c : cases) {
    // Stage 1, mode 1, character 0, 0 lives, so only the unused-weapon bonuses give non-zero text.
    ClearedStage(1, 1, 0, 0);
    UsedShot = c.usedShot;
    UsedSpecial = c.usedSpecial;
    autopilot = true;
    StageResults();
    EXPECT_EQ(badges, c.badges);
    EXPECT_EQ(bonusTexts, c.texts);
  }
}

TEST_F(ResultsTest, TheScreenWaitsSixtyFramesThenEndsOnShotOrAfter720) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pad;  // (pad, frames)
    int frames;
  };
  // Raw pad bits. Autopilot stays off here, so only the queued (state, frames) pairs reach the
  // screen and an empty queue leaves it idle.
  const int shot = 0x10, slow = 0x20;
  const Case cases[] = {
      {"left alone", {}, 720},
      {"Shot held from the stage", {{shot, 100}}, 61},
      {"Shot pressed and released early", {{0, 20}, {shot, 40}}, 720},
      {"Slow does not end it", {{0, 99}, {slow, 200}}, 720},
      {"Shot with other buttons", {{0, 199}, {shot | slow | 0x1, 1}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearedStage(1, 1, 0, 0);
    resultsFrames = 0;
    headless::ClearInputQueue();
    for (const auto& [pad, frames] : c.pad) headless::QueuePad(pad, frames);
    StageResults();
    EXPECT_EQ(resultsFrames, c.frames);
  }
}

TEST_F(ResultsTest, AReplayEarnsNoMoneyAndPlaysNoStory) {
  // Character 0, stage 2 has a script here, so an empty storyTexts shows that the replay skipped
  // it rather than found nothing.
  WriteScript("demo_neri_02.txt", {"\x82\xA0", "#w", "#e"});
  ClearedStage(2, 0, 0, 5);
  ReplayPlayback = 1;
  ShopState(kMoneyItem) = 40;
  autopilot = true;
  StageResults();
  EXPECT_EQ(ShopState(kMoneyItem), 40);
  EXPECT_EQ(moneyLine, "    40    0      40");
  // The y 428 row shows the money gained.
  EXPECT_EQ(GlyphRow(lastResults, 16, 428), "  0");
  EXPECT_TRUE(storyTexts.empty());
  EXPECT_EQ(CurrentStage, 3) << "the replay goes on to the next stage";
}

// Scripts are named demo_<character>_<stage>. The cases show Neri's clear as the only one with an
// ending sequence, the guest with no script, and each ending case setting GameEnded and
// StageLoopEnd together. GameCleared is set only for a story clear that is not a replay.
TEST_F(ResultsTest, TheGameGoesOnOrEndsByModeStageAndCharacter) {
  struct Case {
    const char* name;
    int mode, stagePos, character, replay;
    const char* story;  // the script that must be played, or nullptr
    int nextStage, ended, cleared;
    bool ending;
  };
  const Case cases[] = {
      {"story, stage 2 of Sol & Nar", 0, 2, 1, 0, "demo_solnar_02.txt", 3, 0, 0, false},
      {"story, stage 5 of Zuv", 0, 5, 4, 0, "demo_zuv_05.txt", 6, 0, 0, false},
      {"story cleared by Neri", 0, 6, 0, 0, "demo_neri_06.txt", -1, 1, 1, true},
      {"story cleared by Ivra", 0, 6, 3, 0, "demo_ivra_06.txt", -1, 1, 1, false},
      {"story cleared by a guest", 0, 6, 5, 0, nullptr, -1, 1, 1, false},
      {"score attack of stage 4", 4, 1, 0, 0, nullptr, -1, 1, 0, false},
      {"story replay of Neri", 0, 6, 0, 1, nullptr, -1, 1, 0, false},
  };
  const std::string kPage = "\x82\xA0\x82\xA2";  // あい
  for (const char* name : {"demo_neri_06.txt", "demo_solnar_02.txt", "demo_zuv_05.txt", "demo_ivra_06.txt",
                           "demo_garbel_06.txt"}) {
    // Each script is one page, then "#w" and "#e", so a played story records exactly kPage.
    WriteScript(name, {kPage, "#w", "#e"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearedStage(c.stagePos, c.mode, c.character, 2);
    // For a non-story mode the mode number is used as the stage, for example mode 4 plays stage 4.
    CurrentStage = c.mode == 0 ? c.stagePos : c.mode;
    ReplayPlayback = c.replay;
    GameEnded = 0;
    GameCleared = 0;
    StageLoopEnd = 0;
    storyTexts.clear();
    endingFrames = 0;
    headless::ClearSoundLog();
    autopilot = true;
    StageResults();
    // stagePos moves on by one in every case, the last ones included.
    EXPECT_EQ(CurrentGame.stagePos, c.stagePos + 1);
    EXPECT_EQ(GameEnded, c.ended);
    EXPECT_EQ(StageLoopEnd, c.ended);
    EXPECT_EQ(GameCleared, c.cleared);
    if (c.nextStage > 0) {
      EXPECT_EQ(CurrentStage, c.nextStage);
    }
    EXPECT_EQ(endingFrames > 0, c.ending);
    if (c.story != nullptr) {
      EXPECT_EQ(storyTexts, std::vector<std::string>{kPage});
      EXPECT_EQ(LoadsOf("sound\\qevm_story.ogg"), 1);
    } else {
      EXPECT_TRUE(storyTexts.empty());
    }
    EXPECT_EQ(LoadsOf("sound\\qevm_clear.ogg"), 1);
  }
}

TEST_F(ResultsTest, TheOpeningStoryBelongsToANewStoryGameOnly) {
  struct Case {
    const char* name;
    int mode, character, replay, continues;
    int story;  // whose opening must play: 0..4 (neri .. zuv), or -1
  };
  const Case cases[] = {
      {"Neri starts her story", 0, 0, 0, 0, 0},
      {"Zuv starts his story", 0, 4, 0, 0, 4},
      {"a guest has no story", 0, 5, 0, 0, -1},
      {"score attack", 3, 0, 0, 0, -1},
      {"a replay of a story game", 0, 0, 1, 1, -1},
      {"after a continue", 0, 1, 0, 1, -1},
  };
  // Each opening has a page of its own length, so a wrong file shows.
  const char* const names[] = {"neri", "solnar", "garbel", "ivra", "zuv"};
  for (int i = 0; i < 5; ++i) {
    // Character i's page is i + 1 pairs long, so Zuv (i = 4) has five pairs.
    WriteScript(std::string("demo_") + names[i] + "_00.txt", {Repeat("\x82\xA0", i + 1), "#w", "#e"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModeIndex = c.mode;
    CurrentGame.character = c.character;
    ReplayPlayback = c.replay;
    ContinuesUsed = c.continues;
    storyTexts.clear();
    headless::ClearSoundLog();
    headless::ClearInputQueue();
    autopilot = true;
    OpeningStory();
    if (c.story >= 0) {
      EXPECT_EQ(storyTexts, std::vector<std::string>{Repeat("\x82\xA0", c.story + 1)});
      EXPECT_EQ(LoadsOf("sound\\qevm_story.ogg"), 1);
    } else {
      EXPECT_TRUE(storyTexts.empty());
      EXPECT_EQ(LoadsOf("sound\\qevm_story.ogg"), 0);
    }
  }
}

}  // namespace
