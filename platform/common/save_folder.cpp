// Where the player's files live.
//
// The portable layout keeps save/ beside the binary. A game installed by
// root or run from a read-only medium cannot write there, so the files go to
// the per-user data folder instead; without that the game would run, save
// nothing and say nothing. How a folder is tested, made and written is the
// host's (save_file.cpp).
#include "platform/common/save_folder.h"

#include <cstdio>

#include "platform/common/game_folder.h"

namespace {

constexpr const char* kSaveFolderName = "save";

std::string GameSaveFolder(const std::string& gameFolder) {
  if (gameFolder.empty()) return kSaveFolderName;
  return gameFolder + (gameFolder.back() == '/' ? "" : "/") + kSaveFolderName;
}

// save/ beside the binary when it is there or can be made there, and can be
// written. Only the last folder is created: a missing game folder is no
// place for saves.
bool GameSaveFolderUsable(const std::string& folder) {
  if (!IsDirectory(folder)) MakeSharedFolder(folder);
  return IsWritableDirectory(folder);
}

struct Choice {
  std::string gameFolder;
  std::string perUser;
  std::string folder;
  bool installed = GameFolderIsInstalled();
};

Choice Choose(const std::string& gameFolder, const std::string& perUser) {
  const std::string portable = GameSaveFolder(gameFolder);
  // Installed data is shared by every user: even where it could be written
  // (a game run by root), each user saves in their own folder.
  if (!GameFolderIsInstalled() && GameSaveFolderUsable(portable)) {
    std::fprintf(stderr, "pellunato: saving in %s (the game folder)\n", portable.c_str());
    return {gameFolder, perUser, portable};
  }
  if (!perUser.empty() && MakeDirectories(perUser) && IsWritableDirectory(perUser)) {
    std::fprintf(stderr, "pellunato: saving in %s (%s)\n", perUser.c_str(),
                 GameFolderIsInstalled() ? "an installed game saves per user"
                                         : "the game folder cannot be written");
    return {gameFolder, perUser, perUser};
  }
  std::fprintf(stderr, "pellunato: neither %s nor %s can be written: nothing will be saved\n",
               portable.c_str(), perUser.empty() ? "a per-user folder" : perUser.c_str());
  return {gameFolder, perUser, portable};
}

}  // namespace

const std::string& SaveFolder() {
  static Choice choice;
  static bool chosen = false;
  const std::string perUser = PerUserSaveFolder();
  if (!chosen || choice.gameFolder != GameFolder() || choice.installed != GameFolderIsInstalled() ||
      choice.perUser != perUser) {
    choice = Choose(GameFolder(), perUser);
    chosen = true;
  }
  return choice.folder;
}
