// Files from outside that are no regular files: every reader refuses them at
// once, as it refuses a damaged file, and none waits on a FIFO.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/config.h"
#include "records/player_name.h"
#include "records/records.h"
#include "records/replay_file.h"
#include "records/replay_menus.h"
#include "tests/records/records_harness.h"

namespace {

// RANKINGﾃﾞｰﾀｶﾞｺﾜﾚﾃｲﾏｽ, ﾖﾐｺﾐｼｯﾊﾟｲ
const std::string kRankBroken = "RANKING\xC3\xDE\xB0\xC0\xB6\xDE\xBA\xDC\xDA\xC3\xB2\xCF\xBD";
const std::string kLoadFailed = "\xD6\xD0\xBA\xD0\xBC\xAF\xCA\xDF\xB2";

class OutsideFilesTest : public RecordsTest {
 protected:
  // Reads `file` the way the game does and checks that it was refused.
  void ReadAndCheck(const std::string& file) {
    if (file == "save/config.dat") {
      ConfigRecord[kBgmVolume] = -1;
      LoadConfig();
      EXPECT_EQ(ConfigRecord[kBgmVolume], 40) << "the defaults";
    } else if (file == "save/key.dat") {
      ButtonMap[1] = 0;
      LoadKeyConfig();
      EXPECT_EQ(ButtonMap[1], 0x10);
    } else if (file == "save/name.dat") {
      LoadPlayerSettings();
      EXPECT_STREQ(PlayerName, "TEST");
    } else if (file == "save/url.txt") {
      RankingServerAddress = "stale";
      LoadPlayerSettings();
      EXPECT_EQ(RankingServerAddress, "");
    } else if (file == "save/rank_list2.dat") {
      RecordFrames();
      LoadRankFile();
      EXPECT_EQ(FramesShowing(kRankBroken, 16, 16), 240) << "refused like a damaged file";
    } else {
      RecordFrames();
      ReplaySlotSummary summaries[kReplaySlots];
      ReadReplaySummaries(summaries);
      EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 300) << "one notice, for this slot";
      EXPECT_EQ(LoadReplaySlot(3), -1);
      ReplayHeader header{};
      EXPECT_EQ(ReadReplayFile(folder.Path(file), &header, nullptr), ReplayRead::kDamaged);
    }
  }
};

const char* const kOutsideFiles[] = {"save/config.dat", "save/key.dat",        "save/name.dat",
                                     "save/url.txt",    "save/rank_list2.dat", "save/replay_03.dat"};

TEST_F(OutsideFilesTest, AFifoOrAFolderIsRefusedAtOnce) {
  // A reader that waits on the FIFO ends the whole test program here.
  alarm(60);
  for (const bool fifo : {true, false}) {
    for (const char* file : kOutsideFiles) {
      SCOPED_TRACE(std::string(fifo ? "a FIFO at " : "a folder at ") + file);
      const std::string path = folder.Path(file);
      std::filesystem::remove_all(path);
      if (fifo) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      } else {
        std::filesystem::create_directories(path);
      }
      ReadAndCheck(file);
      std::filesystem::remove_all(path);
    }
  }
  alarm(0);
}

}  // namespace
