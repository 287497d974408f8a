// Both stores through the one interface: the best score per name, ties,
// tables, the list limit, replays and the verified mark, and concurrent
// writers through two connections. PostgreSQL cases need a cluster
// (scripts/with-postgres) and are skipped without one.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/ranking_store.h"
#include "tests/server/server_fixtures.h"

namespace {

RankingEntry Entry(int table, const std::string& name, int32_t score, int character = 1,
                   const std::string& date = "2026/12/14") {
  return RankingEntry{table, score, name, character, 60, date};
}

std::vector<std::pair<std::string, int32_t>> Places(RankingStore& store, int table, int limit = 100) {
  std::vector<std::pair<std::string, int32_t>> places;
  for (const LeaderboardEntry& item : store.Best(table, limit)) {
    places.emplace_back(item.entry.name, item.entry.score);
  }
  return places;
}

class StoreTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    spec_ = FreshDatabaseSpec(GetParam());
    if (spec_.empty()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/with-postgres)";
    store_ = OpenRankingStore(spec_);
  }
  std::string spec_;
  std::unique_ptr<RankingStore> store_;
};

TEST_P(StoreTest, NameKeepsItsBestScoreAndTheFieldsThatCameWithIt) {
  store_->Submit(Entry(0, "AAA", 500, 1, "2026/01/01"));
  store_->Submit(Entry(0, "AAA", 900, 2, "2026/01/02"));
  store_->Submit(Entry(0, "AAA", 700, 3, "2026/01/03"));  // lower: changes nothing
  store_->Submit(Entry(0, "AAA", 900, 4, "2026/01/04"));  // equal: the earlier stays
  const std::vector<LeaderboardEntry> best = store_->Best(0, 100);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].entry.score, 900);
  EXPECT_EQ(best[0].entry.character, 2);
  EXPECT_EQ(best[0].entry.date, "2026/01/02");
}

TEST_P(StoreTest, EqualScoresListInTheOrderTheyWereReached) {
  store_->Submit(Entry(2, "FIRST", 100));
  store_->Submit(Entry(2, "SECOND", 300));
  store_->Submit(Entry(2, "THIRD", 300));
  store_->Submit(Entry(2, "FIRST", 300));  // reaches 300 last
  store_->Submit(Entry(2, "LOW", 50));
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"SECOND", 300}, {"THIRD", 300}, {"FIRST", 300}, {"LOW", 50}};
  EXPECT_EQ(Places(*store_, 2), expected);
}

TEST_P(StoreTest, TablesAreSeparateAndTheLimitHolds) {
  for (int i = 0; i < 130; ++i) store_->Submit(Entry(5, "N" + std::to_string(i), 1000 + i));
  store_->Submit(Entry(6, "N3", 1));
  const auto best = Places(*store_, 5);
  ASSERT_EQ(best.size(), 100u);
  EXPECT_EQ(best.front(), std::make_pair(std::string("N129"), 1129));
  EXPECT_EQ(best.back(), std::make_pair(std::string("N30"), 1030));
  EXPECT_EQ(Places(*store_, 6), (std::vector<std::pair<std::string, int32_t>>{{"N3", 1}}));
  EXPECT_TRUE(Places(*store_, 0).empty());
}

// Names are data, never SQL, and come back byte for byte.
TEST_P(StoreTest, HostileTextIsStoredAsIs) {
  const std::string name = "';DROP TABLE entries;--";
  store_->Submit(Entry(1, name, 10));
  store_->Submit(Entry(1, "B", 5));
  EXPECT_EQ(Places(*store_, 1), (std::vector<std::pair<std::string, int32_t>>{{name, 10}, {"B", 5}}));
}

TEST_P(StoreTest, VerifiedReplayMarksTheMatchingEntryOnly) {
  VerifiedReplay replay{1, "ACE", 4200, 3, 15000, "00112233aabbccdd", "2026/12/13", std::string()};
  replay.bytes = std::string("\0\x01\xFF\0replay", 10);
  const int64_t id = store_->AddReplay(replay);
  EXPECT_GT(id, 0);
  EXPECT_EQ(store_->AddReplay(replay), id) << "the same run stored twice";
  EXPECT_EQ(store_->ReplayBytes(id), replay.bytes);
  EXPECT_FALSE(store_->ReplayBytes(id + 1).has_value());

  store_->Submit(Entry(1, "ACE", 4200));
  store_->Submit(Entry(2, "ACE", 4200));  // another table
  store_->Submit(Entry(1, "OTHER", 4200));
  store_->Submit(Entry(3, "ACE", 4199));
  EXPECT_EQ(store_->Best(1, 10).at(0).replayId, id);
  EXPECT_EQ(store_->Best(1, 10).at(1).replayId, 0);
  EXPECT_EQ(store_->Best(2, 10).at(0).replayId, 0);
  EXPECT_EQ(store_->Best(3, 10).at(0).replayId, 0);
  store_->Submit(Entry(1, "ACE", 5000));  // a better unverified score drops the mark
  EXPECT_EQ(store_->Best(1, 10).at(0).replayId, 0);
}

// Two stores on one database (as two server processes), four threads each,
// all uploading at once: the result is exactly the best per name.
TEST_P(StoreTest, ConcurrentWritersThroughTwoConnectionsLoseNothing) {
  std::unique_ptr<RankingStore> second = OpenRankingStore(spec_);
  constexpr int kThreads = 8, kPerThread = 150, kNames = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    RankingStore& store = t % 2 ? *second : *store_;
    threads.emplace_back([&store, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const int name = (i * 7 + t) % kNames;
        store.Submit(Entry(4, "W" + std::to_string(name), (t * kPerThread + i) * kNames + name));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<int32_t> expected(kNames, -1);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      const int name = (i * 7 + t) % kNames;
      expected[size_t(name)] = std::max(expected[size_t(name)], (t * kPerThread + i) * kNames + name);
    }
  }
  const auto best = Places(*second, 4);
  ASSERT_EQ(best.size(), size_t(kNames));
  for (const auto& [name, score] : best) EXPECT_EQ(score, expected[size_t(std::stoi(name.substr(1)))]) << name;
  for (size_t i = 1; i < best.size(); ++i) EXPECT_GT(best[i - 1].second, best[i].second);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(OpenRankingStore, UnknownKindsAndUnopenableFilesAreErrors) {
  EXPECT_THROW(OpenRankingStore("mysql://x"), StoreError);
  EXPECT_THROW(OpenRankingStore("/tmp/x.sqlite"), StoreError);
  EXPECT_THROW(OpenRankingStore("sqlite:/nonexistent-folder/x.sqlite"), StoreError);
}

}  // namespace
