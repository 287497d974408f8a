// The ranking file: the 100 rows as they lie in memory, then the checksum as
// decimal text. Read once at start-up, written whole after every change.
#include <fstream>

#include "platform/kit.h"
#include "core/notice.h"
#include "records/rank_table.h"
#include "records/records.h"

namespace {

constexpr const char* kRankFile = "save\\rank_list2.dat";
constexpr int kNoticeFont = 1;
constexpr int kProblemFrames = 240;
constexpr int kLoadedFrames = 10;

// RANKINGﾌｧｲﾙｶﾞｱﾘﾏｾﾝ / ｻｸｾｲｼﾏｽ
constexpr const char* kMissing1 = "RANKING\xCC\xA7\xB2\xD9\xB6\xDE\xB1\xD8\xCF\xBE\xDD";
constexpr const char* kMissing2 = "\xBB\xB8\xBE\xB2\xBC\xCF\xBD";
// RANKINGﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ / ｼｮｷｶｼﾏｽ
constexpr const char* kBroken1 = "RANKING\xC3\xDE\xB0\xC0\xB6\xDE\xBA\xDC\xDA\xC3\xB2\xCF\xBD";
constexpr const char* kBroken2 = "\xBC\xAE\xB7\xB6\xBC\xCF\xBD";
// RANKINGDATAﾖﾐｺﾐｶﾝﾘｮｳ
constexpr const char* kLoaded = "RANKINGDATA\xD6\xD0\xBA\xD0\xB6\xDD\xD8\xAE\xB3";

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
    ShowNotice(kNoticeFont, kMissing1, kMissing2, kProblemFrames);
    SaveRankFile();
    return;
  }
  int32_t stored = 0;
  const bool whole = ReadRowsAndChecksum(in, &stored);
  if (!whole || stored != RankChecksum(RankTable)) {
    ShowNotice(kNoticeFont, kBroken1, kBroken2, kProblemFrames);
    ClearRankTable();
    SaveRankFile();
  }
  ShowNotice(kNoticeFont, kLoaded, nullptr, kLoadedFrames);
}
