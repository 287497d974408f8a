/*
 * Opens a host file through _wfopen, its UTF-8 path and mode widened.
 */
#include "platform/archive/host_file.h"

#include "platform/windows/wide_path.h"

std::FILE* OpenHostFile(const std::string& path, const char* mode) {
  return _wfopen(WidePath(path).c_str(), WidePath(mode).c_str());
}
