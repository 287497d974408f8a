/*
 * Serves a string held in memory as a DataSource, so code that reads by offset can work from bytes
 * instead of a file.
 */
#include <algorithm>
#include <cstring>

#include "platform/common/data_source.h"

namespace {

class MemorySource final : public DataSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  int64_t Size() const override { return int64_t(bytes_.size()); }
  int64_t ReadAt(int64_t offset, void* buffer, int64_t size) override {
    if (offset < 0 || size < 0) return -1;
    if (offset >= Size()) return 0;
    // Reads past the end are cut short: 10 bytes at offset 8 of a 12-byte source copy 4 and return
    // 4.
    size = std::min(size, Size() - offset);
    std::memcpy(buffer, bytes_.data() + offset, size_t(size));
    return size;
  }

 private:
  std::string bytes_;
};

}  // namespace

std::unique_ptr<DataSource> MakeMemorySource(std::string bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}
