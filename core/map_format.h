// The compiled stage map (data\map_NN.fmf): a header of kMapHeaderBytes the
// game skips unread, then layers 0 .. kMapFileLayers - 1, each kMapRows rows
// of kMapColumns bytes, row 0 first; kEmptyCell marks an empty cell. The game
// reads maps by these numbers and the map compiler (tools/stagemaps) writes
// them, so the two cannot drift apart. Plain data only: the compiler includes
// this header too.
#pragma once

#include <cstdint>

constexpr int kMapColumns = 8;
constexpr int kMapRows = 64;

// The layers of a map cell: 0..4 come from the file, the game fills layer 6
// itself when the map loads.
enum MapLayer : int {
  kMapFarTiles = 0,
  kMapUnusedTiles = 1,
  kMapCoverTiles = 2,
  kMapSpawnCode = 3,  // the placement code of the cell (core/map_codes.h)
  kMapSpawnParam = 4,
  kMapBackground = 6,
};

constexpr int kMapFileLayers = 5;
constexpr int kMapHeaderBytes = 20;
constexpr int kMapBodyBytes = kMapFileLayers * kMapRows * kMapColumns;
constexpr int kMapFileBytes = kMapHeaderBytes + kMapBodyBytes;
constexpr uint8_t kEmptyCell = 255;

// The placement list holds one entry per placement code of the map, at most
// this many.
constexpr int kSpawnEntries = 256;
