// The upload script's query: seven "&"-joined fields (score, name, character,
// frame rate, date, table, 0), each percent-decoded after the split, so an
// encoded "&" stays inside its field and is refused there.
#pragma once

#include <string>
#include <string_view>

#include "server/ranking_entry.h"

constexpr size_t kMaxUploadQueryBytes = 255;

enum class UploadVerdict {
  kStore,   // a valid entry
  kIgnore,  // an empty place of the client's table: answered, not stored
  kRefuse,  // anything else: HTTP 400, nothing stored
};

struct UploadQuery {
  UploadVerdict verdict = UploadVerdict::kRefuse;
  RankingEntry entry;
  std::string reason;  // why it was refused, for the answer and the log
};

// `raw` is the query as it came on the request line, without the "?".
UploadQuery ParseUploadQuery(std::string_view raw);

// A player name the game can produce: 1..8 characters of the name grid
// (0x30..0x5A and the underscore), or the name entry's stand-in "Nanasi".
bool IsRankingName(std::string_view name);
