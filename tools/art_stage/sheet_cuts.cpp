#include "sheet_cuts.h"

#include <algorithm>
#include <cstdio>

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

void AddSharedSheets(Builder& b) {
  b.Cells("waku.bmp", 0, 2, 0, 0, 120, 480);

  const char* jiki = "jiki.bmp";
  b.Cells(jiki, 0, 3, 0, 0, 32, 48);
  for (int r = 1; r <= 5; ++r) b.Cells(jiki, r, 4, 0, 48 + 16 * (r - 1), 16, 16);
  b.Cells(jiki, 7, 3, 0, 128, 32, 48)
      .Cells(jiki, 8, 3, 96, 128, 32, 48)
      .Cells(jiki, 9, 3, 0, 176, 32, 48)
      .Cells(jiki, 10, 3, 96, 176, 32, 48)
      .Cells(jiki, 11, 3, 96, 0, 32, 48)
      .Cells(jiki, 12, 3, 64, 64, 64, 64)
      .Cells(jiki, 13, 3, 192, 0, 32, 48)
      .Cells(jiki, 14, 3, 256, 64, 64, 64)
      .Cells(jiki, 15, 4, 288, 0, 32, 48)
      .One(jiki, 16, 0, 0, 256, 128, 128)
      .One(jiki, 17, 0, 128, 256, 128, 128)
      .One(jiki, 18, 0, 0, 384, 128, 128)
      .One(jiki, 19, 0, 128, 384, 128, 128)
      .One(jiki, 20, 0, 256, 256, 128, 128)
      .Cells(jiki, 24, 3, 416, 0, 32, 32)
      .Cells(jiki, 25, 3, 416, 32, 32, 32)
      .One(jiki, 26, 0, 192, 128, 64, 64);

  b.Wrapped("item.bmp", 0, 8, 0, 0, 64, 64, 64)
      .Cells("item.bmp", 1, 16, 0, 128, 32, 32)
      .Wrapped("item.bmp", 2, 8, 0, 192, 256, 64, 64);
  for (int k = 0; k < 8; ++k) b.Cells("bonus.bmp", 8 + k, 8, 0, 64 * k, 64, 64);

  const char* teki = "teki_00.bmp";
  b.Cells(teki, 1, 4, 0, 192, 64, 64).One(teki, 2, 0, 320, 0, 64, 64);
  for (int r = 11; r <= 13; ++r) b.Cells(teki, r, 5, 0, 64 * (r - 11), 64, 64);
  b.Cells(teki, 16, 4, 0, 256, 128, 128);

  b.Cells("mes_sys.bmp", 0, 2, 0, 0, 320, 64, Dir::kDown).One("mes_sys.bmp", 1, 0, 320, 0, 192, 64);

  const char* shots = "tama_01.bmp";
  for (int r = 0; r <= 3; ++r) b.Cells(shots, r, 4, 0, 64 * r, 64, 64);
  for (int r = 4; r <= 7; ++r) b.Cells(shots, r, 4, 256, 64 * (r - 4), 64, 64);
  b.Cells(shots, 8, 4, 0, 256, 64, 64).Cells(shots, 9, 4, 0, 320, 64, 64);
  for (int r = 10; r <= 13; ++r) b.Cells(shots, r, 4, 512, 64 * (r - 10), 64, 64);
  b.Cells(shots, 14, 4, 0, 384, 64, 64)
      .Cells(shots, 14, 4, 0, 448, 64, 64, Dir::kRight, 4)
      .Cells(shots, 15, 4, 256, 384, 64, 64)
      .Cells(shots, 15, 4, 256, 448, 64, 64, Dir::kRight, 4);

  const char* bullets = "tama_02.bmp";
  for (int r = 0; r <= 12; ++r) b.Cells(bullets, r, 8, 0, 32 * r, 32, 32);
  b.Cells(bullets, 14, 8, 0, 448, 32, 32).Cells(bullets, 15, 8, 0, 480, 32, 32);

  const char* fx = "bakuhatu.bmp";
  b.Wrapped(fx, 0, 8, 0, 0, 64, 64, 64)
      .Wrapped(fx, 1, 8, 0, 128, 192, 64, 64)
      .Cells(fx, 2, 8, 0, 256, 16, 16)
      .Cells(fx, 3, 8, 0, 272, 16, 16)
      .Cells(fx, 4, 8, 0, 288, 32, 32)
      .Cells(fx, 5, 4, 0, 320, 16, 16)
      .Cells(fx, 6, 4, 0, 336, 16, 16)
      .Cells(fx, 7, 8, 0, 352, 32, 32)
      .Cells(fx, 8, 8, 0, 320, 32, 32)
      .One(fx, 9, 0, 0, 448, 64, 64)
      .One(fx, 10, 0, 0, 768, 256, 256)
      .One(fx, 11, 0, 256, 768, 256, 256)
      .One(fx, 13, 0, 0, 640, 32, 48)
      .One(fx, 64, 0, 0, 0, 1, 1);

  b.Cells("baria.bmp", 32, 4, 0, 0, 128, 128).Cells("baria.bmp", 32, 4, 0, 128, 128, 128, Dir::kRight, 4);

  const char* gauge = "geji.bmp";
  b.Cells(gauge, kGaugeCells, 8, 0, 0, 16, 16)
      .Cells(gauge, kGaugeMarks, 8, 128, 0, 8, 8)
      .One(gauge, kGaugeBar, 0, 0, 32, 64, 4)
      .One(gauge, kGaugeFrame, 0, 0, 36, 68, 8)
      .One(gauge, kGaugePicture, 0, 0, 112, 136, 136);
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
  b.Cells(t, 64, 2, 0, 0, 128, 128);  // every stage: its large ground enemy and wreck
  switch (stage) {
    case 1:
      b.Cells(t, 65, 2, 0, 128, 128, 64).One(t, 66, 0, 0, 192, 128, 128).One(t, 67, 0, 128, 192, 128, 128)
          .One(t, 68, 0, 0, 320, 256, 128);
      break;
    case 2:
      b.Cells(t, 65, 2, 0, 128, 128, 64).Cells(t, 66, 2, 0, 192, 128, 128).One(t, 67, 0, 256, 0, 128, 128)
          .One(t, 68, 0, 0, 320, 256, 192);
      break;
    case 3:
      b.Cells(t, 65, 2, 0, 128, 128, 128).One(t, 66, 0, 256, 0, 128, 128).One(t, 67, 0, 256, 128, 256, 384)
          .One(t, 68, 0, 0, 256, 256, 256);
      break;
    case 4:
      b.Cells(t, 65, 2, 384, 0, 128, 64, Dir::kDown).One(t, 66, 0, 128, 128, 128, 128)
          .One(t, 67, 0, 0, 128, 128, 128).Cells(t, 68, 2, 256, 128, 192, 64, Dir::kDown)
          .One(t, 69, 0, 0, 256, 256, 256).Cells(t, 70, 2, 0, 512, 320, 128, Dir::kDown)
          .One(t, 200, 0, 320, 0, 64, 64);
      break;
    case 5:
      b.One(t, 65, 0, 256, 0, 128, 64).One(t, 66, 0, 256, 64, 64, 64).One(t, 67, 0, 0, 128, 128, 128)
          .One(t, 68, 0, 128, 128, 192, 128).One(t, 69, 0, 480, 0, 32, 224)
          .One(t, 70, 0, 0, 256, 256, 256).One(t, 70, 1, 256, 256, 128, 128).One(t, 70, 2, 384, 256, 64, 64)
          .One(t, 71, 0, 128, 512, 256, 256).One(t, 72, 0, 0, 512, 128, 256);
      break;
    case 6:
      b.One(t, 65, 0, 256, 0, 128, 128).One(t, 66, 0, 384, 0, 128, 64).One(t, 67, 0, 0, 128, 128, 128)
          .One(t, 68, 0, 128, 128, 64, 64).Cells(t, 69, 2, 0, 256, 256, 256).One(t, 70, 0, 192, 128, 64, 128)
          .Cells(t, 71, 4, 256, 128, 64, 64).One(t, 72, 0, 0, 512, 256, 256).Cells(t, 73, 2, 128, 192, 32, 32);
      break;
  }
}

void AddStageBoss(Builder& b, int stage) {
  const std::string s = Numbered("boss", stage);
  const char* t = s.c_str();
  if (stage <= 3) {
    b.One(t, 96, 0, 0, 0, 192, 256).One(t, 96, 1, 192, 0, 192, 256).One(t, 96, 2, 0, 256, 192, 256)
        .One(t, 128, 0, 192, 256, 320, 128).One(t, 128, 1, 192, 384, 320, 128);
  } else if (stage == 4) {
    b.Cells(t, 96, 3, 0, 0, 256, 256, Dir::kDown).Cells(t, 128, 2, 0, 768, 384, 128, Dir::kDown);
  } else if (stage == 5) {
    b.One(t, 96, 0, 0, 0, 256, 256).One(t, 97, 0, 384, 0, 64, 64).One(t, 98, 0, 448, 0, 64, 64)
        .One(t, 128, 0, 256, 0, 128, 256);
  } else {
    b.One(t, 96, 0, 0, 0, 256, 256).One(t, 97, 0, 0, 256, 256, 192).One(t, 98, 0, 256, 128, 256, 256)
        .One(t, 99, 0, 256, 384, 256, 256).One(t, 100, 0, 256, 0, 64, 64).One(t, 101, 0, 320, 0, 96, 64)
        .One(t, 102, 0, 256, 64, 64, 64).One(t, 103, 0, 320, 64, 96, 64).One(t, 104, 0, 0, 448, 128, 128)
        .One(t, 105, 0, 128, 448, 128, 64).One(t, 106, 0, 0, 576, 128, 128).Cells(t, 107, 5, 128, 640, 64, 64)
        .One(t, 108, 0, 128, 576, 64, 64).One(t, 109, 0, 192, 576, 64, 64).One(t, 110, 0, 128, 512, 32, 32)
        .Cells(t, 111, 4, 128, 544, 32, 32);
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
