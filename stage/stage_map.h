// Stage loading, the tile map, the enemy placement list and scrolling.
#pragma once

#include <cstdint>

#include "core/map_format.h"
#include "core/pool_view.h"
#include "stage/world_state.h"

// The map geometry (MapLeft .. MapBottom, MapWidthTiles), the tile map
// (MapCells) and the placement list (SpawnCode ..) live in the world state.

// ---------------------------------------------------------------------------
// The tile map: kMapColumns x kMapRows cells of kMapLayers bytes (the file's
// layers and the background, core/map_format.h); kEmptyCell is empty.

// The byte of layer `layer` at column c, row r (no bound check: callers index
// with c in 0..7, r in 0..63).
inline uint8_t& MapCell(int c, int r, int layer) {
  return MapCells[c * (kMapRows * kMapLayers) + r * kMapLayers + layer];
}

// ---------------------------------------------------------------------------
// LayerPool slots 0..2 are the scrolling layers: x, vx, y, vy and speed use
// the shared field numbers; these are the layer-only fields.
enum class LayerField : int {
  kFlag = 2,  // 1, not read
  kTargetVy = 19,
  kUnused322 = 322,
};
using LayerView = PoolView<LayerField>;

// ---------------------------------------------------------------------------
// Operations.

void PrepareStage();
void FreeStageAssets();
void ScrollAndShake();

// DrawMap, the map drawing: not one call but these steps, in the order the
// frame drawing uses them around the enemy drawing passes.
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
