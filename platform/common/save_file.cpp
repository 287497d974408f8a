// Saving on a POSIX host: every file is replaced whole, written to a
// temporary file in the same folder, synced, then renamed over the old one.
// A crash, a kill or a full disk part way leaves the old file as it was,
// never a torn or empty one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/save_folder.h"

namespace {

constexpr const char* kPerUserFolder = "/pellunato/save";
constexpr mode_t kNewFileMode = 0644;

// The new file keeps the permissions of the one it replaces.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  return stat(target.c_str(), &info) == 0 ? info.st_mode & 07777 : kNewFileMode;
}

// Fills and syncs the temporary file; the step that failed, or nullptr.
const char* FillTemporary(int fd, const std::string& target, const void* data, size_t size) {
  if (!WriteAllBytes(fd, data, size)) return "write";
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

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsWritableDirectory(const std::string& path) {
  return IsDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

bool MakeDirectories(const std::string& path) {
  if (path.empty() || IsDirectory(path)) return true;
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) {
    return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(path));
}

bool MakeSharedFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

ssize_t HostWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

std::string PerUserSaveFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return dataHome + std::string(kPerUserFolder);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return home + std::string("/.local/share") + kPerUserFolder;
}

std::vector<std::string> RegularFileNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    struct stat info {};
    if (name[0] != '.' && stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      names.push_back(name);
    }
  }
  closedir(listing);
  return names;
}

int WriteSaveFileAtomically(const char* gamePath, const void* data, size_t size) {
  return WriteFileAtomically(HostPath(gamePath), data, size);
}

int WriteFileAtomically(const std::string& target, const void* data, size_t size) {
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
