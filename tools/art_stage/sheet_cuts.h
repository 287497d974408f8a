// Every rectangle the game cuts from the stage-side pictures, in one table.
// The generator paints each cell where the game will cut it, sizes every
// sheet from the table, and the layout test (and later game tests) check
// the written files against the same list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/sprite_sheet_cuts.h"

namespace stage_art {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// One cut: the file it comes from, the sprite-table row (or message entry,
// gauge group, tile or background piece number) it fills, the column within
// that row, and the rectangle.
struct Cut {
  std::string sheet;
  int row = 0;
  int column = 0;
  Rect rect;
};

// Whole pictures (splash, wall, logos) are listed as one cut of row 0.
const std::vector<Cut>& AllCuts();

// The cuts of one sheet, and of one row of it, in column order.
std::vector<Cut> CutsOf(std::string_view sheet);
std::vector<Rect> CellsOf(std::string_view sheet, int row);

// The smallest picture size that holds every cut of the sheet.
Rect SheetExtent(std::string_view sheet);

// Every file name that has cuts, in a stable order.
std::vector<std::string> AllSheets();

}  // namespace stage_art
