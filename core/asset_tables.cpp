// The shared sprite sheets, cut once at start-up into the sprite tables.
#include "core/asset_tables.h"

#include <cstdio>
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
// The handle of each loaded sheet, kept so that a reload can free the old sheet.
int32_t SheetHandles[kSheetCount];

namespace {

// A reload (after a screen-mode change) gives the slots new handles; the old
// ones are released first so that reloading never piles up images.
void Store(int32_t& slot, int handle) {
  // A slot at 0 or below holds no image, so nothing is freed.
  if (slot > 0) FreeImage(slot);
  slot = handle;
}

// Each RowCut takes rows by count cells. For row 3, column 2, count 4 and rows 2, it fills entries
// 50..53 and 66..69.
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

// Two sheets share the item table and two share the effect table. kSheetGeji gets nullptr, since
// only CutGaugeImages handles it.
int32_t* SpriteTableOf(SheetIndex index) {
  switch (index) {
    case kSheetJiki: return PlayerSpriteTable;
    case kSheetItem:
    case kSheetBonus: return ItemSpriteTable;
    case kSheetTeki00: return EnemySpriteTable;
    case kSheetMesSys: return SystemMessageImages;
    case kSheetTama01: return ShotSpriteTable;
    case kSheetTama02: return BulletSpriteTable;
    case kSheetBakuhatu:
    case kSheetBaria: return EffectSpriteTable;
    case kSheetGeji:
    case kSheetCount: break;
  }
  return nullptr;
}

// The gauge pictures are single handles; each group of cuts fills its own slots.
void CutGaugeImages(int sheet) {
  // In a gauge cut, the row field picks one of these groups. The last three groups are single
  // handles.
  int32_t* const slots[kGaugeGroupCount] = {GaugeImages.cells, GaugeImages.marks, &GaugeImages.bar,
                                            &GaugeImages.barFrame, &GaugeImages.picture};
  for (const RowCut& c : kGaugeCuts) {
    for (int i = 0; i < c.count; ++i)
      Store(slots[c.row][i], CutSubImage(c.x + i * c.w, c.y, c.w, c.h, sheet));
  }
}

int LoadSheet(const SheetCuts& sheet) {
  const std::string path = std::string("data\\") + sheet.file;
  // LoadImageOrDie does not return on a failed load.
  const int handle = LoadImageOrDie(path.c_str());
  Store(SheetHandles[sheet.index], handle);
  return handle;
}

void LoadPanelFrames() {
  int32_t cells[2] = {0, 0};
  const RowCut& c = kPanelFrameCut;
  const int result = LoadImageGrid("data\\waku.bmp", c.count, c.count, c.rows, c.w, c.h, cells, 0);
  // Any result other than 0 stores 0 in both slots, which frees the old frames and leaves none.
  for (int i = 0; i < 2; ++i) Store(PanelFrameImages[i], result == 0 ? cells[i] : 0);
}

}  // namespace

void LoadGameImages() {
  SetImageDivision(0);
  LoadPanelFrames();
  for (const SheetCuts& sheet : kSheetCuts) {
    const int handle = LoadSheet(sheet);
    if (sheet.index == kSheetGeji) {
      CutGaugeImages(handle);
    } else {
      CutRows(handle, SpriteTableOf(sheet.index), sheet.cuts);
    }
  }
}

// stderr gets the detail, or "cannot be read" when there is none.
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
