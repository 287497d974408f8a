/*
 * Checks the layer that maps game paths to host files and reads them. HostPath turns backslash
 * paths into slash paths under the game folder. The data-file calls hand out numbered handles
 * whose read, line, seek and end calls answer -1 for a bad handle, and ReadWholeDataFile reads a
 * file in one call. The language tests show how the locale variables pick Japanese or English, and
 * how, in English, a path under data is tried first in its en edition. Tests that touch files
 * create their own TempGameFolder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/data_files.h"
#include "platform/common/data_source.h"
#include "platform/common/language.h"
#include "platform/kit.h"
#include "tests/core/temp_game_folder.h"

namespace {

// A relative path has each backslash turned into a slash and is placed under the game folder; an
// absolute path is returned as it stands.
TEST(HostPath, BackslashesBecomeSlashesUnderTheGameFolder) {
  TempGameFolder folder;
  EXPECT_EQ(HostPath("data\\jiki.bmp"), folder.Path("data/jiki.bmp"));
  EXPECT_EQ(HostPath("save\\config.dat"), folder.Path("save/config.dat"));
  EXPECT_EQ(HostPath("/abs/x.bmp"), "/abs/x.bmp");
  // 0x83 0x5C is one Shift-JIS character whose second byte is a backslash.
  EXPECT_EQ(HostPath("data\\\x83\x5C.bmp"), folder.Path("data/\x83\x5C.bmp"));
}

TEST(DataFile, ReadsSeeksAndEnds) {
  TempGameFolder folder;
  folder.Write("data/a.txt", "hello world");
  const int f = OpenDataFile("data\\a.txt");
  ASSERT_GE(f, 0);
  EXPECT_EQ(DataFileSize(f), 11);
  char buffer[8] = {};
  EXPECT_EQ(ReadData(buffer, 5, f), 5);
  EXPECT_EQ(std::string(buffer, 5), "hello");
  EXPECT_EQ(TellData(f), 5);
  // ReadDataChar returns the byte at offset 5 and moves on to 6.
  EXPECT_EQ(ReadDataChar(f), ' ');
  // Seeking to 10 leaves one byte, so IsDataEnd still answers 0.
  EXPECT_EQ(SeekData(f, 10), 0);
  EXPECT_EQ(IsDataEnd(f), 0);
  EXPECT_EQ(ReadData(buffer, 8, f), 1);  // a read stops at the end
  EXPECT_EQ(IsDataEnd(f), 1);
  // At the end, ReadDataChar gives -1 while ReadData gives 0; a bad handle gives -1 instead.
  EXPECT_EQ(ReadDataChar(f), -1);
  EXPECT_EQ(ReadData(buffer, 8, f), 0);
  // Offsets beyond the size and below zero are both refused.
  EXPECT_EQ(SeekData(f, 12), -1);  // past the end
  EXPECT_EQ(SeekData(f, -1), -1);
  EXPECT_EQ(CloseDataFile(f), 0);
}

TEST(DataFile, MissingFilesAndFoldersDoNotOpen) {
  TempGameFolder folder;
  EXPECT_EQ(OpenDataFile("data\\nothing.bmp"), -1);
  // A folder, an empty path and a null pointer each fail like a missing file.
  EXPECT_EQ(OpenDataFile("data"), -1);  // a folder is not a file
  EXPECT_EQ(OpenDataFile(""), -1);
  EXPECT_EQ(OpenDataFile(nullptr), -1);
}

TEST(DataFile, InvalidHandlesAnswerMinusOne) {
  TempGameFolder folder;
  folder.Write("data/a.txt", "x");
  const int f = OpenDataFile("data\\a.txt");
  ASSERT_GE(f, 0);
  CloseDataFile(f);
  char buffer[4];
  // A closed handle is refused like ones never handed out, and every call answers -1,
  // CloseDataFile included.
  for (int bad : {f, -1, 512, 100000}) {
    EXPECT_EQ(ReadData(buffer, 4, bad), -1) << bad;
    EXPECT_EQ(ReadDataLine(buffer, 4, bad), -1) << bad;
    EXPECT_EQ(ReadDataChar(bad), -1) << bad;
    EXPECT_EQ(SeekData(bad, 0), -1) << bad;
    EXPECT_EQ(TellData(bad), -1) << bad;
    EXPECT_EQ(IsDataEnd(bad), -1) << bad;
    EXPECT_EQ(DataFileSize(bad), -1) << bad;
    EXPECT_EQ(CloseDataFile(bad), -1) << bad;
  }
}

TEST(DataFile, AtMost512OpenAtOnce) {
  TempGameFolder folder;
  folder.Write("data/a.txt", "x");
  std::vector<int> handles;
  // Opening the same file kMaxDataFiles times fills every slot. The next open fails until one
  // handle is closed.
  for (int i = 0; i < kMaxDataFiles; ++i) {
    const int f = OpenDataFile("data\\a.txt");
    ASSERT_GE(f, 0) << i;
    handles.push_back(f);
  }
  EXPECT_EQ(OpenDataFile("data\\a.txt"), -1);
  CloseDataFile(handles[100]);
  EXPECT_GE(OpenDataFile("data\\a.txt"), 0);  // room again
  // This also closes the handle opened just above, which was not kept.
  CloseAllDataFiles();
  EXPECT_EQ(OpenDataFileCount(), 0);
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // what successive ReadDataLine calls give
};

TEST(ReadDataLine, EndsBeforeCrLfLfZeroOrEnd) {
  // A line ends at LF, at CR LF with the CR dropped, at a zero byte or at the end of the file. A
  // CR without an LF after it stays in the line, and an empty line gives length 0, not -1.
  const LineCase cases[] = {
      {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"LF", "ab\ncd", {"ab", "cd"}},
      {"zero byte", std::string("ab\0cd", 5), {"ab", "cd"}},
      {"no newline at the end", "ab", {"ab"}},
      {"empty line", "\nx", {"", "x"}},
      {"lone CR stays in the line", "ab\rc\n", {"ab\rc"}},
      {"CR at the very end", "ab\r", {"ab\r"}},
      {"long line comes in pieces", "abcdefghij\n", {"abcdefg", "hij"}},
  };
  for (const LineCase& c : cases) {
    // Each case gets a fresh folder, so its file stands alone.
    TempGameFolder folder;
    folder.Write("data/l.txt", c.bytes);
    const int f = OpenDataFile("data\\l.txt");
    ASSERT_GE(f, 0);
    // Eight bytes fit at most seven characters and the terminator, so "abcdefghij" comes back as
    // "abcdefg" and then "hij".
    char buffer[8];
    for (const std::string& expected : c.lines) {
      const int length = ReadDataLine(buffer, sizeof buffer, f);
      EXPECT_EQ(length, int(expected.size())) << c.name;
      EXPECT_EQ(std::string(buffer), expected) << c.name;
    }
    EXPECT_EQ(ReadDataLine(buffer, sizeof buffer, f), -1) << c.name << ": then the end";
    CloseDataFile(f);
  }
}

TEST(ReadWholeDataFile, GivesEveryByte) {
  TempGameFolder folder;
  // The zero and 0xFF bytes check that the read is byte for byte, not text.
  const std::string bytes("\0\1\2zz\xFF", 6);
  folder.Write("sound/s.wav", bytes);
  std::string read;
  ASSERT_TRUE(ReadWholeDataFile("sound\\s.wav", &read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(ReadWholeDataFile("sound\\none.wav", &read));
  // Neither the successful read nor the missing file leaves a handle open.
  EXPECT_EQ(OpenDataFileCount(), 0);  // nothing left open
}

TEST(ArchiveSettings, AreStoredWithTheirLimits) {
  TempGameFolder folder;
  EnableArchiveAccess(1);
  // The 80-character extension keeps its first 63 characters, and the 20-character key keeps its
  // first 12.
  SetArchiveExtension(std::string(80, 'e').c_str());
  SetArchiveKey("12345678901234567890");
  EXPECT_TRUE(CurrentArchiveSettings().enabled);
  EXPECT_EQ(CurrentArchiveSettings().extension.size(), 63u);
  EXPECT_TRUE(CurrentArchiveSettings().hasKey);
  EXPECT_EQ(CurrentArchiveSettings().keyText, "123456789012");
  SetArchiveKey(nullptr);
  EXPECT_FALSE(CurrentArchiveSettings().hasKey);
  // With access on and no archive present, loose files are read.
  folder.Write("data/a.txt", "x");
  EXPECT_GE(OpenDataFile("data\\a.txt"), 0);
}

TEST(Language, TheFirstLocaleVariableSetDecides) {
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    KitLanguage expected;
  };
  // LC_ALL, LC_MESSAGES and LANG are checked in that order, and the first one set and non-empty
  // decides. Japanese needs the code ja alone or followed by _ or @, so jv, japan, C, POSIX and no
  // variable at all give English.
  const Case cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", kLanguageJapanese},
      {"", "", "ja_JP.eucJP", kLanguageJapanese},  // empty counts as unset
      {nullptr, "ja", "en_US.UTF-8", kLanguageJapanese},
      {"ja@cjknarrow", nullptr, nullptr, kLanguageJapanese},
      {"C", nullptr, "ja_JP.UTF-8", kLanguageEnglish},  // LC_ALL overrides LANG
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", kLanguageEnglish},
      {nullptr, nullptr, "jv_ID.UTF-8", kLanguageEnglish},  // Javanese, not Japanese
      {nullptr, nullptr, "japan", kLanguageEnglish},
      {nullptr, nullptr, "POSIX", kLanguageEnglish},
      {nullptr, nullptr, nullptr, kLanguageEnglish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(Language, OnlyPathsInsideTheDataFolderHaveAnEnglishEdition) {
  // Only a path made of data, a separator and a name after it gets an edition. en is inserted
  // after that separator, keeping the path's own separator style. Any other path gives an empty
  // string.
  const std::pair<const char*, std::string> cases[] = {
      {"data\\story\\demo_neri_01.txt", "data\\en\\story\\demo_neri_01.txt"},
      {"data/manual_01.bmp", "data/en/manual_01.bmp"},
      {"sound\\wav_hit.wav", ""},
      {"save\\config.dat", ""},
      {"database\\x.bmp", ""},
      {"data\\", ""},
      {"data", ""},
      {"/tmp/data/x.bmp", ""},
      {nullptr, ""},
  };
  for (const auto& [path, english] : cases) {
    EXPECT_EQ(EnglishEditionPath(path), english) << (path ? path : "nullptr");
  }
}

TEST(Language, EnglishReadsTheEnglishEditionWhereThereIsOne) {
  TempGameFolder folder;
  folder.Write("data/story/a.txt", "ja a");
  folder.Write("data/en/story/a.txt", "en a");
  folder.Write("data/jiki.bmp", "no words");
  folder.Write("sound/en/s.wav", "not looked at");
  folder.Write("sound/s.wav", "sound");
  const auto read = [](const char* path) {
    std::string bytes;
    return ReadWholeDataFile(path, &bytes) ? bytes : std::string("<none>");
  };
  EXPECT_EQ(GetLanguage(), kLanguageJapanese);  // the kit starts in Japanese
  EXPECT_EQ(read("data\\story\\a.txt"), "ja a");
  ASSERT_EQ(SetLanguage(kLanguageEnglish), 0);
  EXPECT_EQ(read("data\\story\\a.txt"), "en a");
  // A data file with no English edition falls back to the base file. Sound paths are not
  // redirected even though sound/en/s.wav exists.
  EXPECT_EQ(read("data\\jiki.bmp"), "no words");
  EXPECT_EQ(read("sound\\s.wav"), "sound");
  EXPECT_EQ(read("data\\story\\b.txt"), "<none>");
  // An unknown language is refused with -1, and the current language is kept.
  EXPECT_EQ(SetLanguage(KitLanguage(7)), -1);
  EXPECT_EQ(GetLanguage(), kLanguageEnglish);
  // The files the game writes itself keep one place in every language.
  EXPECT_EQ(HostPath("save\\config.dat"), folder.Path("save/config.dat"));
  SetLanguage(kLanguageJapanese);
  EXPECT_EQ(read("data\\story\\a.txt"), "ja a");
}

}  // namespace
