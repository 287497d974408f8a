/*
 * Tests the data archive end to end: a tool packs a loose data folder into data.dat, and
 * ReadThroughArchives looks entries up by name. The lookup reports whether an entry was found, was
 * missing, or whether no usable archive exists at all. Lower tests check the name key built for
 * lookups and the compressed code stream, using hand-made streams and encoder round-trips. Damaged
 * archives are then fed to the reader, and packed files are read through the kit's file layer.
 * Each fixture gets its own folder under the temp directory and closes the reader's archives after
 * packing and at teardown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/archive/archive_format.h"
#include "platform/archive/archive_reader.h"
#include "platform/common/data_files.h"
#include "platform/common/game_folder.h"
#include "platform/kit.h"
#include "tools/pack/archive_writer.h"

namespace fs = std::filesystem;
using archive::Lookup;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Parent folders are created first, so nested names such as data/story/... can be written
// directly.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  // The temporary stream is flushed and closed at the end of the statement.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game folder with a data/ folder of a few files, packed into data.dat.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and the test name keep parallel runs and separate tests out of each other's folder;
    // remove_all clears what an earlier run left.
    root = fs::temp_directory_path() / ("pellunato_archive_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    std::vector<uint8_t> big;
    // 20000 bytes cycling through 13 values, switching between lower and upper case every 250
    // bytes, repetitive enough for the compression test to expect under half the size.
    for (int i = 0; i < 20000; ++i) big.push_back(uint8_t((i * 7) % 13 + (i % 500 < 250 ? 'a' : 'A')));
    // Covers a large file, a four-byte name, a nested folder and an empty file.
    files = {
        {"data/font_08x16_qev.bmp", big},
        {"data/abcd", Bytes("four")},
        {"data/story/demo_neri_00.txt", Bytes("#g pic\r\nline one\r\n")},
        {"data/empty.txt", {}},
    };
    for (const auto& [name, bytes] : files) WriteFile(root / "loose" / name, bytes);
  }
  void TearDown() override {
    archive::CloseArchives();
    fs::remove_all(root);
  }

  // Packs loose/data into game/data.dat (the loose folder itself is not copied).
  void Pack(bool compress, const std::string& key = "8305") {
    fs::create_directories(root / "game");
    std::string error;
    ASSERT_TRUE(archive::PackFolder((root / "loose" / "data").string(), (root / "game" / "data.dat").string(),
                                    {key, compress}, &error))
        << error;
    // Any archive the reader holds is closed, so the next Read sees the file just written.
    archive::CloseArchives();
  }

  Lookup Read(const std::string& inGame, std::vector<uint8_t>* bytes) {
    // Always reads with the key "8305", whatever key the archive was packed with.
    return archive::ReadThroughArchives((root / "game" / inGame).string(), "dat", "8305", bytes);
  }

  fs::path root;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
};

TEST_F(ArchiveTest, PackedFilesReadBackEqualToLooseFiles) {
  for (bool compress : {false, true}) {
    Pack(compress);
    for (const auto& [name, bytes] : files) {
      std::vector<uint8_t> read;
      ASSERT_EQ(Read(name, &read), Lookup::kFound) << name << " compress=" << compress;
      EXPECT_EQ(read, bytes) << name << " compress=" << compress;
    }
  }
}

TEST_F(ArchiveTest, CompressionShrinksRepetitiveData) {
  // Packs compressed, then plain to measure, then compressed again over it; the compressed size
  // must be below half the plain one.
  Pack(true);
  Pack(false);
  const auto plain = fs::file_size(root / "game" / "data.dat");
  Pack(true);
  EXPECT_LT(fs::file_size(root / "game" / "data.dat"), plain / 2);
}

TEST_F(ArchiveTest, LookupIgnoresLetterCaseAndDotElements) {
  Pack(false);
  std::vector<uint8_t> read;
  EXPECT_EQ(Read("data/FONT_08X16_QEV.BMP", &read), Lookup::kFound);
  // The . and .. elements are resolved and case is ignored, so this names the same entry as
  // files[2].
  EXPECT_EQ(Read("data/./STORY/../story/Demo_Neri_00.TXT", &read), Lookup::kFound);
  EXPECT_EQ(read, files[2].second);
}

TEST_F(ArchiveTest, MissingEntryFailsWithoutFallingBackToDisk) {
  Pack(false);
  // A loose file beside the archive is not used when the archive lacks the entry: the answer is
  // kMissing, not a fallback.
  WriteFile(root / "game" / "data" / "only_loose.bmp", Bytes("loose"));
  std::vector<uint8_t> read;
  EXPECT_EQ(Read("data/only_loose.bmp", &read), Lookup::kMissing);
  EXPECT_EQ(Read("data/story", &read), Lookup::kMissing);  // a folder is not a file
}

TEST_F(ArchiveTest, ArchiveWinsOverLooseFileAndDiskIsUsedWithoutIt) {
  WriteFile(root / "game" / "data" / "abcd", Bytes("loose copy"));
  std::vector<uint8_t> read;
  // With no data.dat yet the reader answers kNotArchived, leaving the disk to the caller.
  EXPECT_EQ(Read("data/abcd", &read), Lookup::kNotArchived);
  Pack(false);
  ASSERT_EQ(Read("data/abcd", &read), Lookup::kFound);
  EXPECT_EQ(read, Bytes("four"));
}

TEST_F(ArchiveTest, AnotherKeyDoesNotOpenTheArchive) {
  Pack(false, "1234");
  std::vector<uint8_t> read;
  // A wrong key makes the archive count as absent rather than as an error.
  EXPECT_EQ(Read("data/abcd", &read), Lookup::kNotArchived);
}

TEST(ArchiveNameKey, FourByteNameTakesTwoWordsAndParityIsTheByteSum) {
  // Traced: "abcd" becomes "ABCD" padded with zeros to 8 bytes, two 4-byte words, and the parity
  // is 65+66+67+68 = 266.
  const archive::NameKey key = archive::MakeNameKey("abcd");
  EXPECT_EQ(key.words(), 2);
  EXPECT_EQ(key.upper, Bytes(std::string("ABCD\0\0\0\0", 8)));
  EXPECT_EQ(key.parity, 'A' + 'B' + 'C' + 'D');
  // Shift-JIS pairs are copied unchanged, even when the second byte is a letter.
  EXPECT_EQ(archive::MakeNameKey("\x83" "a").upper, Bytes(std::string("\x83" "a\0\0", 4)));
}

// Hand-built header: the output size as 4 little-endian bytes, the total stream size (9 header
// bytes plus the code) as 4 more, then the escape byte, then the code.
std::vector<uint8_t> Stream(uint32_t outSize, uint8_t escape, const std::vector<uint8_t>& code) {
  std::vector<uint8_t> s = {uint8_t(outSize), uint8_t(outSize >> 8), uint8_t(outSize >> 16), uint8_t(outSize >> 24)};
  const uint32_t total = uint32_t(9 + code.size());
  for (int i = 0; i < 4; ++i) s.push_back(uint8_t(total >> (8 * i)));
  s.push_back(escape);
  s.insert(s.end(), code.begin(), code.end());
  return s;
}

TEST(DecodeArchiveData, CodeStreamCases) {
  const uint8_t E = 0xF0;
  // Length code 6 (10 bytes), one distance byte 0 (distance 1).
  const uint8_t repeat10 = 6 << 3;
  // Each row is a stream that the decoder must either accept with exactly the expected text or
  // reject.
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    bool ok;
    std::string expected;
  } cases[] = {
      {"literals", Stream(3, E, {'a', 'b', 'c'}), true, "abc"},
      {"escaped escape byte", Stream(2, E, {E, E, 'x'}), true, "\xF0x"},
      {"distance 1 repeats the last byte", Stream(11, E, {'A', E, repeat10, 0}), true, std::string(11, 'A')},
      // With escape 5, code 9 means v = 8: length 1 + 4, distance byte 1 + 1.
      {"code above the escape is one less", Stream(7, 5, {'x', 'y', 5, 9, 1}), true, "xyxyxyx"},
      {"reference before the start", Stream(5, E, {'A', E, 0, 4}), false, ""},
      {"output past the declared size", Stream(4, E, {'A', E, repeat10, 0}), false, ""},
      {"truncated reference", Stream(5, E, {'A', E, repeat10}), false, ""},
      {"escape at the very end", Stream(1, E, {'A', E}), false, ""},
      {"fewer bytes than declared", Stream(9, E, {'A'}), false, ""},
      {"invalid distance width", Stream(9, E, {'A', E, 3, 0, 0, 0, 0}), false, ""},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    // For rejected streams only the false result is checked, not what was written to out.
    EXPECT_EQ(archive::DecodeArchiveData(c.stream.data(), c.stream.size(), &out), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
    }
  }
}

TEST(DecodeArchiveData, EncoderOutputDecodesForAwkwardInputs) {
  // The fixed seed gives the same noisy input on every run.
  std::mt19937 rng(7);
  // Empty input, a single byte, and 70000 copies of 0xF0, the escape used in the hand-made cases
  // above.
  std::vector<std::vector<uint8_t>> inputs = {{}, {0}, std::vector<uint8_t>(70000, 0xF0)};
  std::vector<uint8_t> noisy(30000);
  // Only four distinct values over 30000 bytes, followed below by every byte value over 4096
  // bytes.
  for (auto& b : noisy) b = uint8_t(rng() % 4);
  inputs.push_back(noisy);
  std::vector<uint8_t> all;
  for (int i = 0; i < 4096; ++i) all.push_back(uint8_t(i));
  inputs.push_back(all);
  for (const auto& input : inputs) {
    const auto encoded = archive::EncodeArchiveData(input);
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(archive::DecodeArchiveData(encoded.data(), encoded.size(), &decoded)) << input.size();
    EXPECT_EQ(decoded, input);
  }
}

TEST_F(ArchiveTest, DamagedArchivesFailCleanly) {
  Pack(true);
  const fs::path path = root / "game" / "data.dat";
  const std::vector<uint8_t> good = ReadFile(path);
  std::mt19937 rng(1234);
  // The rounds cycle through four kinds of damage: truncation, four flips anywhere, one flip in
  // the first 24 bytes, and one flip in the last 600 bytes.
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bad = good;
    switch (round % 4) {
      case 0:  // truncated
        // The remainder can be 0, which leaves an empty file.
        bad.resize(rng() % bad.size());
        break;
      case 1:  // a few bytes flipped anywhere
        // 1 + rng() % 255 is never 0, so each XOR really changes the byte.
        for (int k = 0; k < 4; ++k) bad[rng() % bad.size()] ^= uint8_t(1 + rng() % 255);
        break;
      default: {  // flipped bytes in the header or the tables, where offsets live
        // tables is where the last 600 bytes begin, or 0 for a file shorter than that.
        const size_t tables = bad.size() - std::min<size_t>(bad.size(), 600);
        const size_t at = round % 4 == 2 ? rng() % 24 : tables + rng() % (bad.size() - tables);
        bad[at] ^= uint8_t(1 + rng() % 255);
      }
    }
    WriteFile(path, bad);
    // Closed so that each round opens the damaged file afresh.
    archive::CloseArchives();
    for (const auto& [name, bytes] : files) {
      std::vector<uint8_t> read;
      const Lookup result = Read(name, &read);
      // Any lookup result is accepted; the checks are that reading completes and that a found
      // entry stays within kMaxEntryBytes.
      if (result == Lookup::kFound) {
        EXPECT_LE(read.size(), archive::kMaxEntryBytes);
      }
    }
  }
}

// The kit's file layer reads archived files like loose ones.
TEST_F(ArchiveTest, KitFilesReadFromArchiveInAnyPieceSize) {
  Pack(true);
  // The game folder, archive access, extension and key are all set before the first open.
  SetGameFolder((root / "game").string());
  EnableArchiveAccess(1);
  SetArchiveExtension("dat");
  SetArchiveKey("8305");
  const std::vector<uint8_t>& expected = files[0].second;

  // A backslash path in upper case finds the entry packed under the lower-case name.
  const int whole = OpenDataFile("data\\FONT_08X16_QEV.BMP");
  ASSERT_GE(whole, 0);
  EXPECT_EQ(DataFileSize(whole), int64_t(expected.size()));
  std::vector<uint8_t> oneRead(expected.size());
  EXPECT_EQ(ReadData(oneRead.data(), int(oneRead.size()), whole), int(expected.size()));
  CloseDataFile(whole);

  const int pieces = OpenDataFile("data\\font_08x16_qev.bmp");
  ASSERT_GE(pieces, 0);
  std::vector<uint8_t> inPieces;
  uint8_t piece[5];
  // The loop ends on the first read that returns 0 at the end of the entry; the pieces must join
  // into the same bytes as the single read.
  for (int got; (got = ReadData(piece, 5, pieces)) > 0;) inPieces.insert(inPieces.end(), piece, piece + got);
  CloseDataFile(pieces);
  EXPECT_EQ(oneRead, expected);
  EXPECT_EQ(inPieces, expected);

  // A name found in neither the archive nor the folder gives -1.
  EXPECT_EQ(OpenDataFile("data\\not_there.bmp"), -1);
  // Switched off again so later tests start without archive reading.
  EnableArchiveAccess(0);
}

// In English the archive's en/ folder is looked at first, then the entry
// itself: a packed game falls back like a loose one.
TEST_F(ArchiveTest, EnglishEntriesComeFromTheArchivesEnglishFolder) {
  // Only the story file gets an English copy under en/, so the other entries show the fallback to
  // the plain path.
  WriteFile(root / "loose" / "data" / "en" / "story" / "demo_neri_00.txt", Bytes("#w\r\n#e\r\n"));
  Pack(true);
  SetGameFolder((root / "game").string());
  EnableArchiveAccess(1);
  SetArchiveExtension("dat");
  SetArchiveKey("8305");
  const auto read = [](const char* path) {
    std::string bytes;
    return ReadWholeDataFile(path, &bytes) ? bytes : std::string("<none>");
  };
  SetLanguage(kLanguageEnglish);
  EXPECT_EQ(read("data\\story\\demo_neri_00.txt"), "#w\r\n#e\r\n");
  EXPECT_EQ(read("data\\abcd"), "four");
  EXPECT_EQ(read("data\\not_there.bmp"), "<none>");
  // Back in Japanese the en/ copy is ignored.
  SetLanguage(kLanguageJapanese);
  EXPECT_EQ(read("data\\story\\demo_neri_00.txt"), "#g pic\r\nline one\r\n");
  EnableArchiveAccess(0);
}

}  // namespace
