// The web leaderboard: one UTF-8 page with the seven tables, each entry's
// character and its verification mark (download and watch links), and the
// latest verified replays with their play settings, from a small template
// of our own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "server/ranking_entry.h"
#include "server/ranking_store.h"

using LeaderboardTables = std::array<std::vector<LeaderboardEntry>, kRankingTables>;

// The most verified replays the page lists.
constexpr int kPageReplays = 100;

// `replays` newest first; `verification` tells whether the page offers the
// replay upload form.
std::string RenderLeaderboard(const LeaderboardTables& tables, const std::vector<StoredReplay>& replays,
                              bool verification);

// Text made safe for HTML element content and attribute values.
std::string EscapeHtml(std::string_view text);
// Single-byte katakana text (the game's character names) as UTF-8; other
// bytes above 0x7F become U+FFFD.
std::string HalfWidthToUtf8(std::string_view text);
