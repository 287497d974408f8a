// The net ranking: uploads of the local first places to the ranking script
// and downloads of the server's lists, by plain HTTP GET.
#pragma once

#include <string>

#include "records/rank_table.h"

// Sends the first place of each of the seven tables; stops at the first
// failure. Without a server address it says what to do instead.
void UploadHighScores();
// Downloads the list of table t and shows it; nothing is shown on failure.
// Without a server address it says what to do instead.
void ShowNetRanking(int t);
// One upload request with this query; 0 on success, -1 on failure.
int SendRankingRequest(const std::string& query);
// Fills table t of `table` from the server's list; 0 on success, -1 on failure.
int DownloadNetRanking(int t, RankRow* table);

// The upload query of table t: score, name, character, frame rate, date,
// table and 0 joined by "&", each field percent-encoded where needed.
std::string BuildUploadQuery(int t);
// Bytes that could change the request or are not allowed in a query become
// %XX; letters, digits and harmless signs stay.
std::string EncodeQueryField(const std::string& field);
// Places 0..99 of table t from the text of a list (`length` bytes, not
// necessarily terminated); missing lines leave their places empty.
void ParseRankingList(const char* text, int length, int t, RankRow* table);
