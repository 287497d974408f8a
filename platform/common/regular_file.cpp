// Files from outside (the player's saves, files named on a command line) are
// opened without blocking and read only when they are regular files: a FIFO
// named like a replay slot would otherwise hold the game forever.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/kit.h"

namespace {

FileRead ReadOpenFile(int fd, size_t maxBytes, std::string* bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::kRefused;
  bytes->clear();
  char chunk[65536];
  while (bytes->size() < maxBytes) {
    const size_t want = std::min(sizeof chunk, maxBytes - bytes->size());
    const ssize_t got = read(fd, chunk, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileRead::kRefused;
    if (got == 0) break;
    bytes->append(chunk, size_t(got));
  }
  return FileRead::kDone;
}

}  // namespace

FileRead ReadRegularFile(const std::string& hostPath, size_t maxBytes, std::string* bytes) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing : FileRead::kRefused;
  const FileRead result = ReadOpenFile(fd, maxBytes, bytes);
  close(fd);
  if (result != FileRead::kDone) bytes->clear();
  return result;
}
