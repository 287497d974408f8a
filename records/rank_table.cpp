/*
 * Holds the 100 ranking rows in the file's own layout, with helpers shared by the ranking code: a
 * checksum over table 6, clearing, clamping a table index, and bounded copies of name and date
 * texts into and out of fixed fields.
 */
#include "records/rank_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The rows are read and written as raw memory, so their integers must already be little-endian.
static_assert(std::endian::native == std::endian::little,
              "the ranking file is the memory image of the rows");

RankRow RankTable[kRankPlaces];

namespace {

constexpr int kChecksumTable = 6;

// The bytes of `field` up to its terminator, or all of them without one.
int BoundedLength(const char* field, int size) {
  const void* end = std::memchr(field, '\0', size_t(size));
  return end ? int(static_cast<const char*>(end) - field) : size;
}

}  // namespace

int32_t RankChecksum(const RankRow* table) {
  uint32_t sum = 0;
  for (int r = 0; r < kRankPlaces; ++r) {
    const RankRow& row = table[r];
    // A score of 12345 adds 45; a negative score adds its negative remainder, which wraps in the
    // unsigned sum.
    sum += uint32_t(row.score[kChecksumTable] % 100);
    sum += uint32_t(row.character[kChecksumTable]);
    sum += uint32_t(row.frameRate[kChecksumTable]);
  }
  return int32_t(sum);
}

void ClearRankTable() { std::memset(RankTable, 0, sizeof RankTable); }

int SafeRankTable(int t) { return std::clamp(t, 0, kRankTables - 1); }

void CopyRankText(char* field, int size, const char* text, int limit) {
  std::memset(field, 0, size_t(size));
  // The size - 1 cap keeps the last byte zero, and the max guards a negative limit.
  const int length = std::min({int(std::strlen(text)), limit, size - 1});
  std::memcpy(field, text, size_t(std::max(length, 0)));
}

RankEntryTexts EntryTexts(const RankRow& row, int t) {
  RankEntryTexts texts{};
  // Capping at bytes - 1 leaves the zero-initialised last byte as the terminator even when the
  // field has none.
  const int nameLength = std::min(BoundedLength(row.name[t], kRankNameBytes), kRankNameBytes - 1);
  const int dateLength = std::min(BoundedLength(row.date[t], kRankDateBytes), kRankDateBytes - 1);
  std::memcpy(texts.name, row.name[t], size_t(nameLength));
  std::memcpy(texts.date, row.date[t], size_t(dateLength));
  return texts;
}
