#include "platform/common/game_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// The data folder loose or as its archive; either serves the game.
bool HoldsGameData(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_directory(folder / "data", ignored) || fs::is_regular_file(folder / "data.dat", ignored);
}

}  // namespace

void SetGameFolder(const std::string& path) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Folder() = folder;
}

const std::string& GameFolder() { return Folder(); }

std::string ChooseGameFolder(const std::string& binaryFolder, const std::string& dataFromBinary) {
  const fs::path binary(binaryFolder);
  if (HoldsGameData(binary) || dataFromBinary.empty()) return binaryFolder;
  const fs::path installed = (binary / dataFromBinary).lexically_normal();
  return HoldsGameData(installed) ? installed.string() : binaryFolder;
}
