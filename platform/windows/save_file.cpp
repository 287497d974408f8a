// Saving on Windows: every file is replaced whole, written to a temporary
// file in the same folder, flushed to the disk, then moved over the old one
// (MoveFileExW with write-through). A crash, a kill or a full disk part way
// leaves the old file as it was, never a torn or empty one.
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/common/save_folder.h"
#include "platform/windows/wide_path.h"

namespace {

constexpr const wchar_t* kPerUserFolder = L"\\pellunato\\save";

// Fills and flushes the temporary file; the step that failed, or nullptr.
const char* FillTemporary(int fd, const void* data, size_t size) {
  if (!WriteAllBytes(fd, data, size)) return "write";
  if (_commit(fd) != 0) return "flush";
  return nullptr;
}

// A new, exclusive file beside the target, opened for binary writing.
int OpenTemporary(const std::wstring& target, std::wstring* temporary) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    *temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(GetTickCount() + attempt) + L".tmp";
    const int fd = _wopen(temporary->c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY |
                                                   _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int ReportFailure(const std::string& target, const char* step, int error) {
  std::fprintf(stderr, "pellunato: cannot save %s: %s: %s\n", target.c_str(), step,
               std::strerror(error));
  errno = error;
  return -1;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(WidePath(path).c_str()); }

}  // namespace

bool IsDirectory(const std::string& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A read-only attribute on a folder does not stop writing into it, so the
// one sure test is to make a file there.
bool IsWritableDirectory(const std::string& path) {
  if (!IsDirectory(path)) return false;
  std::wstring probe;
  const int fd = OpenTemporary(WidePath(path + "/.write-test"), &probe);
  if (fd < 0) return false;
  _close(fd);
  DeleteFileW(probe.c_str());
  return true;
}

bool MakeDirectories(const std::string& path) {
  if (path.empty() || IsDirectory(path)) return true;
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos && slash > 0 && path[slash - 1] != ':' &&
      !MakeDirectories(path.substr(0, slash))) {
    return false;
  }
  return CreateDirectoryW(WidePath(path).c_str(), nullptr) || IsDirectory(path);
}

bool MakeSharedFolder(const std::string& path) {
  return CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0;
}

ssize_t HostWrite(int fd, const void* data, size_t size) {
  return _write(fd, data, unsigned(size > 0x40000000 ? 0x40000000 : size));
}

// %APPDATA%\pellunato\save, the folder SDL's pref path names for this game.
std::string PerUserSaveFolder() {
  PWSTR appData = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &appData) == S_OK) {
    folder = Utf8Path(appData + std::wstring(kPerUserFolder));
  }
  CoTaskMemFree(appData);
  return folder;
}

std::vector<std::string> RegularFileNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE listing = FindFirstFileW(WidePath(folder + "/*").c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return names;
  constexpr DWORD kNotAFile =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
  do {
    const std::string name = Utf8Path(found.cFileName);
    if (name[0] != '.' && (found.dwFileAttributes & kNotAFile) == 0) names.push_back(name);
  } while (FindNextFileW(listing, &found));
  FindClose(listing);
  return names;
}

int WriteSaveFileAtomically(const char* gamePath, const void* data, size_t size) {
  return WriteFileAtomically(HostPath(gamePath), data, size);
}

int WriteFileAtomically(const std::string& target, const void* data, size_t size) {
  const std::wstring wideTarget = WidePath(target);
  std::wstring temporary;
  const int fd = OpenTemporary(wideTarget, &temporary);
  if (fd < 0) return ReportFailure(target, "temporary file", errno);
  const char* failedStep = FillTemporary(fd, data, size);
  int error = errno;
  if (_close(fd) != 0 && failedStep == nullptr) {
    failedStep = "close";
    error = errno;
  }
  if (failedStep == nullptr &&
      !MoveFileExW(temporary.c_str(), wideTarget.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failedStep = "rename";
    error = EACCES;
  }
  if (failedStep != nullptr) {
    DeleteFileW(temporary.c_str());
    return ReportFailure(target, failedStep, error);
  }
  return 0;
}
