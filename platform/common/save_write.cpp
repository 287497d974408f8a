// The one way the bytes of a save reach its file, on every host: through a
// write function that tests may replace with one that fails.
#include <cerrno>

#include "platform/common/save_folder.h"

namespace {

SaveWriteFunction& WriteFunction() {
  static SaveWriteFunction write = &HostWrite;
  return write;
}

}  // namespace

SaveWriteFunction SetSaveWriteFunction(SaveWriteFunction write) {
  const SaveWriteFunction previous = WriteFunction();
  WriteFunction() = write != nullptr ? write : &HostWrite;
  return previous;
}

bool WriteAllBytes(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = WriteFunction()(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes += written;
    size -= size_t(written);
  }
  return true;
}
