// The data archives and loose data files, read at any offset from several
// threads at once (the sound streams read while the game loads pictures):
// each read names its offset, as pread does on POSIX hosts.
#include <windows.h>

#include <algorithm>

#include "platform/common/file_source.h"
#include "platform/windows/wide_path.h"

namespace {

class DiskSource final : public FileSource {
 public:
  DiskSource(HANDLE file, int64_t size) : FileSource(size), file_(file) {}
  ~DiskSource() override { CloseHandle(file_); }
  DiskSource(const DiskSource&) = delete;
  DiskSource& operator=(const DiskSource&) = delete;

 protected:
  int64_t ReadPiece(int64_t offset, char* buffer, int64_t size) override {
    OVERLAPPED at{};
    at.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(uint64_t(offset) >> 32);
    DWORD got = 0;
    const DWORD want = DWORD(std::min<int64_t>(size, 1 << 30));
    return ReadFile(file_, buffer, want, &got, &at) ? int64_t(got) : -1;
  }

 private:
  HANDLE file_;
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
