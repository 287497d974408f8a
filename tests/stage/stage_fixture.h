// A throw-away game folder with just enough stage data for one stage, and
// the start-up steps stage play relies on, on the headless kit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A map under construction: every cell empty until set.
struct FixtureMap {
  std::vector<uint8_t> cells = std::vector<uint8_t>(5 * 64 * 8, 255);  // layer, row, column
  void Set(int layer, int column, int row, uint8_t value) {
    cells[size_t(layer) * 512 + size_t(row) * 8 + size_t(column)] = value;
  }
  // The .fmf bytes: a 20-byte header, then layers 0..4.
  std::string FileBytes() const;
};

// Creates the folder, writes the pictures of `stage` and its map, and starts
// the kit with the game's boot values. The folder is removed on destruction.
class StageFixture {
 public:
  explicit StageFixture(int stage = 1, const FixtureMap& map = FixtureMap());
  ~StageFixture();
  void WriteMap(const FixtureMap& map);
  void WriteRawMap(const std::string& bytes);
  const std::string& Folder() const { return folder_; }
  // PrepareStage for a game with this character, with no story.
  void PrepareGame(int character);

 private:
  int stage_;
  std::string folder_;
};

// A picture handle of the given size (for HUD tables in tests).
int FixtureImage(int w, int h);
