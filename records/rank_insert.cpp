// Placing a finished run into its table: the name entry, the last place
// overwritten, then an exchange sort that keeps older entries above newer
// ones of the same score.
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/kit.h"
#include "records/player_name.h"
#include "records/rank_table.h"
#include "records/records.h"
#include "stage/world_state.h"

namespace {

constexpr int kLastPlace = kRankPlaces - 1;

// Swaps only column t, since each row holds one entry of every table; the other tables stay put.
void SwapRankEntries(RankRow& a, RankRow& b, int t) {
  std::swap(a.score[t], b.score[t]);
  std::swap(a.character[t], b.character[t]);
  std::swap(a.frameRate[t], b.frameRate[t]);
  std::swap(a.name[t], b.name[t]);
  std::swap(a.date[t], b.date[t]);
  std::swap(a.breakdown[t], b.breakdown[t]);
}

void FormatToday(char* date) {
  LocalDateTime now{};
  GetLocalDateTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", now.year, now.month, now.day);
  CopyRankText(date, kRankDateBytes, text, kRankDateBytes - 1);
}

}  // namespace

void InsertRankEntry(int mode, int score, int character) {
  const int t = SafeRankTable(mode);
  RankRow& last = RankTable[kLastPlace];
  // A score equal to the last place still gets in and replaces it.
  if (score < last.score[t]) return;
  // Runs first so PlayerName already holds the new name when it is copied below.
  RunNameEntry();
  last.score[t] = score;
  last.character[t] = character;
  last.frameRate[t] = AverageFps;
  CopyRankText(last.name[t], kRankNameBytes, PlayerName, kPlayerNameLength);
  FormatToday(last.date[t]);
  // Checks at compile time that the copy below fills breakdown exactly.
  static_assert(sizeof last.breakdown[t] == sizeof StageStats);
  std::memcpy(last.breakdown[t], StageStats, sizeof StageStats);
}

void SortRankTable(int mode) {
  const int t = SafeRankTable(mode);
  // Each pass leaves at place n the lowest score of places 0..n: scores 5, 9, 7 become 7, 9, 5
  // after n = 2, then 9, 7, 5.
  for (int n = kLastPlace; n >= 0; --n) {
    for (int m = n; m >= 0; --m) {
      if (RankTable[m].score[t] < RankTable[n].score[t]) {
        SwapRankEntries(RankTable[m], RankTable[n], t);
      }
    }
  }
}
