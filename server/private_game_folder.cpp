/*
 * Gives the verifier a folder of its own that mirrors the game folder. The constructor links each
 * entry of the real folder except save into a fresh temporary folder, and the destructor removes
 * that tree.
 */
#include "server/private_game_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFolder = "save";

std::string MakeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "pellunato-verify-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of pattern in place, so pattern becomes the new folder's path.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder for replay verification: " +
                             std::error_code(errno, std::generic_category()).message());
  }
  return pattern;
}

}  // namespace

PrivateGameFolder::PrivateGameFolder(const std::string& gameFolder) : path_(MakeTemporaryFolder()) {
  try {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(gameFolder))) {
      if (entry.path().filename() == kSaveFolder) continue;
      fs::create_symlink(entry.path(), fs::path(path_) / entry.path().filename());
    }
  } catch (const fs::filesystem_error& failure) {
    // A throwing constructor runs no destructor, so the half-linked folder is removed here.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    throw std::runtime_error(std::string("cannot link the game folder for replay verification: ") +
                             failure.what());
  }
}

PrivateGameFolder::~PrivateGameFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}
