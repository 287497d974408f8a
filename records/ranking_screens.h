// The ranking screens: the menu reached from the title, the list of one
// table's 100 places (local or downloaded), and one entry's score breakdown.
#pragma once

#include "platform/kit.h"
#include "records/rank_table.h"

// The short name of a character in the lists, in a language (Japanese:
// half-width katakana bytes); three spaces for a number that is no character.
const char* RankCharacterName(int character, KitLanguage language);
// Runs until the player leaves it.
void RankingMenu();
// `table` is RankTable (net 0) or a downloaded list (net 1); t is the table
// shown first.
void ShowRankingTable(const RankRow* table, int t, int net);
// The per-stage scores of the entry at `place` of table t.
void ShowScoreBreakdown(int t, int place, const RankRow* table);
