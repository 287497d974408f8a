#include "sheet_cuts.h"

#include <algorithm>
#include <cstdio>

#include "core/enemy_sprite_rows.h"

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

  // A row that wraps onto a second line: n cells from (x, y), then n more from (x, y2).
  Builder& Wrapped(const char* sheet, int row, int n, int x, int y, int y2, int w, int h) {
    Cells(sheet, row, n, x, y, w, h);
    return Cells(sheet, row, n, x, y2, w, h, Dir::kRight, n);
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

void AddStageEnemies(Builder& b, int stage) {
  const std::string s = Numbered("teki", stage);
  const char* t = s.c_str();
  b.Cells(t, kRowLargeGround, 2, 0, 0, 128, 128);  // every stage: its large ground enemy and wreck
  switch (stage) {
    case 1:
      b.Cells(t, kRowWeaver, 2, 0, 128, 128, 64)
          .One(t, kRowHoverer, 0, 0, 192, 128, 128)
          .One(t, kRowClimber, 0, 128, 192, 128, 128)
          .One(t, kRowMidboss1, 0, 0, 320, 256, 128);
      break;
    case 2:
      b.Cells(t, kRowTwinGunWeaver, 2, 0, 128, 128, 64)
          .Cells(t, kRowRingDropper, 2, 0, 192, 128, 128)
          .One(t, kRowBursterCarrier, 0, 256, 0, 128, 128)
          .One(t, kRowMidboss2, 0, 0, 320, 256, 192);
      break;
    case 3:
      b.Cells(t, kRowHelixWeaver, 2, 0, 128, 128, 128)
          .One(t, kRowWeavingStream, 0, 256, 0, 128, 128)
          .One(t, kRowHeavyBomber, 0, 256, 128, 256, 384)
          .One(t, kRowMidboss3, 0, 0, 256, 256, 256);
      break;
    case 4:
      b.Cells(t, kRowWideFanWeaver, 2, 384, 0, 128, 64, Dir::kDown)
          .One(t, kRowDroneCarrier, 0, 128, 128, 128, 128)
          .One(t, kRowMineLayer, 0, 0, 128, 128, 128)
          .Cells(t, kRowMineLayerCrest, 2, 256, 128, 192, 64, Dir::kDown)
          .One(t, kRowMidboss4, 0, 0, 256, 256, 256)
          .Cells(t, kRowMidboss4Crest, 2, 0, 512, 320, 128, Dir::kDown)
          .One(t, kRowDrone, 0, 320, 0, 64, 64);
      break;
    case 5:
      b.One(t, kRowTurretBaseGun, 0, 256, 0, 128, 64)
          .One(t, kRowTurningGunship, 0, 256, 64, 64, 64)
          .One(t, kRowTwinGunHoverer, 0, 0, 128, 128, 128)
          .One(t, kRowChainThrower, 0, 128, 128, 192, 128)
          .One(t, kRowChainThrowerBlade, 0, 480, 0, 32, 224)
          .One(t, kRowBouncingBlob, 0, 0, 256, 256, 256)
          .One(t, kRowBouncingBlob, 1, 256, 256, 128, 128)
          .One(t, kRowBouncingBlob, 2, 384, 256, 64, 64)
          .One(t, kRowMidboss5, 0, 128, 512, 256, 256)
          .One(t, kRowMidboss5GunPod, 0, 0, 512, 128, 256);
      break;
    case 6:
      b.One(t, kRowWingedGunship, 0, 256, 0, 128, 128)
          .One(t, kRowWingedGunshipWing, 0, 384, 0, 128, 64)
          .One(t, kRowFanGunship, 0, 0, 128, 128, 128)
          .One(t, kRowSpiteMine, 0, 128, 128, 64, 64)
          .Cells(t, kRowCrossFortress, 2, 0, 256, 256, 256)
          .One(t, kRowArmedCruiser, 0, 192, 128, 64, 128)
          .Cells(t, kRowArmedCruiserArm, 4, 256, 128, 64, 64)
          .One(t, kRowMidboss6, 0, 0, 512, 256, 256)
          .Cells(t, kRowMidboss6Rope, 2, 128, 192, 32, 32);
      break;
  }
}

void AddStageBoss(Builder& b, int stage) {
  const std::string s = Numbered("boss", stage);
  const char* t = s.c_str();
  if (stage <= 3) {
    b.One(t, kRowBoss, 0, 0, 0, 192, 256)
        .One(t, kRowBoss, 1, 192, 0, 192, 256)
        .One(t, kRowBoss, 2, 0, 256, 192, 256)
        .One(t, kRowBossBody, 0, 192, 256, 320, 128)
        .One(t, kRowBossBody, 1, 192, 384, 320, 128);
  } else if (stage == 4) {
    b.Cells(t, kRowBoss, 3, 0, 0, 256, 256, Dir::kDown)
        .Cells(t, kRowBossBody, 2, 0, 768, 384, 128, Dir::kDown);
  } else if (stage == 5) {
    b.One(t, kRowBoss, 0, 0, 0, 256, 256)
        .One(t, kRowBoss5OuterWing, 0, 384, 0, 64, 64)
        .One(t, kRowBoss5InnerWing, 0, 448, 0, 64, 64)
        .One(t, kRowBossBody, 0, 256, 0, 128, 256);
  } else {
    b.One(t, kRowBoss, 0, 0, 0, 256, 256)
        .One(t, kRowLastBossTorso, 0, 0, 256, 256, 192)
        .One(t, kRowLastBossLowerBody, 0, 256, 128, 256, 256)
        .One(t, kRowLastBossHead, 0, 256, 384, 256, 256)
        .One(t, kRowLastBossUpperArm, 0, 256, 0, 64, 64)
        .One(t, kRowLastBossHand, 0, 320, 0, 96, 64)
        .One(t, kRowLastBossSideArm, 0, 256, 64, 64, 64)
        .One(t, kRowLastBossSideClaw, 0, 320, 64, 96, 64)
        .One(t, kRowLastBossSidePod, 0, 0, 448, 128, 128)
        .One(t, kRowLastBossPodGun, 0, 128, 448, 128, 64)
        .One(t, kRowLastBossTailRoot, 0, 0, 576, 128, 128)
        .Cells(t, kRowLastBossTail, 5, 128, 640, 64, 64)
        .One(t, kRowLastBossClawArm, 0, 128, 576, 64, 64)
        .One(t, kRowLastBossClaw, 0, 192, 576, 64, 64)
        .One(t, kRowLastBossSatellite, 0, 128, 512, 32, 32)
        .Cells(t, kRowLastBossChain, 4, 128, 544, 32, 32);
  }
}

// Message entries: 192 + k is the small caption, 208 + k the big name (k = picture).
void AddStageMessages(Builder& b, int stage) {
  const std::string s = Numbered("mes", stage);
  const char* t = s.c_str();
  const int captionWidth = (stage == 4 || stage == 5) ? 320 : 256;
  const int pictures = stage == 6 ? 3 : 1;
  for (int k = 0; k < pictures; ++k) {
    b.One(t, 192 + k, 0, 0, 256 * k, captionWidth, 64).One(t, 208 + k, 0, 0, 256 * k + 64, 384, 192);
  }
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
    AddStageEnemies(b, stage);
    AddStageBoss(b, stage);
    AddStageMessages(b, stage);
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
