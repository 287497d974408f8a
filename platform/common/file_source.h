// A file on the disk as a DataSource: the host reads one piece at an offset
// (pread, or ReadFile at an offset on Windows), this class the whole range.
#pragma once

#include "platform/common/data_source.h"

class FileSource : public DataSource {
 public:
  explicit FileSource(int64_t size) : size_(size) {}
  int64_t Size() const final { return size_; }
  int64_t ReadAt(int64_t offset, void* buffer, int64_t size) final;

 protected:
  // Reads at most `size` bytes at `offset`: how many, 0 when the file ended
  // early (it shrank under us), -1 on failure.
  virtual int64_t ReadPiece(int64_t offset, char* buffer, int64_t size) = 0;

 private:
  int64_t size_;
};
