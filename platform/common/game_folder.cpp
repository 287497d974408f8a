#include "platform/common/game_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 strings everywhere in the game; std::filesystem would read
// a plain string in the Windows code page instead.
fs::path FromUtf8(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

std::string ToUtf8(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

GameFolderChoice& Folder() {
  static GameFolderChoice folder;
  return folder;
}

// The data folder loose or as its archive; either serves the game.
bool HoldsGameData(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_directory(folder / "data", ignored) || fs::is_regular_file(folder / "data.dat", ignored);
}

}  // namespace

void SetGameFolder(const std::string& path, bool installed) {
  std::string folder = path;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Folder() = GameFolderChoice{folder, installed};
}

const std::string& GameFolder() { return Folder().folder; }
bool GameFolderIsInstalled() { return Folder().installed; }

GameFolderChoice ChooseGameFolder(const std::string& binaryFolder,
                                  const std::string& dataFromBinary) {
  const fs::path binary = FromUtf8(binaryFolder);
  if (HoldsGameData(binary) || dataFromBinary.empty()) return {binaryFolder, false};
  const fs::path installed = (binary / FromUtf8(dataFromBinary)).lexically_normal();
  if (HoldsGameData(installed)) return {ToUtf8(installed), true};
  return {binaryFolder, false};
}
