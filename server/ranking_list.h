// The list files the game downloads: korvu_v101_00.log .. korvu_v101_06.log,
// 100 lines "score,name,character,fps,date" + LF, the empty places as
// "0,,0,0," which the client reads as score 0 with no name and no date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ranking_entry.h"

// The most the client reads of a list.
constexpr size_t kMaxListBytes = 8191;

// The table of a list file name, or nothing for any other name.
std::optional<int> ListFileTable(std::string_view file);

// The 100 lines of a list from its best entries, best first (at most 100
// are used).
std::string FormatRankingList(const std::vector<RankingEntry>& best);
