// Before every game: the owned characters on a turning ring; left and right
// turn it, confirm takes the front character once the ring stands still.
#include <algorithm>
#include <cstdio>

#include "core/asset_tables.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/music.h"
#include "frontend/character_select_ring.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "ui/menu.h"

namespace {

constexpr int kFirstCharacterItem = 32;

struct SelectSheets {
  int wall = -1;
  int item = -1;
  int moyou01 = -1;
  int moyou02 = -1;
  int profiles = -1;
};

void LoadPictures(SelectSheets& sheets, SelectPictures& p) {
  sheets.wall = LoadImageOrDie("data\\wall02.bmp");
  for (int i = 0; i < kCharacterCount; ++i) {
    char path[32];
    std::snprintf(path, sizeof path, "data\\sentaku_%02d.bmp", i);
    p.ring[i] = LoadImageOrDie(path);
  }
  sheets.item = LoadImageOrDie("data\\item.bmp");
  for (int k = 0; k < kSparkles; ++k) p.sparkle[k] = CutSubImage(32 * k, 128, 32, 32, sheets.item);
  p.pivot = CutSubImage(0, 0, 1, 1, sheets.item);
  sheets.moyou01 = LoadImageOrDie("data\\moyou01.bmp");
  sheets.moyou02 = LoadImageOrDie("data\\moyou02.bmp");
  p.decoration = {sheets.moyou01, CutSubImage(0, 0, 256, 256, sheets.moyou02),
                  CutSubImage(256, 0, 128, 128, sheets.moyou02)};
  sheets.profiles = LoadImageOrDie("data\\syoukai.bmp");
  for (int i = 0; i < kCharacterCount; ++i) {
    p.panel[i] = CutSubImage(i / 4 * 512, i % 4 * 256, 512, 192, sheets.profiles);
  }
}

void FreePictures(const SelectSheets& sheets, const SelectPictures& p) {
  for (int image : p.panel) FreeImage(image);
  for (int image : p.sparkle) FreeImage(image);
  FreeImage(p.pivot);
  FreeImage(p.decoration[1]);
  FreeImage(p.decoration[2]);
  for (int image : p.ring) FreeImage(image);
  for (int sheet : {sheets.wall, sheets.item, sheets.moyou01, sheets.moyou02, sheets.profiles}) {
    FreeImage(sheet);
  }
}

// The characters bought in the shop, in index order. A damaged record may
// own none; the first character then stands alone, so the ring always has
// someone to offer.
void BuildOwnedList(SelectScene& scene) {
  scene.ownedCount = 0;
  for (int i = 0; i < kCharacterCount; ++i) {
    if (ShopState(kFirstCharacterItem + i) == kShopBought) scene.owned[scene.ownedCount++] = i;
  }
  if (scene.ownedCount == 0) scene.owned[scene.ownedCount++] = 0;
}

}  // namespace

int CharacterSelect() {
  static SelectScene scene;
  SelectSheets sheets;
  SelectPictures pictures;
  LoadPictures(sheets, pictures);
  BuildOwnedList(scene);
  ResetMenuGlow();
  MenuInput input;
  const int n = scene.ownedCount;
  int front = 0;       // h: counts left presses minus right presses
  int ringTurn = 0;    // V: the ring's target in steps of one character
  double lift = -100;  // Y
  SetUpSelectScene(scene, pictures);
  PlayMusic(kCharacterSelectSong);
  SetFontSize(16);
  int chosen = -1;
  while (chosen < 0) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(320, 240, 1.0, 0.0, sheets.wall, 0);
    input.Read();
    if (input.TakeLeft()) {
      PlayCursorSound();
      ++front;
      --ringTurn;
    }
    if (input.TakeRight()) {
      PlayCursorSound();
      --front;
      ++ringTurn;
    }
    if (RingStanding(scene) && input.TakeConfirm()) {
      PlayDecisionSound();
      chosen = scene.owned[(front % n + n) % n];
    }
    // The ring dips while it turns and rises again when it stands.
    lift = std::clamp(lift + (RingStanding(scene) ? -32.0 : 32.0), -400.0, 0.0);
    UpdateSelectScene(scene, ringTurn, lift);
    DrawSelectScene(scene);
    EndFrame();
  }
  FreePictures(sheets, pictures);
  return chosen;
}
