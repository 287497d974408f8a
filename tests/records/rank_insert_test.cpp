// Placing runs into a table: who qualifies, what the new entry holds, the
// exchange sort and its treatment of equal scores.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "records/records.h"
#include "stage/world_state.h"
#include "tests/records/records_harness.h"

namespace {

class RankInsertTest : public RecordsTest {
 protected:
  // Inserts and sorts as the scene sequence does; the name entry (if it
  // opens) is confirmed at once on its end cell.
  void Register(int t, int score, const char* name) {
    std::strcpy(PlayerName, name);
    Press(kPadButton1);
    InsertRankEntry(t, score, 4);
    SortRankTable(t);
    headless::ClearInputQueue();
  }

  std::vector<std::string> Names(int t, int places) const {
    std::vector<std::string> names;
    for (int r = 0; r < places; ++r) names.push_back(EntryTexts(RankTable[r], t).name);
    return names;
  }
};

TEST_F(RankInsertTest, TheFirstRunOfAnEmptyTableTakesTheFirstPlace) {
  AverageFps = 57;
  StageStats[3][kStatNotes] = 321;
  Register(2, 250, "FIRST");
  const RankRow& first = RankTable[0];
  EXPECT_STREQ(first.name[2], "FIRST");
  EXPECT_EQ(first.score[2], 250);
  EXPECT_EQ(first.character[2], 4);
  EXPECT_EQ(first.frameRate[2], 57);
  EXPECT_STREQ(first.date[2], "2009/03/05");
  EXPECT_EQ(first.breakdown[2][3][kStatNotes], 321);
  EXPECT_EQ(RankTable[0].name[1][0], '\0') << "other tables untouched";
}

// A score of 0 qualifies too, but ties are never exchanged: it stays in the
// last place, where an empty place looks just like it.
TEST_F(RankInsertTest, AScoreOfZeroQualifiesAndStaysLast) {
  const int framesBefore = headless::FramesPresented();
  Register(3, 0, "ZERO");
  EXPECT_GT(headless::FramesPresented(), framesBefore) << "the name entry ran";
  EXPECT_STREQ(RankTable[99].name[3], "ZERO");
  EXPECT_EQ(RankTable[0].name[3][0], '\0');
}

TEST_F(RankInsertTest, TheHundredthPlaceIsTakenOnlyByAnEqualOrBetterScore) {
  for (int r = 0; r < kRankPlaces; ++r) SetEntry(r, 1, 10000 - r * 10, "OLD");  // last: 9010
  const int framesBefore = headless::FramesPresented();
  InsertRankEntry(1, 9009, 0);
  EXPECT_EQ(headless::FramesPresented(), framesBefore) << "no name entry for a lower score";
  EXPECT_EQ(RankTable[99].score[1], 9010);

  Register(1, 9010, "TIE");
  EXPECT_EQ(RankTable[99].score[1], 9010);
  EXPECT_STREQ(RankTable[99].name[1], "TIE") << "the tie replaces the old 100th place";
}

TEST_F(RankInsertTest, EqualScoresKeepTheOlderEntryAbove) {
  SetEntry(0, 0, 900, "TOP");
  SetEntry(1, 0, 500, "OLD");
  SetEntry(2, 0, 100, "LOW");
  Register(0, 500, "NEW1");
  Register(0, 500, "NEW2");
  Register(0, 700, "MID");
  EXPECT_EQ(Names(0, 7), (std::vector<std::string>{"TOP", "MID", "OLD", "NEW1", "NEW2", "LOW", ""}));
}

TEST_F(RankInsertTest, SortOrdersOneTableAndLeavesTheRestOfTheRowsAlone) {
  const int scores[] = {5, 80, 80, 3, 900, 0, 41, 80, 7};
  for (int r = 0; r < 9; ++r) {
    SetEntry(r, 4, scores[r], ("P" + std::to_string(r)).c_str(), r, 50 + r);
    RankTable[r].breakdown[4][1][0] = scores[r];
    RankTable[r].reserved[0][4] = 1000 + r;
    SetEntry(r, 5, r, "OTHER");
  }
  SortRankTable(4);
  std::vector<int> sorted;
  for (int r = 0; r < kRankPlaces; ++r) {
    const RankRow& row = RankTable[r];
    sorted.push_back(row.score[4]);
    // Each entry moved as a whole: name, character, frame rate and breakdown.
    if (row.score[4] > 0) {
      const int from = row.character[4];
      EXPECT_EQ(row.score[4], scores[from]);
      EXPECT_EQ(row.frameRate[4], 50 + from);
      EXPECT_EQ(std::string(row.name[4]), "P" + std::to_string(from));
      EXPECT_EQ(row.breakdown[4][1][0], scores[from]);
    }
    if (r < 9) {
      EXPECT_EQ(row.reserved[0][4], 1000 + r) << "reserved arrays stay";
      EXPECT_EQ(row.score[5], r) << "table 5 stays";
    }
  }
  EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
  EXPECT_EQ(sorted[0], 900);
  EXPECT_EQ(sorted[5], 7);
  EXPECT_EQ(sorted[9], 0);
}

TEST_F(RankInsertTest, AnOutOfRangeModeUsesTheNearestTable) {
  Register(9, 100, "FAR");
  EXPECT_STREQ(RankTable[0].name[6], "FAR");
}

}  // namespace
