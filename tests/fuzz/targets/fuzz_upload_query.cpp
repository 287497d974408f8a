// The ranking server's upload script: the input is the query of a request.
// Whatever it holds, a stored entry is one the game could have sent, and
// its line in a list file reads back through the game's own list parser as
// the same entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/net_ranking.h"
#include "records/rank_table.h"
#include "server/ranking_list.h"
#include "server/upload_query.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

RankRow Parsed[kRankPlaces];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const UploadQuery query = ParseUploadQuery(std::string_view(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(size <= kMaxUploadQueryBytes || query.verdict == UploadVerdict::kRefuse);
  if (query.verdict != UploadVerdict::kStore) return 0;
  const RankingEntry& e = query.entry;
  FUZZ_CHECK(IsRankingName(e.name));
  FUZZ_CHECK(e.score >= 0 && e.score <= 999999999 && e.table >= 0 && e.table < kRankingTables);
  FUZZ_CHECK(e.character >= 0 && e.character < 8 && e.frameRate >= 0 && e.frameRate <= 99);

  const std::string list = FormatRankingList({e});
  FUZZ_CHECK(list.size() <= kMaxListBytes);
  ParseRankingList(list.data(), int(list.size()), e.table, Parsed);
  FUZZ_CHECK(Parsed[0].score[e.table] == e.score && e.name == Parsed[0].name[e.table]);
  FUZZ_CHECK(Parsed[0].character[e.table] == e.character && e.date == Parsed[0].date[e.table]);
  return 0;
}
