/*
 * Serves loose files on a POSIX host. OpenDiskSource opens a path read-only, keeps only regular
 * files, and passes the descriptor and its size to a DiskSource. That class's ReadPiece uses pread
 * under FileSource's range loop.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/common/file_source.h"

namespace {

class DiskSource final : public FileSource {
 public:
  DiskSource(int fd, int64_t size) : FileSource(size), fd_(fd) {}
  ~DiskSource() override { ::close(fd_); }
  DiskSource(const DiskSource&) = delete;
  DiskSource& operator=(const DiskSource&) = delete;

 protected:
  int64_t ReadPiece(int64_t offset, char* buffer, int64_t size) override {
    // pread leaves the descriptor's offset alone, so reads at different offsets do not disturb one
    // another.
    return ::pread(fd_, buffer, size_t(size), off_t(offset));
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<DataSource> OpenDiskSource(const std::string& hostPath) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  // A folder opens fine on Linux but cannot be read: refuse it here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<DiskSource>(fd, int64_t(info.st_size));
}
