/*
 * Reads a clipped range by calling ReadPiece until the range is filled, the file ends or a piece
 * fails. Bytes already read are still returned.
 */
#include "platform/common/file_source.h"

#include <algorithm>

int64_t FileSource::ReadAt(int64_t offset, void* buffer, int64_t size) {
  if (offset < 0 || size < 0) return -1;
  if (offset >= size_) return 0;
  size = std::min(size, size_ - offset);
  int64_t done = 0;
  while (done < size) {
    const int64_t got = ReadPiece(offset + done, static_cast<char*>(buffer) + done, size - done);
    if (got < 0) return done > 0 ? done : -1;
    if (got == 0) break;
    done += got;
  }
  return done;
}
