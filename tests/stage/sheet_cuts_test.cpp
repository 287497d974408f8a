// The game cuts each stage's enemy, boss and message sheets from the files of
// its stage (stage_sheets.cpp); the art generator paints every cell into the
// sheet and at the row and column its table says (tools/art_stage/
// sheet_cuts.cpp). Both read the cuts of core/stage_sheet_cuts.h, but a cell
// the two place apart (another file, entry or direction) shows a piece of the
// wrong picture, which no other test sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/asset_tables.h"
#include "core/game_constants.h"
#include "sheet_cuts.h"
#include "stage/stage_sheets.h"

namespace {

struct Cell {
  int row, column, x, y, w, h;
  bool operator==(const Cell&) const = default;
};

// "data\teki_01.bmp" -> "teki_01.bmp"
std::string SheetName(const char* path) {
  const std::string p = path;
  return p.substr(p.find_last_of('\\') + 1);
}

// The game's cells of one list. Sprite-table entries are row * 16 + column;
// message entries are whole rows.
std::vector<Cell> GameCells(std::span<const SheetCut> cuts, bool spriteRows) {
  std::vector<Cell> cells;
  for (const SheetCut& cut : cuts) {
    for (int k = 0; k < cut.count; ++k) {
      const int entry = cut.entry + k;
      const int x = cut.down ? cut.x : cut.x + k * cut.w;
      const int y = cut.down ? cut.y + k * cut.h : cut.y;
      const int row = spriteRows ? entry / kSpriteColumns : entry;
      const int column = spriteRows ? entry % kSpriteColumns : 0;
      cells.push_back({row, column, x, y, cut.w, cut.h});
    }
  }
  return cells;
}

std::vector<Cell> GeneratorCells(const std::string& sheet) {
  std::vector<Cell> cells;
  for (const stage_art::Cut& c : stage_art::CutsOf(sheet)) {
    cells.push_back({c.row, c.column, c.rect.x, c.rect.y, c.rect.w, c.rect.h});
  }
  return cells;
}

void ExpectSameCells(std::vector<Cell> game, std::vector<Cell> generator) {
  auto order = [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  std::sort(game.begin(), game.end(), order);
  std::sort(generator.begin(), generator.end(), order);
  ASSERT_EQ(game.size(), generator.size());
  for (size_t i = 0; i < game.size(); ++i) {
    const Cell& g = game[i];
    EXPECT_EQ(g, generator[i]) << "row " << g.row << " column " << g.column << ": game cuts ("
                               << g.x << ", " << g.y << ") " << g.w << "x" << g.h;
  }
}

class SheetCutsTest : public ::testing::TestWithParam<int> {};

TEST_P(SheetCutsTest, GameAndGeneratorCutTheSameCells) {
  const StageFiles& files = StageFilesFor(GetParam());
  {
    SCOPED_TRACE(files.enemies);
    ExpectSameCells(GameCells(files.cuts.enemies, true), GeneratorCells(SheetName(files.enemies)));
  }
  {
    SCOPED_TRACE(files.boss);
    ExpectSameCells(GameCells(files.cuts.boss, true), GeneratorCells(SheetName(files.boss)));
  }
  {
    SCOPED_TRACE(files.messages);
    ExpectSameCells(GameCells(files.cuts.messages, false),
                    GeneratorCells(SheetName(files.messages)));
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, SheetCutsTest, ::testing::Range(1, kStageCount + 1));

}  // namespace
