// The shared sprite sheets, cut once at start-up into the sprite tables.
#include "core/asset_tables.h"

#include <cstdio>
#include <iterator>
#include <span>
#include <string>

#include "core/text.h"
#include "platform/kit.h"

int32_t PanelFrameImages[2];
int32_t PlayerSpriteTable[27 * kSpriteColumns];
int32_t ItemSpriteTable[16 * kSpriteColumns];
int32_t EnemySpriteTable[256 * kSpriteColumns];
int32_t SystemMessageImages[16 * kSpriteColumns];
int32_t ShotSpriteTable[16 * kSpriteColumns];
int32_t BulletSpriteTable[16 * kSpriteColumns];
int32_t EffectSpriteTable[128 * kSpriteColumns];
GaugeImageSet GaugeImages;
int32_t SheetHandles[kSheetCount];

namespace {

// A reload (after a screen-mode change) gives the slots new handles; the old
// ones are released first so that reloading never piles up images.
void Store(int32_t& slot, int handle) {
  if (slot > 0) FreeImage(slot);
  slot = handle;
}

// `count` cells of w x h side by side from (x, y) of the sheet, into the
// table's row from `column` on; `rows` such rows, each h lower on the sheet.
struct RowCut {
  int row, column, count, x, y, w, h, rows;
};

void CutRows(int sheet, int32_t* table, std::span<const RowCut> cuts) {
  for (const RowCut& c : cuts) {
    for (int r = 0; r < c.rows; ++r) {
      for (int i = 0; i < c.count; ++i) {
        Store(table[(c.row + r) * kSpriteColumns + c.column + i],
              CutSubImage(c.x + i * c.w, c.y + r * c.h, c.w, c.h, sheet));
      }
    }
  }
}

constexpr RowCut kPlayerCuts[] = {
    {0, 0, 3, 0, 0, 32, 48, 1},       {1, 0, 4, 0, 48, 16, 16, 5},
    {7, 0, 3, 0, 128, 32, 48, 1},     {8, 0, 3, 96, 128, 32, 48, 1},
    {9, 0, 3, 0, 176, 32, 48, 1},     {10, 0, 3, 96, 176, 32, 48, 1},
    {11, 0, 3, 96, 0, 32, 48, 1},     {12, 0, 3, 64, 64, 64, 64, 1},
    {13, 0, 3, 192, 0, 32, 48, 1},    {14, 0, 3, 256, 64, 64, 64, 1},
    {15, 0, 4, 288, 0, 32, 48, 1},    {16, 0, 1, 0, 256, 128, 128, 1},
    {17, 0, 1, 128, 256, 128, 128, 1}, {18, 0, 1, 0, 384, 128, 128, 1},
    {19, 0, 1, 128, 384, 128, 128, 1}, {20, 0, 1, 256, 256, 128, 128, 1},
    {24, 0, 3, 416, 0, 32, 32, 1},    {25, 0, 3, 416, 32, 32, 32, 1},
    {26, 0, 1, 192, 128, 64, 64, 1},
};

constexpr RowCut kItemCuts[] = {
    {0, 0, 8, 0, 0, 64, 64, 1},   {0, 8, 8, 0, 64, 64, 64, 1}, {1, 0, 16, 0, 128, 32, 32, 1},
    {2, 0, 8, 0, 192, 64, 64, 1}, {2, 8, 8, 0, 256, 64, 64, 1},
};

constexpr RowCut kBonusCuts[] = {{8, 0, 8, 0, 0, 64, 64, 8}};

constexpr RowCut kEnemyCuts[] = {
    {1, 0, 4, 0, 192, 64, 64, 1}, {2, 0, 1, 320, 0, 64, 64, 1},
    {11, 0, 5, 0, 0, 64, 64, 3},  {16, 0, 4, 0, 256, 128, 128, 1},
};

constexpr RowCut kSystemMessageCuts[] = {
    {0, 0, 1, 0, 0, 320, 64, 1}, {0, 1, 1, 0, 64, 320, 64, 1}, {1, 0, 1, 320, 0, 192, 64, 1},
};

constexpr RowCut kShotCuts[] = {
    {0, 0, 4, 0, 0, 64, 64, 4},     {4, 0, 4, 256, 0, 64, 64, 4},
    {8, 0, 4, 0, 256, 64, 64, 1},   {9, 0, 4, 0, 320, 64, 64, 1},
    {10, 0, 4, 512, 0, 64, 64, 4},  {14, 0, 4, 0, 384, 64, 64, 1},
    {14, 4, 4, 0, 448, 64, 64, 1},  {15, 0, 4, 256, 384, 64, 64, 1},
    {15, 4, 4, 256, 448, 64, 64, 1},
};

constexpr RowCut kBulletCuts[] = {
    {0, 0, 8, 0, 0, 32, 32, 13}, {14, 0, 8, 0, 448, 32, 32, 1}, {15, 0, 8, 0, 480, 32, 32, 1},
};

constexpr RowCut kExplosionCuts[] = {
    {0, 0, 8, 0, 0, 64, 64, 1},      {0, 8, 8, 0, 64, 64, 64, 1},
    {1, 0, 8, 0, 128, 64, 64, 1},    {1, 8, 8, 0, 192, 64, 64, 1},
    {2, 0, 8, 0, 256, 16, 16, 1},    {3, 0, 8, 0, 272, 16, 16, 1},
    {4, 0, 8, 0, 288, 32, 32, 1},    {5, 0, 4, 0, 320, 16, 16, 1},
    {6, 0, 4, 0, 336, 16, 16, 1},    {7, 0, 8, 0, 352, 32, 32, 1},
    {8, 0, 8, 0, 320, 32, 32, 1},    {9, 0, 1, 0, 448, 64, 64, 1},
    {10, 0, 1, 0, 768, 256, 256, 1}, {11, 0, 1, 256, 768, 256, 256, 1},
    {13, 0, 1, 0, 640, 32, 48, 1},   {64, 0, 1, 0, 0, 1, 1, 1},
};

constexpr RowCut kBarrierCuts[] = {{32, 0, 4, 0, 0, 128, 128, 1}, {32, 4, 4, 0, 128, 128, 128, 1}};

void CutGaugeImages(int s) {
  for (int i = 0; i < 8; ++i) Store(GaugeImages.cells[i], CutSubImage(16 * i, 0, 16, 16, s));
  for (int i = 0; i < 8; ++i) Store(GaugeImages.marks[i], CutSubImage(128 + 8 * i, 0, 8, 8, s));
  Store(GaugeImages.bar, CutSubImage(0, 32, 64, 4, s));
  Store(GaugeImages.barFrame, CutSubImage(0, 36, 68, 8, s));
  Store(GaugeImages.picture, CutSubImage(0, 112, 136, 136, s));
}

struct SheetLoad {
  SheetIndex index;
  const char* path;
  int32_t* table;
  std::span<const RowCut> cuts;
};

// In load order; the gauge sheet, whose pictures are no sprite rows, last.
constexpr SheetLoad kSheets[] = {
    {kSheetJiki, "data\\jiki.bmp", PlayerSpriteTable, kPlayerCuts},
    {kSheetItem, "data\\item.bmp", ItemSpriteTable, kItemCuts},
    {kSheetBonus, "data\\bonus.bmp", ItemSpriteTable, kBonusCuts},
    {kSheetTeki00, "data\\teki_00.bmp", EnemySpriteTable, kEnemyCuts},
    {kSheetMesSys, "data\\mes_sys.bmp", SystemMessageImages, kSystemMessageCuts},
    {kSheetTama01, "data\\tama_01.bmp", ShotSpriteTable, kShotCuts},
    {kSheetTama02, "data\\tama_02.bmp", BulletSpriteTable, kBulletCuts},
    {kSheetBakuhatu, "data\\bakuhatu.bmp", EffectSpriteTable, kExplosionCuts},
    {kSheetBaria, "data\\baria.bmp", EffectSpriteTable, kBarrierCuts},
};
static_assert(std::size(kSheets) + 1 == kSheetCount);

int LoadSheet(SheetIndex index, const char* path) {
  const int handle = LoadImageOrDie(path);
  Store(SheetHandles[index], handle);
  return handle;
}

void LoadPanelFrames() {
  int32_t cells[2] = {0, 0};
  const int result = LoadImageGrid("data\\waku.bmp", 2, 2, 1, 120, 480, cells, 0);
  for (int i = 0; i < 2; ++i) Store(PanelFrameImages[i], result == 0 ? cells[i] : 0);
}

}  // namespace

void LoadGameImages() {
  SetImageDivision(0);
  LoadPanelFrames();
  for (const SheetLoad& sheet : kSheets) {
    CutRows(LoadSheet(sheet.index, sheet.path), sheet.table, sheet.cuts);
  }
  CutGaugeImages(LoadSheet(kSheetGeji, "data\\geji.bmp"));
}

void ShowDataFault(const char* path, const char* detail) {
  std::string text = Text("errors.file_read");
  if (detail != nullptr) text = text + "\n" + detail;
  std::fprintf(stderr, "pellunato: %s: %s\n", path, detail != nullptr ? detail : "cannot be read");
  ShowMessageBox(text.c_str(), path, kMessageOk);
  KitEnd();
  KitExit(kExitDataFault);
}

void ShowLoadFailure(const char* path) { ShowDataFault(path, nullptr); }

int LoadImageOrDie(const char* path) {
  const int handle = LoadImage(path, 0);
  if (handle < 0) ShowLoadFailure(path);
  return handle;
}
