/*
 * Checks how the settings record and the button map are saved, loaded and defaulted. LoadConfig
 * and SaveConfig move ConfigRecord to and from save/config.dat as little-endian 32-bit words.
 * LoadKeyConfig and SaveKeyConfig do the same for ButtonMap in save/key.dat. Missing, short or
 * damaged files fall back to defaults. Later tests cover where the files go without a save folder,
 * how a failed write is reported, how ConfigValue clamps stored words, and how ApplyVolumes
 * reaches sounds that are already loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/asset_tables.h"
#include "core/config.h"
#include "core/music.h"
#include "core/save_file.h"
#include "platform/common/save_folder.h"
#include "tests/core/temp_game_folder.h"

namespace {

// Packs each word as four bytes, lowest first. The uint32_t cast makes the shift logical for
// negative words, so 993 becomes E1 03 00 00 and 0x80000001 becomes 01 00 00 80.
std::string LittleEndianWords(std::initializer_list<int32_t> words) {
  std::string bytes;
  for (int32_t w : words) {
    for (int i = 0; i < 4; ++i) bytes.push_back(char(uint32_t(w) >> (8 * i)));
  }
  return bytes;
}

class ConfigTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture, and so a new folder, for every test. Zeroing here means any value
  // a test finds came from the call under test.
  void SetUp() override { std::memset(&ConfigRecord, 0, sizeof ConfigRecord); }
  TempGameFolder folder;
};

TEST_F(ConfigTest, MissingFileGivesTheDefaults) {
  LoadConfig();
  EXPECT_EQ(ConfigRecord[kSeVolume], 16);
  EXPECT_EQ(ConfigRecord[kBgmVolume], 40);
  // The record stores the invincible setting as 3 and shot power as 0; the screens add 2 and 1 to
  // them.
  EXPECT_EQ(ConfigRecord[kInvincibleSetting] + 2, 5);  // shown as 5
  EXPECT_EQ(ConfigRecord[kShotPowerSetting] + 1, 1);   // shown as 1
  EXPECT_EQ(ShopState(kMoneyItem), 0);
  // State 2 marks an owned item and state 1 an item on sale, as counted below; items 2 and 3 hold
  // levels instead of a state.
  EXPECT_EQ(ShopState(32), 2);  // two characters owned
  EXPECT_EQ(ShopState(33), 2);
  EXPECT_EQ(ShopState(34), 0);
  EXPECT_EQ(ShopState(16), 2);  // and the title song
  EXPECT_EQ(ShopState(2), 5);   // starting levels
  EXPECT_EQ(ShopState(3), 3);
  int onSale = 0;
  for (int item = 0; item < 64; ++item) onSale += ShopState(item) == 1;
  EXPECT_EQ(onSale, 8);  // items 4, 17..20, 22..24
  EXPECT_TRUE(headless::MessageBoxes().empty());  // silently
}

TEST_F(ConfigTest, MissingSaveFolderGivesTheDefaultsToo) {
  SetGameFolder(folder.Path("nowhere"));
  LoadConfig();
  EXPECT_EQ(ConfigRecord[kBgmVolume], 40);
}

TEST_F(ConfigTest, SavesAndLoadsAllWordsLittleEndian) {
  for (int w = 0; w < kConfigWords; ++w) ConfigRecord[w] = w * 1000 - 7;
  // A word with the top bit set checks that the sign and the high byte survive the round trip.
  ConfigRecord[105] = int32_t(0x80000001);
  SaveConfig();
  const std::string bytes = folder.Read("save/config.dat");
  // 424 bytes is 106 four-byte words, so the last word starts at byte 420.
  ASSERT_EQ(bytes.size(), 424u);
  EXPECT_EQ(bytes.substr(4, 4), LittleEndianWords({993}));
  EXPECT_EQ(bytes.substr(420, 4), LittleEndianWords({int32_t(0x80000001)}));
  std::memset(&ConfigRecord, 0, sizeof ConfigRecord);
  LoadConfig();
  for (int w = 0; w < 105; ++w) ASSERT_EQ(ConfigRecord[w], w * 1000 - 7) << w;
  EXPECT_EQ(ConfigRecord[105], int32_t(0x80000001));
}

TEST_F(ConfigTest, AShortFileKeepsTheWholeBlocksItHoldsAndDefaultsTheRest) {
  SetDefaultConfig();
  ConfigRecordData defaults = ConfigRecord;
  struct Case {
    int bytes;
    int lastWordRead;  // words after it take their defaults
  };
  // The cases mark where the loader's blocks end. 128 bytes hold words 0..31, 136 bytes add
  // 32..33, 168 add 34..41 and 424 add 42..105. A block is taken only when all of its bytes are
  // present, so 127 bytes give nothing and 423 stop at word 41.
  for (const Case c : {Case{0, -1}, Case{127, -1}, Case{128, 31}, Case{135, 31}, Case{136, 33},
                       Case{168, 41}, Case{423, 41}, Case{424, 105}, Case{500, 105}}) {
    std::string file;
    // Word w holds w + 1, so a word read from the file shows where it came from.
    for (int w = 0; w < kConfigWords; ++w) file += LittleEndianWords({w + 1});
    file += std::string(76, '\x7F');  // a longer file: only the record is read
    folder.Write("save/config.dat", file.substr(0, size_t(c.bytes)));
    // Filling with -9 shows that LoadConfig sets every word, either from the file or from the
    // defaults copied above.
    for (int w = 0; w < kConfigWords; ++w) ConfigRecord[w] = -9;
    LoadConfig();
    for (int w = 0; w < kConfigWords; ++w) {
      ASSERT_EQ(ConfigRecord[w], w <= c.lastWordRead ? w + 1 : defaults[w])
          << c.bytes << " bytes, word " << w;
    }
  }
}

TEST_F(ConfigTest, ResetOptionsKeepsMoneyAndPurchases) {
  SetDefaultConfig();
  ShopState(kMoneyItem) = 1234;
  ShopState(5) = 2;
  ConfigRecord[kScreenshotMode] = 2;
  ConfigRecord[kEnemyGaugeOn] = 1;
  ConfigRecord[kScoreTableOn] = 1;
  ConfigRecord[kSeVolume] = 60;
  ConfigRecord[kPlayCount] = 7;
  ResetOptions();
  EXPECT_EQ(ConfigRecord[kScreenshotMode], 0);
  EXPECT_EQ(ConfigRecord[kEnemyGaugeOn], 0);
  EXPECT_EQ(ConfigRecord[kScoreTableOn], 0);
  EXPECT_EQ(ConfigRecord[kSeVolume], 16);
  EXPECT_EQ(ConfigRecord[kBgmVolume], 40);
  EXPECT_EQ(ConfigRecord[kInvincibleSetting], 3);
  EXPECT_EQ(ShopState(kMoneyItem), 1234);
  EXPECT_EQ(ShopState(5), 2);
  EXPECT_EQ(ConfigRecord[kPlayCount], 7);
  SetDefaultConfig();  // the data reset undoes everything
  EXPECT_EQ(ShopState(kMoneyItem), 0);
  EXPECT_EQ(ShopState(5), 0);
  EXPECT_EQ(ConfigRecord[kPlayCount], 0);
}

TEST_F(ConfigTest, KeyFileHoldsTheEightMasksAndIsReadAtTheNextStart) {
  SetDefaultButtonMap();
  // In the default map, button n holds the mask 0x10 << (n - 1).
  EXPECT_EQ(ButtonMap[1], 0x10);
  EXPECT_EQ(ButtonMap[8], 0x800);
  ButtonMap[1] = 0x40;  // Shot on button 3
  ButtonMap[2] = 0x40;  // and Slow too: the screen allows it
  SaveKeyConfig();
  // The file holds the masks of buttons 1..8 in order as eight little-endian words, 32 bytes in
  // all. Button 3 keeps its default 0x40, so three words match.
  const std::string saved = LittleEndianWords({0x40, 0x40, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800});
  EXPECT_EQ(folder.Read("save/key.dat"), saved);
  SetDefaultButtonMap();
  LoadKeyConfig();  // what a restart does
  EXPECT_EQ(ButtonMap[1], 0x40);
  EXPECT_EQ(ButtonMap[2], 0x40);
  EXPECT_EQ(ButtonMap[3], 0x40);
}

TEST_F(ConfigTest, AMissingShortOrDamagedKeyFileGivesTheDefaultMap) {
  // This file repeats 0x800 and 0x400 and is still taken whole at the end, so duplicate masks are
  // allowed.
  const std::string good = LittleEndianWords({0x800, 0x400, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800});
  struct Case {
    const char* what;
    std::string bytes;  // "" with `remove`: no file
    bool remove;
  };
  // A file is rejected whole, and the default map is used, unless it is exactly 32 bytes and every
  // word is a single bit from 0x10 to 0x800.
  const Case cases[] = {
      {"missing", "", true},
      {"empty", "", false},
      {"one byte short", good.substr(0, 31), false},
      {"one byte long", good + "x", false},
      {"a direction bit", LittleEndianWords({0x11, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}), false},
      {"a chord", LittleEndianWords({0x30, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}), false},
      {"no button", LittleEndianWords({0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0}), false},
      {"beyond button 8", LittleEndianWords({0x1000, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}), false},
      {"negative", LittleEndianWords({int32_t(0x80000000), 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.remove) {
      folder.Remove("save/key.dat");
    } else {
      folder.Write("save/key.dat", c.bytes);
    }
    // 0x7777 is not a valid mask, so any button that LoadKeyConfig left unset would show here.
    std::fill(std::begin(ButtonMap), std::end(ButtonMap), 0x7777);
    LoadKeyConfig();
    for (int n = 1; n <= 8; ++n) ASSERT_EQ(ButtonMap[n], 0x10 << (n - 1)) << "button " << n;
  }
  folder.Write("save/key.dat", good);  // and the same file whole is taken
  LoadKeyConfig();
  EXPECT_EQ(ButtonMap[1], 0x800);
}

// Without a save folder beside the game, both files are written under the per-user data path, and
// nothing is created under the game folder.
TEST_F(ConfigTest, WithoutASaveFolderBesideTheGameTheFilesGoToThePerUserFolder) {
  SetGameFolder(folder.Path("nowhere"));
  SetDefaultConfig();
  SaveConfig();
  SaveKeyConfig();
  EXPECT_FALSE(folder.Exists("nowhere/save/config.dat"));
  EXPECT_EQ(folder.Read("user-data/pellunato/save/config.dat").size(), 424u);
  EXPECT_EQ(folder.Read("user-data/pellunato/save/key.dat").size(), 32u);
  EXPECT_EQ(ConfigRecord[kBgmVolume], 40);
}

// This write function has the signature of POSIX write and always fails with ENOSPC, as a full
// disk does.
ssize_t FullDisk(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

TEST_F(ConfigTest, AFailedSaveKeepsTheOldFileAndIsShownOnce) {
  SetDefaultConfig();
  SaveConfig();
  const std::string before = folder.Read("save/config.dat");
  ShopState(kMoneyItem) = 5000;
  // With a notice due, the first failed save presents the notice for 120 frames. The later
  // failures add no frames and only log to stderr.
  SetSaveNoticeDue(true);
  SetSaveWriteFunction(&FullDisk);
  testing::internal::CaptureStderr();
  SaveConfig();
  const int framesOfTheFirst = headless::FramesPresented();
  SaveConfig();
  SaveKeyConfig();
  const std::string log = testing::internal::GetCapturedStderr();
  SetSaveWriteFunction(nullptr);
  EXPECT_EQ(framesOfTheFirst, 120) << "the notice";
  EXPECT_EQ(headless::FramesPresented(), 120) << "once a run";
  EXPECT_EQ(folder.Read("save/config.dat"), before);
  EXPECT_FALSE(folder.Exists("save/key.dat"));
  EXPECT_NE(log.find("config.dat: write: No space left on device"), std::string::npos) << log;
  EXPECT_NE(log.find("key.dat: write: No space left on device"), std::string::npos) << log;
  EXPECT_EQ(ShopState(kMoneyItem), 5000) << "the values in memory hold";
}

TEST_F(ConfigTest, ConfigValueClampsDamagedValues) {
  ConfigRecord[kSeVolume] = 5000;
  // 5000 is clamped to 255, the value of kMaxVolume here, and -3 is clamped to 0.
  EXPECT_EQ(ConfigValue(kSeVolume, 0, kMaxVolume), 255);
  ConfigRecord[kSeVolume] = -3;
  EXPECT_EQ(ConfigValue(kSeVolume, 0, kMaxVolume), 0);
  ConfigRecord[kSeVolume] = 44;
  EXPECT_EQ(ConfigValue(kSeVolume, 0, kMaxVolume), 44);
  // An index outside 0..105 reads no word and returns the low bound.
  EXPECT_EQ(ConfigValue(-1, 2, 9), 2);    // no such word
  EXPECT_EQ(ConfigValue(106, 2, 9), 2);
}

TEST_F(ConfigTest, ApplyVolumesReachesEveryEffectAndTheSong) {
  folder.Write("sound/wav_hit.wav", "RIFF");
  folder.Write("sound/wav_cursol.wav", "RIFF");
  folder.Write("sound/qevm_title.ogg", "OggS");
  SetDefaultConfig();
  ApplyVolumes();
  LoadSoundEffects();
  BuildMusicTable();
  PlayMusic(0);
  // The sounds are already loaded and the song is playing, so the clamped volumes must reach them
  // and not only sounds loaded later.
  ConfigRecord[kSeVolume] = 5000;  // a damaged file
  ConfigRecord[kBgmVolume] = -40;
  ApplyVolumes();
  EXPECT_EQ(SoundEffectVolume, 255);
  EXPECT_EQ(MusicVolume, 0);
  EXPECT_EQ(headless::SoundVolume(SoundEffectTable[1]), 255);
  EXPECT_EQ(headless::SoundVolume(CursorSound), 255);
  EXPECT_EQ(headless::SoundVolume(CurrentMusic), 0);
}

}  // namespace
