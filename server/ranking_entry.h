// One place of a net ranking table as the game uploads and lists it.
#pragma once

#include <cstdint>
#include <string>

constexpr int kRankingTables = 7;    // 0 story mode, 1..6 score attack of that stage
constexpr int kRankingPlaces = 100;  // lines of one list file

struct RankingEntry {
  int table = 0;
  int32_t score = 0;
  std::string name;  // 1..8 characters of the name grid
  int character = 0;
  int frameRate = 0;
  std::string date;  // YYYY/MM/DD
};

// A place of the web leaderboard: the entry and the verified replay that
// reached its name, table and score (0 when there is none).
struct LeaderboardEntry {
  RankingEntry entry;
  int64_t replayId = 0;
};
