#include "sheet_cuts.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/stage_sheet_cuts.h"

namespace stage_art {
namespace {

enum class Dir { kRight, kDown };

class Builder {
 public:
  explicit Builder(std::vector<Cut>& out) : out_(out) {}

  // n cells of w x h from (x, y), side by side (or one below the other),
  // filling columns first..first+n-1 of the row.
  Builder& Cells(const char* sheet, int row, int n, int x, int y, int w, int h,
                 Dir dir = Dir::kRight, int first = 0) {
    for (int i = 0; i < n; ++i) {
      int cx = dir == Dir::kRight ? x + i * w : x;
      int cy = dir == Dir::kDown ? y + i * h : y;
      out_.push_back(Cut{sheet, row, first + i, Rect{cx, cy, w, h}});
    }
    return *this;
  }

  Builder& One(const char* sheet, int row, int column, int x, int y, int w, int h) {
    return Cells(sheet, row, 1, x, y, w, h, Dir::kRight, column);
  }

 private:
  std::vector<Cut>& out_;
};

// A row cut of the game's table, cell by cell.
void AddRowCuts(Builder& b, const char* sheet, const RowCut& c) {
  for (int r = 0; r < c.rows; ++r) {
    b.Cells(sheet, c.row + r, c.count, c.x, c.y + r * c.h, c.w, c.h, Dir::kRight, c.column);
  }
}

// The sheets every stage shares are cut by the game's own table.
void AddSharedSheets(Builder& b) {
  AddRowCuts(b, "waku.bmp", kPanelFrameCut);
  for (const SheetCuts& sheet : kSheetCuts) {
    for (const RowCut& c : sheet.cuts) AddRowCuts(b, sheet.file, c);
  }
}

// The stage-start card, the menus' backdrop and the start-up splash.
void AddWholePictures(Builder& b) {
  b.One("wall.bmp", 0, 0, 0, 0, 640, 480)
      .One("rogo_qev.bmp", 0, 0, 0, 0, 384, 96)
      .One("rogo_kors.bmp", 0, 0, 0, 0, 384, 96)
      .One("splash_back.bmp", 0, 0, 0, 0, 320, 240)
      .One("splash_sita.bmp", 0, 0, 0, 0, 320, 64)
      .One("splash_aho.bmp", 0, 0, 0, 0, 256, 96);
}

std::string Numbered(const char* stem, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s_%02d.bmp", stem, n);
  return name;
}

// A stage sheet's cuts of the game's table. Sprite-table entries are
// row * kSpriteColumns + column; message entries are whole rows.
void AddStageCuts(Builder& b, const std::string& sheet, std::span<const SheetCut> cuts,
                  bool spriteRows) {
  for (const SheetCut& c : cuts) {
    const int row = spriteRows ? c.entry / kSpriteColumns : c.entry;
    const int column = spriteRows ? c.entry % kSpriteColumns : 0;
    const Dir dir = c.down ? Dir::kDown : Dir::kRight;
    b.Cells(sheet.c_str(), row, c.count, c.x, c.y, c.w, c.h, dir, column);
  }
}

// A stage's enemy, boss and message sheets are cut by the game's own table.
void AddStageSheets(Builder& b, int stage) {
  const StageSheetCuts& cuts = kStageSheetCuts[stage - 1];
  AddStageCuts(b, Numbered("teki", stage), cuts.enemies, true);
  AddStageCuts(b, Numbered("boss", stage), cuts.boss, true);
  AddStageCuts(b, Numbered("mes", stage), cuts.messages, false);
}

void AddStageGround(Builder& b, int stage) {
  const std::string bg = Numbered("bg", stage);
  for (int i = 0; i < 256; ++i) b.One(bg.c_str(), i, 0, (i % 4) * 128, (i / 4) * 64, 128, 64);
  // Stages 4 and 6 reuse the tile sheets of stages 3 and 5.
  if (stage == 1 || stage == 2 || stage == 3 || stage == 5) {
    const std::string hai = Numbered("hai", stage);
    for (int i = 0; i < 256; ++i) b.One(hai.c_str(), i, 0, (i % 16) * 64, (i / 16) * 64, 64, 64);
  }
}

std::vector<Cut> BuildTable() {
  std::vector<Cut> cuts;
  Builder b(cuts);
  AddSharedSheets(b);
  AddWholePictures(b);
  for (int stage = 1; stage <= 6; ++stage) {
    AddStageSheets(b, stage);
    AddStageGround(b, stage);
  }
  return cuts;
}

}  // namespace

const std::vector<Cut>& AllCuts() {
  static const std::vector<Cut> table = BuildTable();
  return table;
}

std::vector<Cut> CutsOf(std::string_view sheet) {
  std::vector<Cut> out;
  for (const Cut& c : AllCuts()) {
    if (c.sheet == sheet) out.push_back(c);
  }
  return out;
}

std::vector<Rect> CellsOf(std::string_view sheet, int row) {
  std::vector<Cut> cuts;
  for (const Cut& c : AllCuts()) {
    if (c.sheet == sheet && c.row == row) cuts.push_back(c);
  }
  std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.column < b.column; });
  std::vector<Rect> out;
  for (const Cut& c : cuts) out.push_back(c.rect);
  return out;
}

Rect SheetExtent(std::string_view sheet) {
  Rect r;
  for (const Cut& c : AllCuts()) {
    if (c.sheet != sheet) continue;
    r.w = std::max(r.w, c.rect.x + c.rect.w);
    r.h = std::max(r.h, c.rect.y + c.rect.h);
  }
  return r;
}

std::vector<std::string> AllSheets() {
  std::vector<std::string> out;
  for (const Cut& c : AllCuts()) {
    if (std::find(out.begin(), out.end(), c.sheet) == out.end()) out.push_back(c.sheet);
  }
  return out;
}

}  // namespace stage_art
