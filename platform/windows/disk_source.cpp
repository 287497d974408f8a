// The data archives and loose data files, read at any offset from several
// threads at once (the sound streams read while the game loads pictures):
// each read names its offset, as pread does on POSIX hosts.
#include <windows.h>

#include <algorithm>

#include "platform/common/data_source.h"
#include "platform/windows/wide_path.h"

namespace {

class DiskSource final : public DataSource {
 public:
  DiskSource(HANDLE file, int64_t size) : file_(file), size_(size) {}
  ~DiskSource() override { CloseHandle(file_); }
  DiskSource(const DiskSource&) = delete;
  DiskSource& operator=(const DiskSource&) = delete;

  int64_t Size() const override { return size_; }

  int64_t ReadAt(int64_t offset, void* buffer, int64_t size) override {
    if (offset < 0 || size < 0) return -1;
    if (offset >= size_) return 0;
    size = std::min(size, size_ - offset);
    int64_t done = 0;
    while (done < size) {
      OVERLAPPED at{};
      const uint64_t position = uint64_t(offset + done);
      at.Offset = DWORD(position & 0xFFFFFFFFu);
      at.OffsetHigh = DWORD(position >> 32);
      const DWORD want = DWORD(std::min<int64_t>(size - done, 1 << 30));
      DWORD got = 0;
      if (!ReadFile(file_, static_cast<char*>(buffer) + done, want, &got, &at)) {
        return done > 0 ? done : -1;
      }
      if (got == 0) break;  // the file shrank under us
      done += got;
    }
    return done;
  }

 private:
  HANDLE file_;
  int64_t size_;
};

}  // namespace

std::unique_ptr<DataSource> OpenDiskSource(const std::string& hostPath) {
  const HANDLE file = CreateFileW(WidePath(hostPath).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size{};
  // Only a file on a disk can be read at an offset.
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return nullptr;
  }
  return std::make_unique<DiskSource>(file, int64_t(size.QuadPart));
}
