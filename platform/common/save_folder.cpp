// Where the player's files live, and how they are replaced.
//
// The portable layout keeps save/ beside the binary. A game installed by
// root or run from a read-only medium cannot write there, so the files go to
// the per-user data folder instead; without that the game would run, save
// nothing and say nothing.
//
// Every file is replaced whole: written to a temporary file in the same
// folder, synced, then renamed over the old one. A crash, a kill or a full
// disk part way leaves the old file as it was, never a torn or empty one.
#include "platform/common/save_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/game_folder.h"

namespace {

constexpr const char* kSaveFolderName = "save";
constexpr const char* kPerUserFolder = "/pellunato/save";
constexpr mode_t kNewFileMode = 0644;

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsWritableDirectory(const std::string& path) {
  return IsDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

// mkdir -p; the per-user data folders are private to their user.
bool MakeDirectories(const std::string& path) {
  if (path.empty() || IsDirectory(path)) return true;
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
    return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(path));
}

std::string GameSaveFolder(const std::string& gameFolder) {
  if (gameFolder.empty()) return kSaveFolderName;
  return gameFolder + (gameFolder.back() == '/' ? "" : "/") + kSaveFolderName;
}

// save/ beside the binary when it is there or can be made there, and can be
// written. Only the last folder is created: a missing game folder is no
// place for saves.
bool GameSaveFolderUsable(const std::string& folder) {
  if (!IsDirectory(folder)) mkdir(folder.c_str(), 0777);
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

SaveWriteFunction& WriteFunction() {
  static SaveWriteFunction write = &::write;
  return write;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = WriteFunction()(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= size_t(written);
  }
  return true;
}

// The new file keeps the permissions of the one it replaces.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  return stat(target.c_str(), &info) == 0 ? info.st_mode & 07777 : kNewFileMode;
}

// Fills and syncs the temporary file; the step that failed, or nullptr.
const char* FillTemporary(int fd, const std::string& target, const void* data, size_t size) {
  if (!WriteAll(fd, data, size)) return "write";
  if (fchmod(fd, ModeFor(target)) != 0) return "chmod";
  if (fsync(fd) != 0) return "fsync";
  return nullptr;
}

// The rename reaches the disk only with its folder; a folder that cannot be
// synced (some file systems refuse) still holds the whole new file.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int ReportFailure(const std::string& target, const char* step, int error) {
  std::fprintf(stderr, "pellunato: cannot save %s: %s: %s\n", target.c_str(), step,
               std::strerror(error));
  errno = error;
  return -1;
}

}  // namespace

std::string PerUserSaveFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return dataHome + std::string(kPerUserFolder);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return home + std::string("/.local/share") + kPerUserFolder;
}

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

SaveWriteFunction SetSaveWriteFunction(SaveWriteFunction write) {
  const SaveWriteFunction previous = WriteFunction();
  WriteFunction() = write != nullptr ? write : &::write;
  return previous;
}

int WriteSaveFileAtomically(const char* gamePath, const void* data, size_t size) {
  const std::string target = HostPath(gamePath);
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folder + "/." + name + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ReportFailure(target, "temporary file", errno);
  const char* failedStep = FillTemporary(fd, target, data, size);
  int error = errno;
  if (close(fd) != 0 && failedStep == nullptr) {
    failedStep = "close";
    error = errno;
  }
  if (failedStep == nullptr && rename(temporary.c_str(), target.c_str()) != 0) {
    failedStep = "rename";
    error = errno;
  }
  if (failedStep != nullptr) {
    unlink(temporary.c_str());
    return ReportFailure(target, failedStep, error);
  }
  SyncFolder(folder);
  return 0;
}
