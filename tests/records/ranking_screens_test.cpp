// The ranking menu, the list with its scrolling and held-key repeat, and the
// score breakdown of one entry.
#include <cstring>
#include <string>
#include <vector>

#include "records/ranking_screens.h"
#include "records/records.h"
#include "stage/world_state.h"
#include "tests/records/records_harness.h"

namespace {

// ｽﾄｰﾘｰﾓｰﾄﾞ, ｽｺｱｱﾀｯｸ 1ﾒﾝ, ｽｺｱｱﾀｯｸ 6ﾒﾝ, ﾙｲｹｲｽｺｱ
const std::string kStoryTitle = "\xBD\xC4\xB0\xD8\xB0\xD3\xB0\xC4\xDE";
const std::string kStage1Title = "\xBD\xBA\xB1\xB1\xC0\xAF\xB8 1\xD2\xDD";
const std::string kStage6Title = "\xBD\xBA\xB1\xB1\xC0\xAF\xB8 6\xD2\xDD";
const std::string kTotals = "\xD9\xB2\xB9\xB2\xBD\xBA\xB1";

class RankingScreenTest : public RecordsTest {
 protected:
  // The place the list marks in a recorded frame, from the ">" and the place
  // number on the first line; -1 when the frame shows no marker.
  int MarkedPlace(int frame) const {
    int markerLine = -1, firstNumber = 1;
    for (const TextRun& run : FrameTexts(frame)) {
      if (run.text == ">" && run.x == 8) markerLine = (run.y - 64) / 16;
      if (run.y == 64 && run.x >= 24 && run.x < 60) firstNumber = std::stoi(run.text);
    }
    return markerLine < 0 ? -1 : firstNumber - 1 + markerLine;
  }

  const TextRun* RunAt(int frame, int x, int y) const {
    for (const TextRun& run : FrameTexts(frame)) {
      if (run.x == x && run.y == y) return &run;
    }
    return nullptr;
  }

  void FillTable(int t) {
    for (int r = 0; r < kRankPlaces; ++r) SetEntry(r, t, 100000 - r, ("N" + std::to_string(r)).c_str());
  }
};

TEST_F(RankingScreenTest, AnEmptyTableShowsOnlyTheHeaderAndTheMarker) {
  RecordFrames();
  Press(kPadButton2);
  ShowRankingTable(RankTable, 0, 0);
  ASSERT_GE(RecordedFrames(), 1);
  std::vector<std::string> texts;
  for (const TextRun& run : FrameTexts(0)) texts.push_back(run.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "\xCA\xB2\xBD\xBA\xB1 \xD7\xDD\xB7\xDD\xB8\xDE",  // ﾊｲｽｺｱ ﾗﾝｷﾝｸﾞ
                       kStoryTitle,
                       " No \xC5\xCF\xB4            \xC4\xB8\xC3\xDD   \xB7\xAC\xD7     FPS      "
                       "\xCB\xC6\xC1",
                       ">"}));
  EXPECT_EQ(FramesShowing(">", 8, 64), RecordedFrames());
}

TEST_F(RankingScreenTest, AnEntryLineShowsItsFieldsInColumns) {
  SetEntry(0, 2, 4321, "ABCDEFGH", 2, 59, "2009/03/05");
  std::memset(RankTable[1].name[2], 'X', kRankNameBytes);  // damaged: no terminator
  RankTable[1].score[2] = 12;
  RankTable[1].character[2] = 99;
  RecordFrames();
  Press(kPadButton2);
  ShowRankingTable(RankTable, 2, 0);
  const std::pair<int, std::string> line0[] = {
      {48, "1"}, {72, "ABCDEFGH"}, {252, "4321"}, {312, "\xB6\xDE\xDB&\xCD\xDE\xD7"},  // ｶﾞﾛ&ﾍﾞﾗ
      {444, "59"}, {480, "2009/03/05"}};
  for (const auto& [x, text] : line0) {
    const TextRun* run = RunAt(0, x, 64);
    ASSERT_NE(run, nullptr) << text;
    EXPECT_EQ(run->text, text);
  }
  ASSERT_NE(RunAt(0, 72, 80), nullptr);
  EXPECT_EQ(RunAt(0, 72, 80)->text, "XXXXXXXX") << "a name never runs past 8 characters";
  ASSERT_NE(RunAt(0, 312, 80), nullptr);
  EXPECT_EQ(RunAt(0, 312, 80)->text, "   ") << "an unknown character shows blanks";
}

TEST_F(RankingScreenTest, HoldingDownMovesOnceThenEveryFrameAfterThirtyFrames) {
  FillTable(0);
  RecordFrames();
  headless::QueueIdle(1);
  headless::QueuePad(kPadDown, 140);
  Press(kPadButton2);
  ShowRankingTable(RankTable, 0, 0);
  // Frame k shows the place chosen in frame k - 1.
  std::vector<int> moves;  // frames whose input moved the marker
  for (int k = 1; k < RecordedFrames(); ++k) {
    if (MarkedPlace(k) != MarkedPlace(k - 1)) moves.push_back(k - 1);
  }
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves[0], 1) << "the first press acts at once";
  EXPECT_EQ(moves[1], 31) << "then nothing until held for more than 30 frames";
  EXPECT_EQ(moves[2], 32) << "then every frame";
  EXPECT_EQ(moves.size(), 99u) << "it stops at place 100";
  EXPECT_EQ(MarkedPlace(140), 99);
  EXPECT_EQ(FramesShowing(">", 8, 64 + 16 * 24), RecordedFrames() - (moves.back() + 1))
      << "place 100 sits on the last line";
  const TextRun* first = RunAt(140, 36, 64);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "76") << "places 76 to 100 are visible";
}

TEST_F(RankingScreenTest, TheMarkerRidesTheMiddleLineBetweenTheEnds) {
  FillTable(0);
  RecordFrames();
  for (int i = 0; i < 50; ++i) Press(kPadDown);
  Press(kPadButton2);
  ShowRankingTable(RankTable, 0, 0);
  // Place 13 (index 12) is the last that moves the marker; from there the
  // list scrolls beneath it.
  EXPECT_EQ(FramesShowing(">", 8, 64 + 16 * 12), 2 * (50 - 12) + 2);
  const TextRun* top = RunAt(RecordedFrames() - 1, 36, 64);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->text, "39") << "place 51 marked, places 39 to 63 shown";
}

TEST_F(RankingScreenTest, LeftAndRightSwitchTablesOnlyInTheLocalList) {
  RecordFrames();
  Press(kPadRight);
  Press(kPadLeft);
  Press(kPadLeft);
  Press(kPadButton2);
  ShowRankingTable(RankTable, 0, 0);
  EXPECT_GT(FramesShowing(kStage1Title, 194, 8), 0);
  EXPECT_GT(FramesShowing(kStage6Title, 194, 8), 0) << "left from story mode wraps to table 6";

  RecordFrames();
  Press(kPadRight);
  Press(kPadButton1);
  ShowRankingTable(RankTable, 0, 1);
  EXPECT_EQ(FramesShowing(kStage1Title, 194, 8), 0);
  EXPECT_EQ(FramesShowing(kTotals, 428, 24), 0) << "confirm leaves the net list";
  EXPECT_EQ(headless::QueuedFrames(), 0);
}

TEST_F(RankingScreenTest, ConfirmOpensTheBreakdownOfTheMarkedEntry) {
  SetEntry(0, 3, 500, "FIRST");
  SetEntry(1, 3, 400, "SECOND");
  RankTable[1].breakdown[3][2][kStatShootIn] = 777;
  RecordFrames();
  Press(kPadDown);
  Press(kPadButton1);
  headless::QueueIdle(30);
  headless::QueuePad(kPadButton1);  // leaves the breakdown
  Press(kPadButton2);               // leaves the list
  ShowRankingTable(RankTable, 3, 0);
  EXPECT_GT(FramesShowing(kTotals, 428, 24), 0);
  EXPECT_GT(FramesShowing("777", 210 * 0 + 64 + 12 * 8, 160 * 1 + 48), 0) << "stage 2's block";
}

class BreakdownTest : public RankingScreenTest {
 protected:
  void SetUp() override {
    RankingScreenTest::SetUp();
    for (int stage = 0; stage < 8; ++stage) {
      for (int field = 0; field < 8; ++field) {
        RankTable[4].breakdown[1][stage][field] = stage * 100 + field;
      }
    }
  }
};

TEST_F(BreakdownTest, SixStageBlocksAndTheirSums) {
  RecordFrames();
  headless::QueuePad(kPadButton2, 25);
  ShowScoreBreakdown(1, 4, RankTable);
  const int last = RecordedFrames() - 1;
  // Stage 5: block origin (210, 160); its note score is field 1 (501).
  EXPECT_NE(RunAt(last, 218, 184), nullptr);
  EXPECT_EQ(RunAt(last, 218, 184)->text, "STAGE");
  EXPECT_EQ(RunAt(last, 274 + 12 * 10, 184)->text, "5");
  EXPECT_EQ(RunAt(last, 218, 160 + 64)->text, "\xB5\xDD\xCC\xDF ");  // ｵﾝﾌﾟ
  EXPECT_EQ(RunAt(last, 274 + 12 * 8, 160 + 64)->text, "501");
  // Stage 3 (origin 0, 320): the total is field 7, the deaths field 6 on the last line.
  EXPECT_EQ(RunAt(last, 64 + 12 * 8, 320 + 112)->text, "307");
  EXPECT_EQ(RunAt(last, 64 + 12 * 8, 320 + 144)->text, "306");
  // Sums over stages 1..6 only: 2100 + 6 * field; records 0 and 7 are left out.
  EXPECT_EQ(RunAt(last, 428, 24)->text, kTotals);
  EXPECT_EQ(RunAt(last, 484 + 12 * 7, 96)->text, "2124") << "clear bonus is field 4";
  EXPECT_EQ(RunAt(last, 484 + 12 * 7, 128)->text, "2130") << "bullets erased is field 5";
  EXPECT_EQ(RunAt(last, 428, 144)->text, "\xBC\xCE\xDE\xB3");  // ｼﾎﾞｳ
}

// A hand-made ranking file may hold any value: the sums stop at the ends of
// the 32-bit range, and a negative value keeps its sign on screen.
TEST_F(BreakdownTest, HandMadeValuesShowAsTheyAreAndTheirSumsDoNotWrap) {
  for (int stage = 1; stage <= 6; ++stage) {
    RankTable[4].breakdown[1][stage][kStatBonus] = INT32_MAX;
    RankTable[4].breakdown[1][stage][kStatBulletsErased] = INT32_MIN;
  }
  RecordFrames();
  headless::QueuePad(kPadButton2, 25);
  ShowScoreBreakdown(1, 4, RankTable);
  const int last = RecordedFrames() - 1;
  // Eleven cells from x 484: ten digits fill the last ten, the sign the first.
  ASSERT_NE(RunAt(last, 484 + 12, 96), nullptr);
  EXPECT_EQ(RunAt(last, 484 + 12, 96)->text, "2147483647") << "clear bonus total";
  ASSERT_NE(RunAt(last, 484, 128), nullptr);
  EXPECT_EQ(RunAt(last, 484, 128)->text, "-") << "bullets erased total";
  ASSERT_NE(RunAt(last, 484 + 12, 128), nullptr);
  EXPECT_EQ(RunAt(last, 484 + 12, 128)->text, "2147483648");
  // A stage's own value keeps its sign too (stage 1's block, origin (0, 0)).
  ASSERT_NE(RunAt(last, 64, 0 + 128), nullptr);
  EXPECT_EQ(RunAt(last, 64, 0 + 128)->text, "-");
}

TEST_F(BreakdownTest, InputCountsFromTheTwentyFirstFrame) {
  RecordFrames();
  headless::QueuePad(kPadButton2, 100);
  ShowScoreBreakdown(1, 4, RankTable);
  EXPECT_EQ(RecordedFrames(), 21);
}

TEST_F(BreakdownTest, EndsByItselfAfterAMinute) {
  RecordFrames();
  ShowScoreBreakdown(1, 4, RankTable);
  EXPECT_EQ(RecordedFrames(), 3600);
}

// ﾛｰｶﾙﾗﾝｷﾝｸﾞ ｽﾄｰﾘｰﾓｰﾄﾞ, ﾛｰｶﾙﾗﾝｷﾝｸﾞ 1ﾒﾝ, ﾈｯﾄﾗﾝｷﾝｸﾞ 6ﾒﾝ, ﾗﾝｷﾝｸﾞ ﾘｾｯﾄ
const std::string kLocalStory = "\xDB\xB0\xB6\xD9\xD7\xDD\xB7\xDD\xB8\xDE " + kStoryTitle;
const std::string kLocal1 = "\xDB\xB0\xB6\xD9\xD7\xDD\xB7\xDD\xB8\xDE 1\xD2\xDD";
const std::string kNet6 = "\xC8\xAF\xC4\xD7\xDD\xB7\xDD\xB8\xDE 6\xD2\xDD";
const std::string kReset = "\xD7\xDD\xB7\xDD\xB8\xDE \xD8\xBE\xAF\xC4";

TEST_F(RankingScreenTest, TheMenuNamesTheChosenTableAndLightsTheCursorItem) {
  std::strcpy(PlayerName, "PLAYER");
  PlayerNameChosen = true;
  RecordFrames();
  headless::QueueIdle(30);
  Press(kPadRight);
  Press(kPadLeft);
  Press(kPadLeft);
  Press(kPadButton2);
  RankingMenu();
  EXPECT_EQ(FramesShowing("PLAYER", 16, 16), RecordedFrames());
  EXPECT_GT(FramesShowing(kLocalStory, 26, 288), 0);
  EXPECT_GT(FramesShowing(kLocal1, 26, 288), 0);
  EXPECT_GT(FramesShowing(kNet6, 26, 352), 0);
  EXPECT_EQ(FramesShowing(kReset, 26, 320), RecordedFrames());
  // The cursor item brightens 8 a frame from 64 to 255; the others stay at 64.
  auto alphaOf = [&](int frame, int y) {
    const TextRun* run = RunAt(frame, 26, y);
    return run ? run->alpha : -1;
  };
  EXPECT_EQ(alphaOf(0, 288), 72);
  EXPECT_EQ(alphaOf(29, 288), 255);
  EXPECT_EQ(alphaOf(29, 320), 64);
  PlayerNameChosen = false;  // the stand-in name of a first start is no one's
  RecordFrames();
  Press(kPadButton2);
  RankingMenu();
  EXPECT_GT(RecordedFrames(), 0);
  EXPECT_EQ(FramesShowing("PLAYER", 16, 16), 0);
}

TEST_F(RankingScreenTest, ResetEmptiesEveryTableAndTheFileAtOnce) {
  SetEntry(0, 0, 10, "A");
  SetEntry(5, 6, 99, "B");
  Press(kPadDown);
  Press(kPadButton1);
  Press(kPadButton2);
  RankingMenu();
  EXPECT_EQ(RankTable[0].score[0], 0);
  EXPECT_EQ(RankTable[5].score[6], 0);
  EXPECT_EQ(folder.Read("save/rank_list2.dat"), std::string(214400, '\0') + "0");
}

TEST_F(RankingScreenTest, BackAndCancelLeaveTheMenuAndReleaseItsPicture) {
  const std::vector<int> ways[] = {{kPadUp, kPadButton1}, {kPadButton2}};  // "ﾓﾄﾞﾙ", cancel
  for (const std::vector<int>& presses : ways) {
    const int images = headless::LiveImageCount();
    for (const int pad : presses) Press(pad);
    headless::SetFrameLimit(headless::FramesPresented() + 20);
    RankingMenu();
    EXPECT_EQ(headless::QueuedFrames(), 0);
    EXPECT_EQ(headless::LiveImageCount(), images);
  }
}

}  // namespace
