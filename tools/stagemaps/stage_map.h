// A stage map as its text source describes it, the checks that keep it
// playable, and its compiled form (core/map_format.h: the header, then the
// file's layers of rows of one byte a cell, kEmptyCell for empty).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/map_format.h"

namespace maps {

// The source's tile layers: far tiles, convoy roads, cover; the placement
// codes and parameters follow them in the compiled file.
constexpr int kTileLayers = kMapSpawnCode;

struct Placement {
  int row = 0;
  int col = 0;
  int code = 0;
  int param = kEmptyCell;
  int line = 0;  // source line, for messages
};

struct StageMap {
  int stage = 0;
  int stageLine = 0;
  using Grid = std::array<std::array<uint8_t, kMapColumns>, kMapRows>;
  std::array<Grid, kTileLayers> tiles;
  std::vector<Placement> placements;  // in source order
  StageMap();
};

struct Diagnostic {
  int line = 0;  // 0 when the fault belongs to the whole file
  std::string text;
};

struct ParseResult {
  StageMap map;
  std::vector<Diagnostic> errors;
};

ParseResult ParseMap(std::string_view source);

// Faults that make a parsed map unfit to play: codes that are unknown or
// belong to another stage, parameters the enemy does not understand, too
// many placements, two marks in one cell, a missing or misplaced boss, a
// convoy without a road that leads off the screen.
std::vector<Diagnostic> CheckMap(const StageMap& map);

// Parse and check together, as the compiler and `--check` use them.
std::vector<Diagnostic> ParseAndCheck(std::string_view source, StageMap* out);

// Placements in the order the stage meets them: from the bottom row up,
// left to right within a row.
std::vector<Placement> PlayOrder(const StageMap& map);

std::vector<uint8_t> CompileFmf(const StageMap& map);

}  // namespace maps
