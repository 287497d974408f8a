// The net ranking: the input is a ranking list as the server sends it (the
// body of the download, not necessarily terminated). It is parsed into a
// table as a download is, and with generated data shown as the game shows a
// downloaded list. Byte 0 modulo 7 is the table asked for.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/kit.h"
#include "records/net_ranking.h"
#include "records/rank_table.h"
#include "records/ranking_screens.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr int kListFrames = 200;

RankRow Downloaded[kRankPlaces];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int t = size > 0 ? data[0] % kRankTables : 0;
  std::memset(Downloaded, 0, sizeof Downloaded);
  ParseRankingList(reinterpret_cast<const char*>(data), int(size), t, Downloaded);
  for (const RankRow& row : Downloaded) {
    FUZZ_CHECK(std::memchr(row.name[t], '\0', kRankNameBytes) != nullptr);
    FUZZ_CHECK(std::memchr(row.date[t], '\0', kRankDateBytes) != nullptr);
    const RankEntryTexts texts = EntryTexts(row, t);
    FUZZ_CHECK(std::strlen(texts.name) < kRankNameBytes && std::strlen(texts.date) < kRankDateBytes);
  }

  if (!fuzz::HaveGameData()) return 0;
  fuzz::StartKit();
  // Down through the places, held so that the list repeats, then leave.
  uint8_t pads[120];
  std::memset(pads, kPadDown, sizeof pads);
  fuzz::RunScene([t] { ShowRankingTable(Downloaded, t, 1); }, pads, sizeof pads, kListFrames);
  return 0;
}
