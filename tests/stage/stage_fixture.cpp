/*
 * Builds a temporary game folder with flat grey BMP pictures and a map file for one stage, then
 * boots the headless kit on it so stage tests run against real file loading. The constructor
 * writes every picture and the map before it resets the headless kit, points the game folder at
 * the new directory and starts the kit, so all files exist before anything loads. PrepareGame then
 * sets the game and stage globals and runs StartGame before PrepareStage. The destructor ends the
 * kit before it deletes the folder.
 */
#include "tests/stage/stage_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/common/bmp_image.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/play_startup.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Picture(int w, int h) {
  // Encoded pictures are cached per size for the whole process; operator[] inserts an empty string
  // for a new size, so empty means not yet encoded.
  static std::map<std::pair<int, int>, std::string> made;
  auto& bytes = made[{w, h}];
  if (bytes.empty()) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0x808080);
    const std::vector<uint8_t> bmp = EncodeBmp24(w, h, pixels.data());
    bytes.assign(bmp.begin(), bmp.end());
  }
  return bytes;
}

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

std::string FixtureMap::FileBytes() const {
  // Twenty 'H' bytes stand in for the header; with a default FixtureMap the file is 20 + 5 * 64 *
  // 8 = 2580 bytes.
  std::string bytes(20, 'H');
  bytes.append(cells.begin(), cells.end());
  return bytes;
}

StageFixture::StageFixture(int stage, const FixtureMap& map) : stage_(stage) {
  // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable array.
  char pattern[] = "/tmp/pellunato_stage_XXXXXX";
  folder_ = mkdtemp(pattern);
  const fs::path data = fs::path(folder_) / "data";
  fs::create_directories(data);
  fs::create_directories(fs::path(folder_) / "save");
  const std::string n = TwoDigits(stage);
  // Stages 4 and 6 borrow the tile sheets of stages 3 and 5: stage 4 writes hai_03.bmp, stage 6
  // writes hai_05.bmp, and every other stage writes its own number.
  const std::string tiles = TwoDigits(stage == 4 ? 3 : stage == 6 ? 5 : stage);
  WriteFile(data / "wall.bmp", Picture(64, 48));
  WriteFile(data / "rogo_qev.bmp", Picture(32, 16));
  WriteFile(data / "rogo_kors.bmp", Picture(32, 16));
  WriteFile(data / ("hai_" + tiles + ".bmp"), Picture(1024, 1024));
  WriteFile(data / ("bg_" + n + ".bmp"), Picture(512, 4096));
  WriteFile(data / ("teki_" + n + ".bmp"), Picture(512, 768));
  WriteFile(data / ("boss_" + n + ".bmp"), Picture(512, 1024));
  WriteFile(data / ("mes_" + n + ".bmp"), Picture(384, 768));
  WriteMap(map);

  headless::Reset();
  SetGameFolder(folder_);
  KitInit();
  StartPlay(SettingsSource::kDefaults, PlayAssets::kNone);
  // Cleared after StartPlay so each fixture begins in live play, with no replay, no used continues
  // and no debug mode.
  ReplayPlayback = 0;
  ContinuesUsed = 0;
  DebugMode = 0;
}

StageFixture::~StageFixture() {
  // The kit ends before its folder is deleted; the error_code overload keeps a failed removal from
  // throwing out of the destructor.
  KitEnd();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void StageFixture::WriteMap(const FixtureMap& map) { WriteRawMap(map.FileBytes()); }

void StageFixture::WriteRawMap(const std::string& bytes) {
  WriteFile(fs::path(folder_) / "data" / ("map_" + TwoDigits(stage_) + ".fmf"), bytes);
}

void StageFixture::PrepareGame(int character) {
  CurrentGame.character = character;
  CurrentGame.stagePos = 1;
  CurrentGame.stageSelect = stage_;
  ModeIndex = stage_;
  CurrentStage = stage_;
  StartGame();
  PrepareStage();
}

// Writes into whatever GameFolder is current, so a fixture must be alive; every call overwrites
// the same file and loads it by the game's backslash path.
int FixtureImage(int w, int h) {
  const fs::path path = fs::path(GameFolder()) / "data" / "fixture_picture.bmp";
  WriteFile(path, Picture(w, h));
  return LoadImage("data\\fixture_picture.bmp");
}
