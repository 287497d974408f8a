// The list files: which names are lists, and that what the server writes is
// read back by the game's own list parser place for place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/net_ranking.h"
#include "records/rank_table.h"
#include "server/ranking_list.h"

namespace {

TEST(ListFileTable, OnlyTheSevenListNames) {
  const struct {
    const char* file;
    int table;  // -1: not a list
  } cases[] = {
      {"korvu_v101_00.log", 0}, {"korvu_v101_06.log", 6}, {"korvu_v101_07.log", -1},
      {"korvu_v101_0/.log", -1}, {"korvu_v101_0.log", -1}, {"korvu_v101_000.log", -1},
      {"korvu_v101_00.log/", -1}, {"KORVU_V101_00.LOG", -1}, {"korvu_v101_00.logx", -1},
      {"../korvu_v101_00.log", -1}, {"", -1},
  };
  for (const auto& c : cases) {
    const std::optional<int> table = ListFileTable(c.file);
    EXPECT_EQ(table.value_or(-1), c.table) << c.file;
  }
}

TEST(FormatRankingList, EmptyTableIsOneHundredEmptyPlaces) {
  const std::string list = FormatRankingList({});
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "0,,0,0,\n";
  EXPECT_EQ(list, expected);
}

// The longest entries the upload validation lets through, 100 of them (and
// a 101st that must not appear): within the client's read size, and the
// client's parser gets every field back.
TEST(FormatRankingList, FullListOfLongestEntriesRoundTripsThroughTheClient) {
  std::vector<RankingEntry> best;
  for (int i = 0; i < 101; ++i) {
    best.push_back(RankingEntry{3, 999999999 - i, "Z_" + std::to_string(100000 + i), i % 8, 99,
                                "2026/12/" + std::to_string(10 + i % 20)});
  }
  const std::string list = FormatRankingList(best);
  EXPECT_LE(list.size(), kMaxListBytes);

  static RankRow table[kRankPlaces];
  std::memset(table, 0xFF, sizeof table);
  ParseRankingList(list.data(), int(list.size()), 3, table);
  for (int r = 0; r < kRankPlaces; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(table[r].score[3], best[size_t(r)].score);
    EXPECT_STREQ(table[r].name[3], best[size_t(r)].name.c_str());
    EXPECT_EQ(table[r].character[3], best[size_t(r)].character);
    EXPECT_EQ(table[r].frameRate[3], 99);
    EXPECT_STREQ(table[r].date[3], best[size_t(r)].date.c_str());
  }
}

TEST(FormatRankingList, ShortListLeavesTheClientsRemainingPlacesEmpty) {
  const std::string list = FormatRankingList({RankingEntry{0, 1000, "TEST", 0, 59, "2009/03/05"}});
  ASSERT_EQ(list.substr(0, 26), "1000,TEST,0,59,2009/03/05\n");
  static RankRow table[kRankPlaces];
  std::memset(table, 0x55, sizeof table);
  ParseRankingList(list.data(), int(list.size()), 0, table);
  EXPECT_EQ(table[0].score[0], 1000);
  for (int r = 1; r < kRankPlaces; ++r) {
    EXPECT_EQ(table[r].score[0], 0) << r;
    EXPECT_STREQ(table[r].name[0], "") << r;
    EXPECT_STREQ(table[r].date[0], "") << r;
  }
}

}  // namespace
