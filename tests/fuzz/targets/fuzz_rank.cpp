// The local ranking: the input is save\rank_list2.dat. It is loaded as at
// start-up (a damaged file is announced and written anew), sorted and saved
// as after a game, and with generated data shown in the ranking list with
// its score breakdowns.
//
// A ranking file is a hundred 2144-byte rows and a checksum; byte 0 lies in
// a field never read. When it is even and the input is shorter than the
// rows, the rows are completed with zero bytes and the checksum the game
// would have written, so that the fuzzer works on the contents of sound
// files; otherwise the input is the file as it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/kit.h"
#include "records/rank_table.h"
#include "records/ranking_screens.h"
#include "records/records.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr int kListFrames = 400;

RankRow Rows[kRankPlaces];

std::string FileFromInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  if (size == 0 || (data[0] & 1) != 0 || size >= sizeof Rows) return file;
  file.resize(sizeof Rows, '\0');
  std::memcpy(Rows, file.data(), sizeof Rows);
  return file + std::to_string(RankChecksum(Rows));
}

void CheckEntries() {
  for (const RankRow& row : RankTable) {
    for (int t = 0; t < kRankTables; ++t) {
      const RankEntryTexts texts = EntryTexts(row, t);
      FUZZ_CHECK(std::strlen(texts.name) < kRankNameBytes);
      FUZZ_CHECK(std::strlen(texts.date) < kRankDateBytes);
    }
  }
}

// The list's walk: down through the places (held, so that it repeats), a
// breakdown, the other tables.
std::vector<uint8_t> ListWalk() {
  std::vector<uint8_t> pads;
  auto add = [&](int pad, int frames) { pads.insert(pads.end(), size_t(frames), uint8_t(pad)); };
  add(kPadDown, 90);
  add(0, 1);
  add(kPadButton1, 1);
  add(0, 30);
  add(kPadButton2, 1);
  for (int t = 0; t < kRankTables; ++t) {
    add(0, 1);
    add(kPadRight, 1);
  }
  add(0, 1);
  add(kPadLeft, 1);
  return pads;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("save/rank_list2.dat", FileFromInput(data, size));
  fuzz::StartKit();
  LoadRankFile();
  CheckEntries();

  for (int t = 0; t < kRankTables; ++t) {
    SortRankTable(t);
    for (int r = 1; r < kRankPlaces; ++r) FUZZ_CHECK(RankTable[r - 1].score[t] >= RankTable[r].score[t]);
  }
  // What is saved loads back unchanged.
  SaveRankFile();
  std::memcpy(Rows, RankTable, sizeof Rows);
  LoadRankFile();
  FUZZ_CHECK(std::memcmp(Rows, RankTable, sizeof Rows) == 0);

  if (!fuzz::HaveGameData()) return 0;
  const std::vector<uint8_t> walk = ListWalk();
  const int t = size > 1 ? data[1] % kRankTables : 0;
  fuzz::RunScene([t] { ShowRankingTable(RankTable, t, 0); }, walk.data(), walk.size(), kListFrames);
  return 0;
}
