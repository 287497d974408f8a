#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/common/data_source.h"

namespace {

class DiskSource final : public DataSource {
 public:
  DiskSource(int fd, int64_t size) : fd_(fd), size_(size) {}
  ~DiskSource() override { ::close(fd_); }
  DiskSource(const DiskSource&) = delete;
  DiskSource& operator=(const DiskSource&) = delete;

  int64_t Size() const override { return size_; }

  int64_t ReadAt(int64_t offset, void* buffer, int64_t size) override {
    if (offset < 0 || size < 0) return -1;
    if (offset >= size_) return 0;
    size = std::min(size, size_ - offset);
    int64_t done = 0;
    while (done < size) {
      const ssize_t got = ::pread(fd_, static_cast<char*>(buffer) + done, size_t(size - done),
                                  off_t(offset + done));
      if (got < 0) return done > 0 ? done : -1;
      if (got == 0) break;  // the file shrank under us
      done += got;
    }
    return done;
  }

 private:
  int fd_;
  int64_t size_;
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
