// The compiled map: a header the game skips (we keep a small self-description
// in it for people who inspect the files), then the file's layers, each
// kMapRows rows of kMapColumns bytes, row 0 first.
#include <array>

#include "stage_map.h"

namespace maps {
namespace {

void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> CompileFmf(const StageMap& map) {
  std::vector<uint8_t> out(kMapFileBytes, 0);
  // "PMAP", version, stage, width, height, layer count, then the number of
  // placements; the rest of the header stays zero.
  const std::array<uint8_t, 9> head = {'P', 'M', 'A', 'P', 1, static_cast<uint8_t>(map.stage),
                                       kMapColumns, kMapRows, kMapFileLayers};
  std::copy(head.begin(), head.end(), out.begin());
  PutU32(out, 12, static_cast<uint32_t>(map.placements.size()));

  auto cell = [&](int layer, int r, int c) -> uint8_t& {
    return out[kMapHeaderBytes + (layer * kMapRows + r) * kMapColumns + c];
  };
  for (int layer = 0; layer < kTileLayers; ++layer) {
    for (int r = 0; r < kMapRows; ++r) {
      for (int c = 0; c < kMapColumns; ++c) cell(layer, r, c) = map.tiles[layer][r][c];
    }
  }
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      cell(kMapSpawnCode, r, c) = cell(kMapSpawnParam, r, c) = kEmptyCell;
    }
  }
  for (const Placement& p : map.placements) {
    cell(kMapSpawnCode, p.row, p.col) = static_cast<uint8_t>(p.code);
    cell(kMapSpawnParam, p.row, p.col) = static_cast<uint8_t>(p.param);
  }
  return out;
}

}  // namespace maps
