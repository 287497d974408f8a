// Files from outside (the player's saves, files named on a command line) are
// read only when they are ordinary disk files: a named pipe or a device
// named like a replay slot would otherwise hold the game forever.
#include <windows.h>

#include <algorithm>

#include "platform/kit.h"
#include "platform/windows/wide_path.h"

namespace {

bool IsOrdinaryFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileRead ReadOpenFile(HANDLE file, size_t maxBytes, std::string* bytes) {
  if (!IsOrdinaryFile(file)) return FileRead::kRefused;
  bytes->clear();
  char chunk[65536];
  while (bytes->size() < maxBytes) {
    const DWORD want = DWORD(std::min(sizeof chunk, maxBytes - bytes->size()));
    DWORD got = 0;
    if (!ReadFile(file, chunk, want, &got, nullptr)) return FileRead::kRefused;
    if (got == 0) break;
    bytes->append(chunk, got);
  }
  return FileRead::kDone;
}

}  // namespace

FileRead ReadRegularFile(const std::string& hostPath, size_t maxBytes, std::string* bytes) {
  const HANDLE file = CreateFileW(WidePath(hostPath).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    bytes->clear();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::kMissing
                                                                          : FileRead::kRefused;
  }
  const FileRead result = ReadOpenFile(file, maxBytes, bytes);
  CloseHandle(file);
  if (result != FileRead::kDone) bytes->clear();
  return result;
}
