/*
 * Maps list file names to table numbers and renders a table's best entries as the fixed 100-line
 * list the game downloads.
 */
#include "server/ranking_list.h"

#include <algorithm>

namespace {

constexpr std::string_view kListPrefix = "korvu_v101_0";
constexpr std::string_view kListSuffix = ".log";

}  // namespace

std::optional<int> ListFileTable(std::string_view file) {
  // Exactly one character sits between prefix and suffix, so korvu_v101_03.log gives 3. Digits
  // 7..9 fall outside the seven tables and are refused.
  if (file.size() != kListPrefix.size() + 1 + kListSuffix.size()) return std::nullopt;
  if (file.substr(0, kListPrefix.size()) != kListPrefix) return std::nullopt;
  if (file.substr(kListPrefix.size() + 1) != kListSuffix) return std::nullopt;
  const char digit = file[kListPrefix.size()];
  if (digit < '0' || digit >= '0' + kRankingTables) return std::nullopt;
  return digit - '0';
}

std::string FormatRankingList(const std::vector<RankingEntry>& best) {
  std::string list;
  const size_t filled = std::min(best.size(), size_t(kRankingPlaces));
  for (size_t place = 0; place < size_t(kRankingPlaces); ++place) {
    if (place < filled) {
      const RankingEntry& e = best[place];
      list += std::to_string(e.score) + "," + e.name + "," + std::to_string(e.character) + "," +
              std::to_string(e.frameRate) + "," + e.date + "\n";
    } else {
      // Empty places keep every list at 100 lines.
      list += "0,,0,0,\n";
    }
  }
  return list;
}
