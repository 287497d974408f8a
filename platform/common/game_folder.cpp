#include "platform/common/game_folder.h"

namespace {
std::string& Folder() {
  static std::string folder;
  return folder;
}
}  // namespace

void SetGameFolder(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Folder() = folder;
}

const std::string& GameFolder() { return Folder(); }
