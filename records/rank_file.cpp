// The ranking file: the 100 rows as they lie in memory, then the checksum as
// decimal text. Read once at start-up, written whole after every change.
#include <cstring>
#include <sstream>
#include <string>

#include "core/notice.h"
#include "core/save_file.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/rank_table.h"
#include "records/records.h"

namespace {

constexpr const char* kRankFile = "save\\rank_list2.dat";
constexpr int kNoticeFont = 1;
constexpr int kProblemFrames = 240;
constexpr int kLoadedFrames = 10;

// Room for the rows and any decimal int behind them.
constexpr size_t kRankFileMaxBytes = sizeof RankTable + 64;

// Takes the rows and the stored sum from the file's bytes; false when the
// file is too short for them or the sum is no number.
bool ReadRowsAndChecksum(const std::string& bytes, int32_t* stored) {
  if (bytes.size() < sizeof RankTable) return false;
  std::memcpy(RankTable, bytes.data(), sizeof RankTable);
  std::istringstream text(bytes.substr(sizeof RankTable));
  int value = 0;
  if (!(text >> value)) return false;
  *stored = value;
  return true;
}

}  // namespace

void SaveRankFile() {
  std::string bytes(reinterpret_cast<const char*>(RankTable), sizeof RankTable);
  bytes += std::to_string(RankChecksum(RankTable));
  SaveGameFile(kRankFile, bytes.data(), bytes.size());
}

void LoadRankFile() {
  ClearRankTable();
  std::string bytes;
  const FileRead read = ReadRegularFile(HostPath(kRankFile), kRankFileMaxBytes, &bytes);
  // The first start: an empty file, made without a word (there is nothing
  // the player needs to know or do).
  if (read == FileRead::kMissing) {
    SaveRankFile();
    return;
  }
  int32_t stored = 0;
  const bool whole = read == FileRead::kDone && ReadRowsAndChecksum(bytes, &stored);
  if (!whole || stored != RankChecksum(RankTable)) {
    ShowNotice(kNoticeFont, Text("rank_file.broken_1"), Text("rank_file.broken_2"), kProblemFrames);
    ClearRankTable();
    SaveRankFile();
  }
  ShowNotice(kNoticeFont, Text("rank_file.loaded"), nullptr, kLoadedFrames);
}
