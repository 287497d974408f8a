/*
 * Prepares a stage and drives its map each frame. PrepareStage resets the world, shows the start
 * card, starts the music, sets geometry and scroll layers, loads sheets and the map file, and
 * builds the spawn list from the map's marks. ScrollAndShake advances screen shake, an animation
 * phase and the scroll layers' speeds and positions. The Draw functions read the same layer slots
 * and ViewOffsetX, which ComputeViewOffset derives from the active ship. CoverAt maps a world
 * point to a cell of the cover layer.
 */
#include "stage/stage_map.h"

#include <cstring>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/fixed_math.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "core/text.h"
#include "platform/kit.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_sheets.h"
#include "stage/world_state.h"

namespace {

constexpr int kStartCardFrames = 120;
constexpr int kScrollLayers = 3;

// Every file-layer cell is emptied first, so a failed load leaves an empty map rather than the
// last stage's.
void ClearFileLayers() {
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r)
      for (int layer = 0; layer < kMapFileLayers; ++layer) MapCell(c, r, layer) = kEmptyCell;
}

// Blocks for the full 120 frames after stopping the current music. Characters 0 to 3 get one logo,
// the rest the other.
void ShowStartCard() {
  const int wall = LoadImageOrDie("data\\wall.bmp");
  const int logo = LoadImageOrDie(CurrentGame.character <= 3 ? "data\\rogo_qev.bmp"
                                                              : "data\\rogo_kors.bmp");
  StopSound(CurrentMusic);
  for (int frame = 0; frame < kStartCardFrames; ++frame) {
    DrawImageRotated(320, 240, 1.0, 0.0, wall, 1);
    DrawImageRotated(320, 352, 1.0, 0.0, logo, 1);
    DrawFontText(2, 146, 128, "Stage");
    DrawFontNumber(CurrentStage, 250, 128, 2, 2);
    DrawFontText(2, 354, 128, "Start");
    EndFrame();
  }
  FreeImage(wall);
  FreeImage(logo);
}

// Whole pixels of a 1/1024 value, truncating toward zero.
int Px(int v) { return v / 1024; }

// The tint every map step is drawn with.
void BeginMapStep() {
  if (CurrentGame.specialTimer > 0) {
    SetDrawBrightness(100, 100, 150);
  } else {
    SetDrawBrightness(255, 255, 255);
  }
  SetBlendMode(kBlendAlpha, 255);
}

void EndMapStep() { SetDrawBrightness(255, 255, 255); }

// Calls draw(mapRow, centreY) for each visible row of a layer slot.
template <typename DrawRow>
void ForVisibleRows(int slot, DrawRow drawRow) {
  // layerY is in 1/1024 pixels and offsetRows counts whole 64-pixel rows. Eleven rows are drawn
  // and wrapped into the map. Example: layerY = -3584*1024 gives offsetRows -56, r runs 55..65,
  // and r = 55 has centreY -64.
  const int layerY = Layers(kY, slot);
  const int offsetRows = (layerY / 64) / 1024;
  for (int r = -1 - offsetRows; r < 10 - offsetRows; ++r) {
    const int centreY = r * 64 + Px(layerY) + Px(ShakeY);
    const int mapRow = ((r % kMapRows) + kMapRows) % kMapRows;
    drawRow(mapRow, centreY);
  }
}

void DrawTileLayer(int mapLayer, int slot) {
  BeginMapStep();
  // Draws at most ten columns around the view, clamped to the map. Example: width 8 and offset 0
  // give c0 = -1, clamped to 0.
  int c0 = MapWidthTiles / 2 - ViewOffsetX / 64 - 5;
  if (c0 < 0) c0 = 0;
  int cEnd = c0 + 10;
  if (cEnd > kMapColumns) cEnd = kMapColumns;
  const int baseX =
      Px(Layers(kX, slot)) - (MapWidthTiles / 2) * 64 + ViewOffsetX + Px(ShakeX) + 352;
  ForVisibleRows(slot, [&](int mapRow, int centreY) {
    for (int c = c0; c < cEnd; ++c) {
      const uint8_t cell = MapCell(c, mapRow, mapLayer);
      if (cell == kEmptyCell) continue;
      DrawImageRotated(baseX + c * 64, centreY, 1.0, 0.0, TileImages[cell], 1, 0);
    }
  });
  EndMapStep();
}

}  // namespace

void SetMapGeometry() {
  // MapLeft and MapRight are plus and minus half of 8 tiles of 64 pixels, less one half tile.
  MapWidthTiles = 8;
  MapLeft = -224;
  MapRight = 224;
  MapTop = 0;
  MapBottom = 480;
  CurrentLayer = 1;
}

void SetScrollLayers() {
  for (int slot = 0; slot < kScrollLayers; ++slot) {
    Layers(kX, slot) = 0;
    Layers(kVx, slot) = 0;
    Layers(LayerField::kFlag, slot) = 1;
    Layers(kY, slot) = -3584 * 1024;
    Layers(kVy, slot) = 0;
    Layers(LayerField::kUnused322, slot) = 0;
    // All three layers start at the same y. Slot 0 aims for speed 256, and slots 1 and 2 for 512.
    Layers(kSpeed, slot) = slot == 0 ? 256 : 512;
  }
}

// Returns -1 when the file cannot be opened or is short, 0 on success. The header bytes are
// skipped. Cells are stored layer by layer, row by row, column by column.
int LoadMapFile(const char* path) {
  ClearFileLayers();
  const int file = OpenDataFile(path);
  if (file < 0) return -1;
  // The whole body is read before anything is stored, so a short file leaves
  // the map empty instead of half old, half new.
  static uint8_t body[kMapHeaderBytes + kMapBodyBytes];
  int got = 0;
  while (got < static_cast<int>(sizeof body)) {
    const int n = ReadData(body + got, static_cast<int>(sizeof body) - got, file);
    if (n <= 0) break;
    got += n;
  }
  CloseDataFile(file);
  if (got < static_cast<int>(sizeof body)) return -1;
  const uint8_t* p = body + kMapHeaderBytes;
  for (int layer = 0; layer < kMapFileLayers; ++layer)
    for (int r = 0; r < kMapRows; ++r)
      for (int c = 0; c < kMapColumns; ++c) MapCell(c, r, layer) = *p++;
  return 0;
}

void FillBackgroundLayer() {
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < 4; ++c) MapCell(c, r, kMapBackground) = static_cast<uint8_t>(r * 4 + c);
}

void BuildSpawnList() {
  std::memset(SpawnCode, 0, sizeof SpawnCode);
  std::memset(SpawnX, 0, sizeof SpawnX);
  std::memset(SpawnY, 0, sizeof SpawnY);
  std::memset(SpawnParam, 0, sizeof SpawnParam);
  SpawnCount = 0;
  // Scans from the bottom row up, left to right within a row.
  for (int r = kMapRows - 1; r >= 0; --r) {
    for (int c = 0; c < kMapColumns; ++c) {
      const uint8_t code = MapCell(c, r, kMapSpawnCode);
      if (code == kEmptyCell) continue;
      // Marks beyond the list's capacity are dropped.
      if (SpawnCount >= kSpawnEntries) return;
      SpawnCode[SpawnCount] = code;
      // Column centre relative to the map centre. Column 0 of a width-8 map gives -224*1024, which
      // is MapLeft.
      SpawnX[SpawnCount] = (c * 64 + 32 - MapWidthTiles * 32) * 1024;
      // Holds the row in the high part and the column in the low part.
      SpawnY[SpawnCount] = r * 65536 + c;
      SpawnParam[SpawnCount] = MapCell(c, r, kMapSpawnParam);
      ++SpawnCount;
    }
  }
}

void PrepareStage() {
  ResetWorldForStage();
  ShowStartCard();
  const StageFiles& files = StageFilesFor(CurrentStage);
  PlayMusic(files.song);
  SetMapGeometry();
  SetScrollLayers();
  LoadStageSheets(files);
  FillBackgroundLayer();
  // On failure the stage still goes on, with the cleared map and so an empty spawn list.
  if (LoadMapFile(files.map) != 0) {
    ShowMessageBox(Text("errors.map_caption"), Text("errors.map_unreadable"), kMessageOk);
  }
  BuildSpawnList();
  PlaceAtStageStart();
}

void FreeStageAssets() {
  FreeStageSheets();
  FreeSound(CurrentMusic);
}

void ScrollAndShake() {
  if (ShakeTimer != 0) {
    // The shake springs back toward zero by 64 a frame.
    ShakeVelX += Sign(-ShakeX) * 64;
    ShakeVelY += Sign(-ShakeY) * 64;
    ShakeX += ShakeVelX;
    ShakeY += ShakeVelY;
    // Compares the shake distance with its allowance without a square root:
    // k < sqrt(s) holds exactly when k < 0 or k * k < s.
    const int64_t dx = Px(ShakeX);
    const int64_t dy = Px(ShakeY);
    // Example: timer 32 gives an allowance of 3 pixels. An offset of (3, 1) squares to 10, which
    // exceeds 9, so the velocity reverses. Both offsets are zeroed when the timer runs out.
    const int64_t allowance = ShakeTimer / 16 + 1;
    if (allowance < 0 || allowance * allowance < dx * dx + dy * dy) {
      ShakeVelX = -ShakeVelX;
      ShakeVelY = -ShakeVelY;
    }
    ShakeTimer -= 1;
    if (ShakeTimer == 0) {
      ShakeX = 0;
      ShakeY = 0;
    }
  }
  AnimTick3 += 1;
  // The phase advances every third frame and cycles through eight values.
  if (AnimTick3 > 2) {
    AnimTick3 = 0;
    AnimPhase8 = (AnimPhase8 + 1) % 8;
  }
  for (int slot = 0; slot < kScrollLayers; ++slot) {
    int32_t& target = Layers(LayerField::kTargetVy, slot);
    // StageResult 0 aims at the layer's speed and 1 aims at a stop. Any other value keeps the last
    // target.
    if (StageResult == 0) target = Layers(kSpeed, slot);
    if (StageResult == 1) target = 0;
    int32_t& vy = Layers(kVy, slot);
    // Speed eases toward its target by 16 a frame. The position wraps back 4096 pixels once past
    // 1024.
    vy += Sign(target - vy) * 16;
    int32_t& y = Layers(kY, slot);
    y += vy;
    if (y > 1024 * 1024) y -= 4096 * 1024;
  }
}

void ComputeViewOffset() {
  const int mapPixels = MapWidthTiles * 64;
  // Guards the division below when the map has no width.
  if (mapPixels == 0) {
    ViewOffsetX = 0;
    return;
  }
  ViewOffsetX = -Px(Players(kX, ActivePlayer)) * (mapPixels - PlayFieldWidth) / mapPixels;
}

void DrawFarTiles() { DrawTileLayer(kMapFarTiles, 0); }

void DrawCoverTiles() { DrawTileLayer(kMapCoverTiles, 2); }

void DrawBackground() {
  BeginMapStep();
  const int slot = 1;
  // Slot 1 scrolls the background. Four images are drawn 128 pixels apart.
  const int baseX = Px(Layers(kX, slot)) + ViewOffsetX + (6 - MapWidthTiles / 2) * 64 + Px(ShakeX);
  ForVisibleRows(slot, [&](int mapRow, int centreY) {
    for (int k = 0; k < 4; ++k) {
      DrawImageRotated(baseX + k * 128, centreY, 1.0, 0.0,
                       BgImages[MapCell(k, mapRow, kMapBackground)], 1, 0);
    }
  });
  EndMapStep();
}

int CoverAt(int x, int y) {
  // After SetMapGeometry this is slot 2, the layer DrawCoverTiles draws.
  const int slot = CurrentLayer + 1;
  const int64_t column =
      ((int64_t(x) - Layers(kX, slot) + (MapWidthTiles / 2) * 65536 + 32768) / 64) / 1024;
  const int64_t row = ((int64_t(y) - Layers(kY, slot) + 32768) / 64) / 1024;
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return 0;
  return MapCell(static_cast<int>(column), static_cast<int>(row), kMapCoverTiles) != kEmptyCell
             ? 1
             : 0;
}
