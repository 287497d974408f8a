// The ranking file: the 100 rows as they lie in memory, then the checksum as
// decimal text. Read once at start-up, written whole after every change.
#include <fstream>

#include "core/text.h"
#include "platform/kit.h"
#include "records/notice.h"
#include "records/rank_table.h"
#include "records/records.h"

namespace {

constexpr const char* kRankFile = "save\\rank_list2.dat";
constexpr int kNoticeFont = 1;
constexpr int kProblemFrames = 240;
constexpr int kLoadedFrames = 10;

// Reads the rows and the stored sum; false when the file is too short for
// them or the sum is no number.
bool ReadRowsAndChecksum(std::ifstream& in, int32_t* stored) {
  in.read(reinterpret_cast<char*>(RankTable), sizeof RankTable);
  if (!in) return false;
  int value = 0;
  if (!(in >> value)) return false;
  *stored = value;
  return true;
}

}  // namespace

void SaveRankFile() {
  std::ofstream out(HostPath(kRankFile), std::ios::binary | std::ios::trunc);
  if (!out) return;
  out.write(reinterpret_cast<const char*>(RankTable), sizeof RankTable);
  out << RankChecksum(RankTable);
}

void LoadRankFile() {
  ClearRankTable();
  std::ifstream in(HostPath(kRankFile), std::ios::binary);
  if (!in) {
    ShowNotice(kNoticeFont, Text("rank_file.missing_1"), Text("rank_file.missing_2"), kProblemFrames);
    SaveRankFile();
    return;
  }
  int32_t stored = 0;
  const bool whole = ReadRowsAndChecksum(in, &stored);
  if (!whole || stored != RankChecksum(RankTable)) {
    ShowNotice(kNoticeFont, Text("rank_file.broken_1"), Text("rank_file.broken_2"), kProblemFrames);
    ClearRankTable();
    SaveRankFile();
  }
  ShowNotice(kNoticeFont, Text("rank_file.loaded"), nullptr, kLoadedFrames);
}
