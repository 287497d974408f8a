// Stage maps: the input is a stage's .fmf file. The map reader fills the
// tile layers and builds the placement list; with generated data the stage
// is then played from that map, so every placement code and parameter byte
// reaches the enemies it names and every tile byte is drawn. The 20-byte
// header, which the game skips unread, picks the stage (byte 0) and the
// character (byte 1).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_constants.h"
#include "stage/stage_debug.h"
#include "stage/stage_map.h"
#include "stage/stage_sheets.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr int kPlayFrames = 300;

// The map file's game path ("data\map_01.fmf") as a path inside the folder.
std::string FolderPath(const char* gamePath) {
  std::string path = gamePath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

void CheckMapRead(int loaded) {
  // A file too short for the map leaves every file layer empty.
  if (loaded != 0) {
    for (int c = 0; c < kMapColumns; ++c)
      for (int r = 0; r < kMapRows; ++r)
        for (int layer = 0; layer < kMapFileLayers; ++layer) FUZZ_CHECK(MapCell(c, r, layer) == kEmptyCell);
  }
  FUZZ_CHECK(SpawnCount >= 0 && SpawnCount <= kSpawnEntries);
  for (int i = 0; i < SpawnCount; ++i) {
    FUZZ_CHECK(SpawnCode[i] != kEmptyCell);
    FUZZ_CHECK(SpawnParam[i] >= 0 && SpawnParam[i] <= 255);
    // Bottom rows first.
    if (i > 0) FUZZ_CHECK(SpawnY[i] / 65536 <= SpawnY[i - 1] / 65536);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int stage = size > 0 ? data[0] % kStageCount + 1 : 1;
  const int character = size > 1 ? data[1] % kCharacterCount : 0;
  const char* mapPath = StageFilesFor(stage).map;
  fuzz::WriteGameFile(FolderPath(mapPath), data, size);
  fuzz::StartKit();

  SetMapGeometry();
  const int loaded = LoadMapFile(mapPath);
  FUZZ_CHECK(loaded == 0 || loaded == -1);
  FillBackgroundLayer();
  BuildSpawnList();
  CheckMapRead(loaded);

  if (!fuzz::HaveGameData()) return 0;
  ScriptedRun run;
  run.stage = stage;
  run.character = character;
  fuzz::RunScene(
      [&] {
        BeginScriptedRun(run);
        StepScriptedRun(kPlayFrames, true);
        FreeStageAssets();
      },
      nullptr, 0, kPlayFrames + 400);
  return 0;
}
