// Stage loading, the tile map, the enemy placement list and scrolling.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Map geometry, set by PrepareStage.

extern int32_t MapWidthTiles;  // tiles of 64 pixels across
extern int32_t MapLeft;        // pixels from the map's centre line
extern int32_t MapRight;
extern int32_t MapTop;  // screen pixels
extern int32_t MapBottom;
extern int32_t CurrentLayer;  // LayerPool slot carrying the enemy placement
extern int32_t ViewOffsetX;   // horizontal camera offset in pixels, set each drawn frame

// ---------------------------------------------------------------------------
// The tile map: 8 columns x 64 rows, 8 layer bytes per cell; 255 is empty.

constexpr int kMapColumns = 8;
constexpr int kMapRows = 64;
constexpr int kMapLayers = 8;
constexpr int kMapFileLayers = 5;      // layers 0..4 come from the file
constexpr int kMapHeaderBytes = 20;    // skipped unread
constexpr int kMapBodyBytes = kMapFileLayers * kMapRows * kMapColumns;
constexpr uint8_t kEmptyCell = 255;

enum MapLayer : int {
  kMapFarTiles = 0,
  kMapUnusedTiles = 1,
  kMapCoverTiles = 2,
  kMapSpawnCode = 3,
  kMapSpawnParam = 4,
  kMapBackground = 6,
};

extern uint8_t MapCells[kMapColumns * kMapRows * kMapLayers];

// The byte of layer `layer` at column c, row r (no bound check: callers index
// with c in 0..7, r in 0..63).
inline uint8_t& MapCell(int c, int r, int layer) {
  return MapCells[c * (kMapRows * kMapLayers) + r * kMapLayers + layer];
}

// ---------------------------------------------------------------------------
// Placement list, bottom of the map first. SpawnX: 1/1024 pixel from the
// centre line; SpawnY: 1/1024 pixel from the map's top edge.

constexpr int kSpawnEntries = 256;
extern int32_t SpawnCode[kSpawnEntries];
extern int32_t SpawnX[kSpawnEntries];
extern int32_t SpawnY[kSpawnEntries];
extern int32_t SpawnParam[kSpawnEntries];
extern int32_t SpawnSpare[kSpawnEntries];  // cleared with the others, never read
extern int32_t SpawnCount;
extern int32_t SpawnCursor;

// ---------------------------------------------------------------------------
// LayerPool slots 0..2 are the scrolling layers: x, vx, y, vy and speed use
// the shared field numbers; these are the layer-only fields.
namespace LayerField {
enum : int {
  kFlag = 2,        // 1, not read
  kTargetVy = 19,
  kUnused322 = 322,
};
}  // namespace LayerField

// ---------------------------------------------------------------------------
// Stage images.
extern int32_t TileImages[256];
extern int32_t BgImages[256];

// ---------------------------------------------------------------------------
// Operations.

void PrepareStage();
void FreeStageAssets();
void ScrollAndShake();

// Map drawing, in the order the frame drawing uses them.
void ComputeViewOffset();
void DrawFarTiles();
void DrawBackground();
void DrawCoverTiles();

// 1 when the cover layer has a tile at (x, y) (1/1024 pixel).
int CoverAt(int x, int y);

// Reads a map file into layers 0..4 of MapCells. Returns 0, or -1 when the
// file cannot be opened or is too short; on -1 every file layer is empty.
int LoadMapFile(const char* path);
// Fills the background layer and rebuilds the placement list from layer 3.
void FillBackgroundLayer();
void BuildSpawnList();
// Map geometry and the three scrolling layers of a stage start.
void SetMapGeometry();
void SetScrollLayers();
