// The ranking file: its exact bytes, the checksum over table 6, the notices
// of a missing or damaged file and the rewrite that follows them.
#include <cstring>
#include <string>

#include "records/records.h"
#include "stage/world_state.h"
#include "tests/records/records_harness.h"

namespace {

// RANKINGﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ, RANKINGDATAﾖﾐｺﾐｶﾝﾘｮｳ
const std::string kBroken = "RANKING\xC3\xDE\xB0\xC0\xB6\xDE\xBA\xDC\xDA\xC3\xB2\xCF\xBD";
const std::string kLoaded = "RANKINGDATA\xD6\xD0\xBA\xD0\xB6\xDD\xD8\xAE\xB3";
// 100 places of 2144 bytes each. The checksum follows right after them as decimal text.
constexpr size_t kRowsBytes = 214400;
constexpr const char* kFile = "save/rank_list2.dat";

// Reads a 32-bit int at a byte offset in host byte order. memcpy avoids an unaligned read.
int32_t IntAt(const std::string& bytes, size_t at) {
  int32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Writes in the same byte order IntAt reads, so damaged values load as the game would read them.
void PutInt(std::string& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

class RankFileTest : public RecordsTest {
 protected:
  // A table with entries in several tables, table 6 among them.
  void FillSomeTables() {
    SetEntry(0, 0, 123456, "ALICE", 3, 59, "2009/03/05");
    SetEntry(1, 0, 1000, "BOB");
    SetEntry(0, 6, 987654321, "ZED", 7, 61, "2010/12/31");
    SetEntry(1, 6, -37, "NEG", 2, 58);  // a negative score leaves a negative remainder
    RankTable[0].breakdown[6][2][kStatTotal] = 4242;
  }
};

// The first start reaches the title as fast as any other: no notice holds
// it up, for there is nothing to tell.
TEST_F(RankFileTest, FirstStartWritesAnEmptyFileWithoutANotice) {
  // Without the file, this is a first start.
  folder.Remove(kFile);
  RecordFrames();
  LoadRankFile();
  EXPECT_EQ(RecordedFrames(), 0);
  // The new file holds all-zero rows and a checksum of 0, the sum over an empty table 6.
  EXPECT_EQ(folder.Read(kFile), std::string(kRowsBytes, '\0') + "0");
}

TEST_F(RankFileTest, SavedBytesSitAtTheirOffsetsAndLoadBackUnchanged) {
  FillSomeTables();
  SaveRankFile();
  const std::string bytes = folder.Read(kFile);
  // Checksum: (987654321 % 100) + 7 + 61 + (-37 % 100) + 2 + 58 = 21 + 68 - 37 + 60.
  ASSERT_EQ(bytes.size(), kRowsBytes + 3);
  // Only table 6 counts: each of its rows adds score % 100 plus character plus frame rate. The C++
  // remainder keeps the dividend's sign, so -37 adds -37 and not 63.
  EXPECT_EQ(bytes.substr(kRowsBytes), "112");
  // Offsets within a row for table t: score at 4 + 4t, character at 32 + 4t, frame rate at 60 +
  // 4t, name at 200 + 9t, date at 263 + 12t, and breakdown at 348 + 256t, with 8 fields for each
  // of 8 stages. Row r starts at 2144r.
  EXPECT_EQ(IntAt(bytes, 4 + 0 * 4), 123456);
  EXPECT_EQ(IntAt(bytes, 32 + 0 * 4), 3);
  EXPECT_EQ(IntAt(bytes, 60 + 0 * 4), 59);
  EXPECT_EQ(IntAt(bytes, 4 + 6 * 4), 987654321);
  EXPECT_EQ(IntAt(bytes, 2144 + 4 + 6 * 4), -37);
  EXPECT_EQ(bytes.substr(200 + 0 * 9, 6), std::string("ALICE\0", 6));
  EXPECT_EQ(bytes.substr(200 + 6 * 9, 4), std::string("ZED\0", 4));
  EXPECT_EQ(bytes.substr(263 + 6 * 12, 11), std::string("2010/12/31\0", 11));
  EXPECT_EQ(IntAt(bytes, 348 + 6 * 256 + (2 * 8 + kStatTotal) * 4), 4242);

  RankRow saved[kRankPlaces];
  std::memcpy(saved, RankTable, sizeof saved);
  ClearRankTable();
  RecordFrames();
  LoadRankFile();
  EXPECT_EQ(std::memcmp(saved, RankTable, sizeof saved), 0);
  // A sound load shows only the loaded notice, for 10 frames.
  EXPECT_EQ(FramesShowing(kLoaded, 16, 16), 10);
  EXPECT_EQ(FramesShowing(kBroken, 16, 16), 0);
  EXPECT_EQ(folder.Read(kFile), bytes) << "a sound file is not rewritten";
}

// One way to corrupt a saved file, and whether loading must notice it.
struct Damage {
  const char* what;
  void (*apply)(std::string& bytes);
  bool noticed;
};

// Lets gtest name a failing parameter by its description instead of printing its raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

// 77 written into an empty table 6 row changes the sum. 300 has remainder 0 and leaves the
// checksum unchanged, and table 0's scores and all names are never summed.
const Damage kDamages[] = {
    {"score of table 6", [](std::string& b) { PutInt(b, 2144 * 5 + 4 + 6 * 4, 77); }, true},
    {"frame rate of table 6", [](std::string& b) { PutInt(b, 60 + 6 * 4, 1); }, true},
    {"character of table 6", [](std::string& b) { PutInt(b, 2144 * 99 + 32 + 6 * 4, 5); }, true},
    {"score of table 0", [](std::string& b) { PutInt(b, 4, 555); }, false},
    {"name of table 6", [](std::string& b) { b[200 + 6 * 9] = 'Q'; }, false},
    {"a score of table 6 that keeps its remainder",
     [](std::string& b) { PutInt(b, 2144 * 7 + 4 + 6 * 4, 300); }, false},
    {"checksum missing", [](std::string& b) { b.resize(kRowsBytes); }, true},
    {"rows cut short", [](std::string& b) { b.resize(kRowsBytes - 1); }, true},
    {"empty file", [](std::string& b) { b.clear(); }, true},
    {"checksum not a number", [](std::string& b) { b = b.substr(0, kRowsBytes) + "x1"; }, true},
    {"checksum beyond an int", [](std::string& b) { b = b.substr(0, kRowsBytes) + "99999999999"; },
     true},
};

class RankFileDamage : public RankFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(RankFileDamage, OnlyTable6AndTheFileShapeAreChecked) {
  FillSomeTables();
  SaveRankFile();
  std::string bytes = folder.Read(kFile);
  // The damage is applied to the bytes just saved, which are then written back before loading.
  GetParam().apply(bytes);
  folder.Write(kFile, bytes);
  ClearRankTable();
  RecordFrames();
  LoadRankFile();
  const bool noticed = GetParam().noticed;
  EXPECT_EQ(FramesShowing(kBroken, 16, 16), noticed ? 240 : 0);
  // A noticed damage shows two notices, for 240 frames each.
  EXPECT_EQ(FramesShowing("\xBC\xAE\xB7\xB6\xBC\xCF\xBD", 16, 32), noticed ? 240 : 0);  // ｼｮｷｶｼﾏｽ
  EXPECT_EQ(FramesShowing(kLoaded, 16, 16), 10) << "loaded is announced either way";
  if (noticed) {
    EXPECT_EQ(RankTable[0].score[0], 0) << "every table is cleared";
    // After a noticed damage the file is rewritten as the empty file.
    EXPECT_EQ(folder.Read(kFile), std::string(kRowsBytes, '\0') + "0");
  } else {
    EXPECT_NE(RankTable[0].score[0], 0);
    EXPECT_EQ(folder.Read(kFile), bytes);
  }
}

// Names the cases by index, since the descriptions hold spaces that test names cannot.
INSTANTIATE_TEST_SUITE_P(Cases, RankFileDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(RankFileTest, AnUnwritableFileLeavesTheTablesInMemory) {
  folder.Remove(kFile);
  std::filesystem::create_directories(folder.Path(kFile));  // a folder where the file should be
  SetEntry(0, 2, 5000, "KEEP");
  SaveRankFile();
  // The failed save changes nothing in memory and leaves the folder in place.
  EXPECT_EQ(RankTable[0].score[2], 5000);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path(kFile)));
}

}  // namespace
