#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>

#include "platform/common/game_folder.h"
#include "platform/common/save_folder.h"
#include "platform/kit.h"
#include "tests/core/temp_game_folder.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

enum class GameSave { kWritable, kAbsent, kBlockedByAFile };
enum class Expect { kGameFolder, kDataHome, kHome };

struct FolderCase {
  const char* what;
  GameSave gameSave;
  const char* dataHome;  // relative to the test folder; nullptr unset; "rel" is taken as given
  Expect expect;
};

const FolderCase kFolderCases[] = {
    {"save/ beside the binary", GameSave::kWritable, "xdg", Expect::kGameFolder},
    {"save/ made beside the binary", GameSave::kAbsent, "xdg", Expect::kGameFolder},
    {"game folder unusable: XDG_DATA_HOME", GameSave::kBlockedByAFile, "xdg/deep", Expect::kDataHome},
    {"game folder unusable, no XDG_DATA_HOME", GameSave::kBlockedByAFile, nullptr, Expect::kHome},
    {"a relative XDG_DATA_HOME is ignored", GameSave::kBlockedByAFile, "rel", Expect::kHome},
};

TEST(SaveFolder, GameFolderWhenWritableElseThePerUserFolder) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.what);
    TempGameFolder folder;
    fs::remove_all(folder.Path("save"));
    if (c.gameSave == GameSave::kWritable) fs::create_directories(folder.Path("save"));
    if (c.gameSave == GameSave::kBlockedByAFile) folder.Write("save", "not a folder");
    const std::string dataHome =
        c.dataHome == nullptr ? "" : (std::string(c.dataHome) == "rel" ? "rel" : folder.Path(c.dataHome));
    ScopedEnv xdg("XDG_DATA_HOME", c.dataHome == nullptr ? nullptr : dataHome.c_str());
    ScopedEnv home("HOME", folder.Path("home").c_str());

    const std::string expected = c.expect == Expect::kGameFolder ? folder.Path("save")
                                 : c.expect == Expect::kDataHome
                                     ? dataHome + "/pellunato/save"
                                     : folder.Path("home/.local/share/pellunato/save");
    EXPECT_EQ(SaveFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(HostPath("save\\rank_list2.dat"), expected + "/rank_list2.dat");
    EXPECT_EQ(HostPath("data\\jiki.bmp"), folder.Path("data/jiki.bmp"));  // data stays put
  }
}

TEST(SaveFolder, NoHomeAndNoGameFolderStillNamesAFolder) {
  TempGameFolder folder;
  SetGameFolder(folder.Path("missing"));
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  EXPECT_EQ(SaveFolder(), folder.Path("missing/save"));
  EXPECT_FALSE(fs::exists(folder.Path("missing")));  // never makes the game folder itself
  EXPECT_EQ(WriteSaveFileAtomically("save\\config.dat", "x", 1), -1);
}

// Installed data is shared: even a user who could write there (root) saves in
// their own folder, and nothing is made beside the installed data.
TEST(SaveFolder, AnInstalledGameSavesPerUserEvenWhereItCouldWrite) {
  TempGameFolder folder;
  fs::remove_all(folder.Path("save"));
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", folder.Path("home").c_str());
  SetGameFolder(folder.Path(""), true);
  EXPECT_EQ(SaveFolder(), folder.Path("home/.local/share/pellunato/save"));
  EXPECT_FALSE(fs::exists(folder.Path("save")));
  SetGameFolder(folder.Path(""), false);  // the same folder as a portable game
  EXPECT_EQ(SaveFolder(), folder.Path("save"));
}

// A portable game whose save/ cannot be written, run by a player who is not
// root (root writes anywhere, so a test run as root plays the player as
// nobody in a child process). The child makes the choice; its exit status
// is whether the choice asked for the player to be told.
class ReadOnlyGameSave : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(folder.Path(""), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::create_directories(folder.Path("home"));
  }
  void TearDown() override { fs::permissions(folder.Path("save"), fs::perms::owner_all); }

  // Makes save/ read-only and lets a player choose the save folder.
  bool ChooseAsPlayer() {
    fs::permissions(folder.Path("save"), fs::perms::owner_read | fs::perms::owner_exec |
                                             fs::perms::group_read | fs::perms::group_exec |
                                             fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() == 0) GiveHomeToNobody();
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 && (setgid(kNogroup) != 0 || setuid(kNobody) != 0)) _exit(99);
      setenv("HOME", folder.Path("home").c_str(), 1);
      unsetenv("XDG_DATA_HOME");
      testing::internal::CaptureStderr();
      if (SaveFolder() != PerUser()) _exit(98);
      const bool first = TakeSaveFolderNews();
      const bool second = TakeSaveFolderNews();
      _exit((first ? 1 : 0) + (second ? 2 : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_LT(code, 2) << "98: per-user folder not chosen, 99: no nobody, 2-3: news told twice";
    return code == 1;
  }

  void GiveHomeToNobody() const {
    EXPECT_EQ(chown(folder.Path("home").c_str(), kNobody, kNogroup), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path("home"))) {
      EXPECT_EQ(chown(entry.path().c_str(), kNobody, kNogroup), 0) << entry.path();
    }
  }

  std::string PerUser() const { return folder.Path("home/.local/share/pellunato/save"); }
  std::string ReadPerUser(const std::string& name) const {
    return folder.Read("home/.local/share/pellunato/save/" + name);
  }

  static constexpr uid_t kNobody = 65534;
  static constexpr gid_t kNogroup = 65534;
  TempGameFolder folder;
};

TEST_F(ReadOnlyGameSave, ThePlayersFilesAreCopiedOverAndThePlayerToldOnce) {
  folder.Write("save/name.dat", "OLDNAME");
  folder.Write("save/rank_list2.dat", std::string(3200, 'r'));
  folder.Write("save/replay_03.dat", std::string(100, '3'));
  EXPECT_TRUE(ChooseAsPlayer());
  EXPECT_EQ(ReadPerUser("name.dat"), "OLDNAME");
  EXPECT_EQ(ReadPerUser("rank_list2.dat"), std::string(3200, 'r'));
  EXPECT_EQ(ReadPerUser("replay_03.dat"), std::string(100, '3'));
  EXPECT_FALSE(ChooseAsPlayer());  // the next start: nothing new, nothing to tell
}

TEST_F(ReadOnlyGameSave, AFileAlreadyInThePerUserFolderIsNeverReplaced) {
  folder.Write("home/.local/share/pellunato/save/name.dat", "NEWER");
  folder.Write("save/name.dat", "OLDNAME");
  folder.Write("save/config.dat", std::string(424, 'c'));
  EXPECT_TRUE(ChooseAsPlayer());  // config.dat came over
  EXPECT_EQ(ReadPerUser("name.dat"), "NEWER");
  EXPECT_EQ(ReadPerUser("config.dat"), std::string(424, 'c'));
}

TEST_F(ReadOnlyGameSave, AFirstStartWithNothingToCopyStillSaysWhere) {
  EXPECT_TRUE(ChooseAsPlayer());
  EXPECT_TRUE(fs::is_directory(PerUser()));
  EXPECT_FALSE(ChooseAsPlayer());
}

TEST(SaveFolder, NoNewsWhereTheFilesStay) {
  TempGameFolder folder;
  ScopedEnv home("HOME", folder.Path("home").c_str());
  EXPECT_EQ(SaveFolder(), folder.Path("save"));
  EXPECT_FALSE(TakeSaveFolderNews());
  SetGameFolder(folder.Path(""), true);  // installed: per user as a rule, nothing moved
  EXPECT_EQ(SaveFolder(), folder.Path("user-data/pellunato/save"));
  EXPECT_FALSE(TakeSaveFolderNews());
}

TEST(SaveFolder, ShownPathsUseSlashes) {
  const struct {
    const char* host;
    const char* shown;
  } cases[] = {
      {"/home/mika/.local/share/pellunato/save", "/home/mika/.local/share/pellunato/save"},
      {"save\\config.dat", "save/config.dat"},
      {"C:\\Games\\pellunato\\save", "C:/Games/pellunato/save"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownPath(c.host), c.shown) << c.host;
}

// A disk that fills up after `budget` bytes.
size_t writeBudget = 0;
ssize_t WriteUntilTheDiskIsFull(int fd, const void* data, size_t size) {
  if (writeBudget == 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t chunk = std::min(size, writeBudget);
  writeBudget -= chunk;
  return ::write(fd, data, chunk);
}

class AtomicWrite : public ::testing::Test {
 protected:
  void TearDown() override { SetSaveWriteFunction(nullptr); }

  // Names in the save folder other than `keep`: leftovers of a write.
  std::vector<std::string> Others(const std::string& keep) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path("save"))) {
      if (entry.path().filename() != keep) names.push_back(entry.path().filename());
    }
    return names;
  }

  TempGameFolder folder;
};

TEST_F(AtomicWrite, ReplacesTheFileWholeAndLeavesNothingElse) {
  folder.Write("save/config.dat", std::string(424, 'o'));
  const std::string fresh(100, 'n');
  ASSERT_EQ(WriteSaveFileAtomically("save\\config.dat", fresh.data(), fresh.size()), 0);
  EXPECT_EQ(folder.Read("save/config.dat"), fresh);  // shorter than the old: no old tail
  EXPECT_TRUE(Others("config.dat").empty());
  ASSERT_EQ(WriteSaveFileAtomically("save\\empty.dat", "", 0), 0);
  EXPECT_TRUE(folder.Exists("save/empty.dat"));
}

TEST_F(AtomicWrite, AFullDiskKeepsTheOldFileAndSaysWhy) {
  const std::string old(424, 'o');
  const std::string fresh(424, 'n');
  for (size_t budget : {size_t(0), size_t(1), size_t(423)}) {
    SCOPED_TRACE(budget);
    folder.Write("save/config.dat", old);
    writeBudget = budget;
    SetSaveWriteFunction(&WriteUntilTheDiskIsFull);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WriteSaveFileAtomically("save\\config.dat", fresh.data(), fresh.size()), -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(folder.Path("save/config.dat")), std::string::npos) << log;
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_EQ(folder.Read("save/config.dat"), old);
    EXPECT_TRUE(Others("config.dat").empty());
  }
  SetSaveWriteFunction(nullptr);
  EXPECT_EQ(WriteSaveFileAtomically("save\\config.dat", fresh.data(), fresh.size()), 0);
  EXPECT_EQ(folder.Read("save/config.dat"), fresh);
}

// Everything written and synced, then the rename fails: the temporary file
// goes, what was there stays.
TEST_F(AtomicWrite, AFailedRenameLeavesWhatWasThere) {
  fs::create_directories(folder.Path("save/rank_list2.dat/inside"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteSaveFileAtomically("save\\rank_list2.dat", "rows", 4), -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("rank_list2.dat: rename: Is a directory"), std::string::npos) << log;
  EXPECT_TRUE(fs::is_directory(folder.Path("save/rank_list2.dat/inside")));
  EXPECT_TRUE(Others("rank_list2.dat").empty());
}

TEST_F(AtomicWrite, AFailedFirstSaveLeavesNoFile) {
  writeBudget = 10;
  SetSaveWriteFunction(&WriteUntilTheDiskIsFull);
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteSaveFileAtomically("save\\name.dat", "ABCDEFGHIJKL", 12), -1);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(folder.Exists("save/name.dat"));
  EXPECT_TRUE(Others("").empty());
}

// A process killed at any moment of a save loop leaves the old file or the
// new one, never a mixture, a short file or an empty one.
TEST_F(AtomicWrite, AKillAtAnyMomentLeavesAWholeFile) {
  // Two versions of a replay-sized file that differ in every byte and in size.
  const std::string first(216052, '\x11');
  const std::string second(200000, '\x22');
  ASSERT_EQ(WriteSaveFileAtomically("save\\replay_01.dat", first.data(), first.size()), 0);
  std::mt19937 random(14);
  std::uniform_int_distribution<int> microseconds(0, 20000);
  int sawSecond = 0;
  for (int round = 0; round < 60; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        const std::string& bytes = i % 2 == 0 ? second : first;
        WriteSaveFileAtomically("save\\replay_01.dat", bytes.data(), bytes.size());
      }
    }
    usleep(useconds_t(microseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string now = folder.Read("save/replay_01.dat");
    ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    sawSecond += now == second;
  }
  EXPECT_GT(sawSecond, 0);  // the child did replace the file in some rounds
}

}  // namespace
