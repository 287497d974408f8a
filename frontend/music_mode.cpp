// The music mode: the songs bought in the shop, each played over its own
// picture.
#include <cstdio>
#include <iterator>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/music.h"
#include "core/text.h"
#include "frontend/scenes.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "ui/menu.h"

namespace {


// Songs in the order of the list and the shop item that sells each.
struct SongOffer {
  int musicIndex;
  int item;
};
constexpr SongOffer kSongOffers[] = {
    {0, 16},  {1, 17},  {2, 18},  {3, 19},  {4, 20},  {5, 21},  {6, 22},  {7, 23},
    {8, 24},  {11, 25}, {12, 26}, {13, 27}, {14, 28}, {15, 29}, {16, 30},
};
constexpr int kMaxSongs = int(std::size(kSongOffers));

struct SongList {
  int count = 0;
  int musicIndex[kMaxSongs];
};

SongList BuildSongList() {
  SongList list;
  for (const SongOffer& offer : kSongOffers) {
    if (ShopState(offer.item) == kShopBought) list.musicIndex[list.count++] = offer.musicIndex;
  }
  return list;
}

void DrawSongList(int picture, const SongList& list, int cursor) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, picture, 0);
  DrawFontText(2, 32, 16, Text("music_mode.title"));
  SetBlendMode(kBlendNone, 255);
  for (int i = 0; i < list.count; ++i) {
    DrawText(64, 96 + 16 * i, MusicTable[list.musicIndex[i]].title, MakeColor(255, 255, 255));
  }
  if (list.count > 0) DrawText(48, 96 + 16 * cursor, Text("menu.cursor_mark"), MakeColor(0xEE, 0xFF, 0xFF));
}

bool IsSong(int musicIndex) {
  return musicIndex >= 0 && musicIndex < kMusicEntries && MusicTable[musicIndex].picture[0] != '\0';
}

}  // namespace

void SongScreen(int musicIndex) {
  if (!IsSong(musicIndex)) return;
  const int wall = LoadImageOrDie("data\\wall02.bmp");
  char path[96];
  std::snprintf(path, sizeof path, "data\\song\\%s", MusicTable[musicIndex].picture);
  const int sleeve = LoadImageOrDie(path);
  PlayMusic(musicIndex);
  MenuInput input;
  bool done = false;
  while (!done) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(320, 240, 1.0, 0.0, wall, 0);
    DrawImageRotated(320, 272, 1.0, 0.0, sleeve, 0);
    input.Read();
    done = input.TakeConfirm();
    EndFrame();
  }
  FreeImage(sleeve);
  FreeImage(wall);
}

void MusicModeScreen() {
  const int picture = LoadImageOrDie("data\\music.bmp");
  const SongList list = BuildSongList();
  int cursor = 0;
  MenuInput input;
  SetFontSize(16);
  bool leaving = false;
  while (!leaving) {
    input.Read();
    if (list.count > 0 && input.TakeDown()) {
      cursor = (cursor + 1) % list.count;
      PlayCursorSound();
    }
    if (list.count > 0 && input.TakeUp()) {
      cursor = (cursor + list.count - 1) % list.count;
      PlayCursorSound();
    }
    if (list.count > 0 && input.TakeConfirm()) {
      SongScreen(list.musicIndex[cursor]);
      input.WaitForRelease();
    }
    if (input.TakeCancel()) {
      PlayDecisionSound();
      leaving = true;
    }
    DrawSongList(picture, list, cursor);
    EndFrame();
  }
  FreeImage(picture);
}
