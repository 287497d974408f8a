// The shared sprite sheets, cut once at start-up into the sprite tables.
#include "core/asset_tables.h"

#include <iterator>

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

// ファイル読み込みエラー
constexpr const char* kFileReadError =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B";

// A reload (after a screen-mode change) gives the slots new handles; the old
// ones are released first so that reloading never piles up images.
void Store(int32_t& slot, int handle) {
  if (slot > 0) FreeImage(slot);
  slot = handle;
}

// `count` cells of w x h side by side from (x, y) of the sheet, into the row's
// columns from `column` on.
void CutRow(int sheet, int32_t* table, int row, int column, int count, int x, int y, int w, int h) {
  for (int i = 0; i < count; ++i) {
    Store(table[row * kSpriteColumns + column + i], CutSubImage(x + i * w, y, w, h, sheet));
  }
}

void CutPlayerSprites(int s) {
  int32_t* t = PlayerSpriteTable;
  CutRow(s, t, 0, 0, 3, 0, 0, 32, 48);
  for (int r = 1; r <= 5; ++r) CutRow(s, t, r, 0, 4, 0, 48 + 16 * (r - 1), 16, 16);
  CutRow(s, t, 7, 0, 3, 0, 128, 32, 48);
  CutRow(s, t, 8, 0, 3, 96, 128, 32, 48);
  CutRow(s, t, 9, 0, 3, 0, 176, 32, 48);
  CutRow(s, t, 10, 0, 3, 96, 176, 32, 48);
  CutRow(s, t, 11, 0, 3, 96, 0, 32, 48);
  CutRow(s, t, 12, 0, 3, 64, 64, 64, 64);
  CutRow(s, t, 13, 0, 3, 192, 0, 32, 48);
  CutRow(s, t, 14, 0, 3, 256, 64, 64, 64);
  CutRow(s, t, 15, 0, 4, 288, 0, 32, 48);
  CutRow(s, t, 16, 0, 1, 0, 256, 128, 128);
  CutRow(s, t, 17, 0, 1, 128, 256, 128, 128);
  CutRow(s, t, 18, 0, 1, 0, 384, 128, 128);
  CutRow(s, t, 19, 0, 1, 128, 384, 128, 128);
  CutRow(s, t, 20, 0, 1, 256, 256, 128, 128);
  CutRow(s, t, 24, 0, 3, 416, 0, 32, 32);
  CutRow(s, t, 25, 0, 3, 416, 32, 32, 32);
  CutRow(s, t, 26, 0, 1, 192, 128, 64, 64);
}

void CutItemSprites(int s) {
  int32_t* t = ItemSpriteTable;
  CutRow(s, t, 0, 0, 8, 0, 0, 64, 64);
  CutRow(s, t, 0, 8, 8, 0, 64, 64, 64);
  CutRow(s, t, 1, 0, 16, 0, 128, 32, 32);
  CutRow(s, t, 2, 0, 8, 0, 192, 64, 64);
  CutRow(s, t, 2, 8, 8, 0, 256, 64, 64);
}

void CutBonusSprites(int s) {
  for (int k = 0; k < 8; ++k) CutRow(s, ItemSpriteTable, 8 + k, 0, 8, 0, 64 * k, 64, 64);
}

void CutEnemySprites(int s) {
  int32_t* t = EnemySpriteTable;
  CutRow(s, t, 1, 0, 4, 0, 192, 64, 64);
  CutRow(s, t, 2, 0, 1, 320, 0, 64, 64);
  for (int r = 11; r <= 13; ++r) CutRow(s, t, r, 0, 5, 0, 64 * (r - 11), 64, 64);
  CutRow(s, t, 16, 0, 4, 0, 256, 128, 128);
}

void CutSystemMessages(int s) {
  int32_t* t = SystemMessageImages;
  CutRow(s, t, 0, 0, 1, 0, 0, 320, 64);
  CutRow(s, t, 0, 1, 1, 0, 64, 320, 64);
  CutRow(s, t, 1, 0, 1, 320, 0, 192, 64);
}

void CutShotSprites(int s) {
  int32_t* t = ShotSpriteTable;
  for (int r = 0; r <= 3; ++r) CutRow(s, t, r, 0, 4, 0, 64 * r, 64, 64);
  for (int r = 4; r <= 7; ++r) CutRow(s, t, r, 0, 4, 256, 64 * (r - 4), 64, 64);
  CutRow(s, t, 8, 0, 4, 0, 256, 64, 64);
  CutRow(s, t, 9, 0, 4, 0, 320, 64, 64);
  for (int r = 10; r <= 13; ++r) CutRow(s, t, r, 0, 4, 512, 64 * (r - 10), 64, 64);
  CutRow(s, t, 14, 0, 4, 0, 384, 64, 64);
  CutRow(s, t, 14, 4, 4, 0, 448, 64, 64);
  CutRow(s, t, 15, 0, 4, 256, 384, 64, 64);
  CutRow(s, t, 15, 4, 4, 256, 448, 64, 64);
}

void CutBulletSprites(int s) {
  int32_t* t = BulletSpriteTable;
  for (int r = 0; r <= 12; ++r) CutRow(s, t, r, 0, 8, 0, 32 * r, 32, 32);
  CutRow(s, t, 14, 0, 8, 0, 448, 32, 32);
  CutRow(s, t, 15, 0, 8, 0, 480, 32, 32);
}

void CutExplosionSprites(int s) {
  int32_t* t = EffectSpriteTable;
  CutRow(s, t, 0, 0, 8, 0, 0, 64, 64);
  CutRow(s, t, 0, 8, 8, 0, 64, 64, 64);
  CutRow(s, t, 1, 0, 8, 0, 128, 64, 64);
  CutRow(s, t, 1, 8, 8, 0, 192, 64, 64);
  CutRow(s, t, 2, 0, 8, 0, 256, 16, 16);
  CutRow(s, t, 3, 0, 8, 0, 272, 16, 16);
  CutRow(s, t, 4, 0, 8, 0, 288, 32, 32);
  CutRow(s, t, 5, 0, 4, 0, 320, 16, 16);
  CutRow(s, t, 6, 0, 4, 0, 336, 16, 16);
  CutRow(s, t, 7, 0, 8, 0, 352, 32, 32);
  CutRow(s, t, 8, 0, 8, 0, 320, 32, 32);
  CutRow(s, t, 9, 0, 1, 0, 448, 64, 64);
  CutRow(s, t, 10, 0, 1, 0, 768, 256, 256);
  CutRow(s, t, 11, 0, 1, 256, 768, 256, 256);
  CutRow(s, t, 13, 0, 1, 0, 640, 32, 48);
  CutRow(s, t, 64, 0, 1, 0, 0, 1, 1);
}

void CutBarrierSprites(int s) {
  CutRow(s, EffectSpriteTable, 32, 0, 4, 0, 0, 128, 128);
  CutRow(s, EffectSpriteTable, 32, 4, 4, 0, 128, 128, 128);
}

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
  void (*cut)(int sheet);
};

constexpr SheetLoad kSheets[] = {
    {kSheetJiki, "data\\jiki.bmp", CutPlayerSprites},
    {kSheetItem, "data\\item.bmp", CutItemSprites},
    {kSheetBonus, "data\\bonus.bmp", CutBonusSprites},
    {kSheetTeki00, "data\\teki_00.bmp", CutEnemySprites},
    {kSheetMesSys, "data\\mes_sys.bmp", CutSystemMessages},
    {kSheetTama01, "data\\tama_01.bmp", CutShotSprites},
    {kSheetTama02, "data\\tama_02.bmp", CutBulletSprites},
    {kSheetBakuhatu, "data\\bakuhatu.bmp", CutExplosionSprites},
    {kSheetBaria, "data\\baria.bmp", CutBarrierSprites},
    {kSheetGeji, "data\\geji.bmp", CutGaugeImages},
};
static_assert(std::size(kSheets) == kSheetCount);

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
    const int handle = LoadImageOrDie(sheet.path);
    Store(SheetHandles[sheet.index], handle);
    sheet.cut(handle);
  }
}

void ShowLoadFailure(const char* path) {
  ShowMessageBox(kFileReadError, path, kMessageOk);
  KitEnd();
  KitExit(0);
}

int LoadImageOrDie(const char* path) {
  const int handle = LoadImage(path, 0);
  if (handle < 0) ShowLoadFailure(path);
  return handle;
}
