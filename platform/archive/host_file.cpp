/*
 * Opens a host file by handing the UTF-8 path straight to fopen.
 */
#include "platform/archive/host_file.h"

std::FILE* OpenHostFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}
