#include "platform/common/game_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An install prefix with the binary's folder (games/) and the installed data
// folder (share/games/pellunato), each holding only what a case puts there.
class InstallPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pellunato_prefix_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    prefix_ = pattern;
    fs::create_directories(Binary());
    fs::create_directories(Installed());
  }
  void TearDown() override { fs::remove_all(prefix_); }

  fs::path Binary() const { return prefix_ / "games"; }
  fs::path Installed() const { return prefix_ / "share" / "games" / "pellunato"; }

  // `entry` is "data/" for a folder, anything else for a file.
  static void Put(const fs::path& folder, const std::string& entry) {
    if (entry.back() == '/') {
      fs::create_directories(folder / entry);
    } else {
      std::ofstream(folder / entry) << "x";
    }
  }

  GameFolderChoice Choose(const std::string& dataFromBinary = "../share/games/pellunato") const {
    return ChooseGameFolder(Binary().string() + "/", dataFromBinary);
  }

  fs::path prefix_;
};

struct Layout {
  const char* name;
  std::vector<std::string> besideBinary;
  std::vector<std::string> inInstalled;
  bool choosesInstalled;
};

class GameFolderLayout : public InstallPrefix, public ::testing::WithParamInterface<Layout> {};

// Data beside the binary (the build's or a portable game folder) always wins;
// the installed folder is taken only when it holds the data itself.
TEST_P(GameFolderLayout, ChoosesTheFolderThatHoldsTheData) {
  for (const std::string& entry : GetParam().besideBinary) Put(Binary(), entry);
  for (const std::string& entry : GetParam().inInstalled) Put(Installed(), entry);
  const GameFolderChoice chosen = Choose();
  EXPECT_EQ(chosen.installed, GetParam().choosesInstalled);
  if (GetParam().choosesInstalled) {
    EXPECT_EQ(chosen.folder, Installed().string());
  } else {
    // The binary's folder as SDL gives it (SetGameFolder drops the slash).
    EXPECT_EQ(chosen.folder, Binary().string() + "/");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GameFolderLayout,
    ::testing::Values(
        Layout{"LooseDataBesideTheBinary", {"data/"}, {"data/"}, false},
        Layout{"PackedDataBesideTheBinary", {"data.dat"}, {"data/"}, false},
        Layout{"InstalledLooseData", {}, {"data/", "sound/"}, true},
        Layout{"InstalledPackedData", {}, {"data.dat", "sound.dat"}, true},
        Layout{"AFileNamedDataIsNoDataFolder", {"data"}, {"data/"}, true},
        Layout{"OnlySoundBesideTheBinary", {"sound/"}, {"data/"}, true},
        Layout{"NoDataAnywhere", {}, {}, false},
        Layout{"InstalledSoundAlone", {}, {"sound/"}, false}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST_F(InstallPrefix, TheWholePrefixCanMove) {
  Put(Installed(), "data/");
  const fs::path moved = prefix_.string() + "_moved";
  fs::rename(prefix_, moved);
  prefix_ = moved;
  EXPECT_EQ(Choose().folder, Installed().string());
}

TEST_F(InstallPrefix, WithoutAnInstalledPathOnlyTheBinaryFolderCounts) {
  Put(Installed(), "data/");
  EXPECT_EQ(Choose("").folder, Binary().string() + "/");
  EXPECT_FALSE(Choose("").installed);
}

}  // namespace
