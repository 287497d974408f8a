// Where the player's files live.
//
// The portable layout keeps save/ beside the binary. A game installed by
// root or run from a read-only medium cannot write there, so the files go to
// the per-user data folder instead; without that the game would run, save
// nothing and say nothing. How a folder is tested, made and written is the
// host's (save_file.cpp).
//
// A portable game whose save/ turned read-only keeps the player's files in
// sight: what lies in save/ and is missing from the per-user folder is
// copied there (a file already there is never replaced), and the player is
// told once where the files now are.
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

// Large enough for any file the game writes (a screenshot is the largest).
constexpr size_t kMaxCopiedBytes = size_t(64) << 20;

struct Choice {
  std::string gameFolder;
  std::string perUser;
  std::string folder;
  bool installed = GameFolderIsInstalled();
  bool news = false;  // the player is still to be told where the files went
};

// Copies the files of `from` that `to` lacks; the number copied.
int CopyMissingFiles(const std::string& from, const std::string& to) {
  int copied = 0;
  for (const std::string& name : RegularFileNames(from)) {
    const std::string target = to + "/" + name;
    std::string bytes;
    if (ReadRegularFile(target, 0, &bytes) != FileRead::kMissing) continue;
    if (ReadRegularFile(from + "/" + name, kMaxCopiedBytes, &bytes) != FileRead::kDone) continue;
    if (WriteFileAtomically(target, bytes.data(), bytes.size()) == 0) ++copied;
  }
  return copied;
}

// The per-user folder in place of a save/ that cannot be written; news when
// the folder is new or took files over from save/.
Choice MoveToPerUser(const std::string& gameFolder, const std::string& portable,
                     const std::string& perUser) {
  const bool fresh = !IsDirectory(perUser);
  if (!MakeDirectories(perUser) || !IsWritableDirectory(perUser)) return {};
  std::fprintf(stderr, "pellunato: saving in %s (the game folder cannot be written)\n",
               perUser.c_str());
  const int copied = IsDirectory(portable) ? CopyMissingFiles(portable, perUser) : 0;
  if (copied > 0) {
    std::fprintf(stderr, "pellunato: copied %d file(s) from %s to %s\n", copied, portable.c_str(),
                 perUser.c_str());
  }
  Choice choice{gameFolder, perUser, perUser};
  choice.news = fresh || copied > 0;
  return choice;
}

Choice SaveInstalledPerUser(const std::string& gameFolder, const std::string& perUser) {
  if (!MakeDirectories(perUser) || !IsWritableDirectory(perUser)) return {};
  std::fprintf(stderr, "pellunato: saving in %s (an installed game saves per user)\n",
               perUser.c_str());
  return {gameFolder, perUser, perUser};
}

Choice Choose(const std::string& gameFolder, const std::string& perUser) {
  const std::string portable = GameSaveFolder(gameFolder);
  // Installed data is shared by every user: even where it could be written
  // (a game run by root), each user saves in their own folder.
  if (!GameFolderIsInstalled() && GameSaveFolderUsable(portable)) {
    std::fprintf(stderr, "pellunato: saving in %s (the game folder)\n", portable.c_str());
    return {gameFolder, perUser, portable};
  }
  if (!perUser.empty()) {
    const Choice own = GameFolderIsInstalled() ? SaveInstalledPerUser(gameFolder, perUser)
                                               : MoveToPerUser(gameFolder, portable, perUser);
    if (!own.folder.empty()) return own;
  }
  std::fprintf(stderr, "pellunato: neither %s nor %s can be written: nothing will be saved\n",
               portable.c_str(), perUser.empty() ? "a per-user folder" : perUser.c_str());
  return {gameFolder, perUser, portable};
}

// Chosen again whenever what the choice rests on changes (tests move the
// game folder and the home between cases).
Choice& CurrentChoice() {
  static Choice choice;
  static bool chosen = false;
  const std::string perUser = PerUserSaveFolder();
  if (!chosen || choice.gameFolder != GameFolder() || choice.installed != GameFolderIsInstalled() ||
      choice.perUser != perUser) {
    choice = Choose(GameFolder(), perUser);
    chosen = true;
  }
  return choice;
}

}  // namespace

const std::string& SaveFolder() { return CurrentChoice().folder; }

bool TakeSaveFolderNews() {
  Choice& choice = CurrentChoice();
  const bool news = choice.news;
  choice.news = false;
  return news;
}

// The whole path: the texts are drawn in Shift-JIS, where a "~" would show
// as an overline and a backslash as a yen sign.
std::string ShownPath(const std::string& hostPath) {
  std::string shown = hostPath;
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  return shown;
}
