// The seven local high-score tables (story mode and the score attack of each
// stage), 100 places each, kept in memory in the very layout of the file.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kRankTables = 7;  // 0 story mode, 1..6 score attack of that stage
constexpr int kRankPlaces = 100;
constexpr int kRankNameBytes = 9;   // 8 characters and the terminator
constexpr int kRankDateBytes = 12;  // "YYYY/MM/DD" and the terminator

// One stage's record per row: the fields of StageStats (stage/world_state.h).
using StageScoreBreakdown = int32_t[8][8];

// Row r holds place r + 1 of every table; all integers little-endian. The
// fields of one table t in a row are that place's RankEntry.
struct RankRow {
  int32_t unused0;
  int32_t score[kRankTables];
  int32_t character[kRankTables];
  int32_t frameRate[kRankTables];
  int32_t reserved[4][kRankTables];
  char name[kRankTables][kRankNameBytes];
  char date[kRankTables][kRankDateBytes];
  char padding;
  StageScoreBreakdown breakdown[kRankTables];
  int32_t unused1;
};
static_assert(sizeof(RankRow) == 2144);
static_assert(offsetof(RankRow, name) == 200 && offsetof(RankRow, date) == 263);
static_assert(offsetof(RankRow, breakdown) == 348 && offsetof(RankRow, unused1) == 2140);

extern RankRow RankTable[kRankPlaces];

// The sum kept after the rows: (score mod 100) + character + frame rate of
// table 6 only, over all places, in wrapping 32-bit arithmetic.
int32_t RankChecksum(const RankRow* table);
void ClearRankTable();

// A table index from a caller or a file, kept inside 0..6.
int SafeRankTable(int t);

// The name and date of a RankEntry as texts, however the file was damaged:
// never longer than 8 and 11 characters.
struct RankEntryTexts {
  char name[kRankNameBytes];
  char date[kRankDateBytes];
};
RankEntryTexts EntryTexts(const RankRow& row, int t);

// Copies at most `limit` bytes of `text` (up to its terminator) into the
// field of `size` bytes, zero-filling the rest.
void CopyRankText(char* field, int size, const char* text, int limit);
