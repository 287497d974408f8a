// A game folder of the verifier's own: a temporary folder whose entries link
// to those of the real game folder, except save/. The game writes its
// configuration after each stage's results; with this folder those writes
// land in the temporary save/ and the real game folder is only read.
// Removed (links and saves, never what they point to) when destroyed.
#pragma once

#include <string>

class PrivateGameFolder {
 public:
  // Throws std::runtime_error when the temporary folder cannot be made.
  explicit PrivateGameFolder(const std::string& gameFolder);
  ~PrivateGameFolder();
  PrivateGameFolder(const PrivateGameFolder&) = delete;
  PrivateGameFolder& operator=(const PrivateGameFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
