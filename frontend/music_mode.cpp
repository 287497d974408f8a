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
  Song song;
  // The shop item passed to ShopState; the song is listed only when that item's state is
  // kShopBought.
  int item;
};
constexpr SongOffer kSongOffers[] = {
    {kTitleSong, 16},           {kClearSong, 17},           {kStorySong, 18},
    {kBossSong, 19},            {kGameOverSong, 20},        {kEndingSong, 21},
    {kShopSong, 22},            {kContinueSong, 23},        {kCharacterSelectSong, 24},
    {kStage1Song, 25},          {kStage2Song, 26},          {kStage3Song, 27},
    {kStage4Song, 28},          {kStage5Song, 29},          {kStage6Song, 30},
};
// Sizes SongList so that it can hold every offer even when all of them are bought.
constexpr int kMaxSongs = int(std::size(kSongOffers));

struct SongList {
  int count = 0;
  // Only the first count entries hold songs.
  int musicIndex[kMaxSongs];
};

SongList BuildSongList() {
  SongList list;
  for (const SongOffer& offer : kSongOffers) {
    // Keeps the order of kSongOffers: if only items 17 and 25 are bought, count is 2 and the list
    // holds kClearSong, then kStage1Song.
    if (ShopState(offer.item) == kShopBought) list.musicIndex[list.count++] = offer.song;
  }
  return list;
}

void DrawSongList(int picture, const SongList& list, int cursor) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, picture, 0);
  DrawFontText(2, 32, 16, Text("music_mode.title"));
  SetBlendMode(kBlendNone, 255);
  for (int i = 0; i < list.count; ++i) {
    // Rows are 16 pixels apart starting at y 96, so row 2 is drawn at y 128.
    DrawText(64, 96 + 16 * i, MusicTable[list.musicIndex[i]].title, MakeColor(255, 255, 255));
  }
  // The cursor mark sits 16 pixels left of the title on the cursor's row; an empty list shows no
  // mark.
  if (list.count > 0) DrawText(48, 96 + 16 * cursor, Text("menu.cursor_mark"), MakeColor(0xEE, 0xFF, 0xFF));
}

bool IsSong(int musicIndex) {
  // A song needs a picture name because SongScreen loads it; an index out of range or an empty
  // name makes SongScreen return without loading anything.
  return musicIndex >= 0 && musicIndex < kMusicEntries && MusicTable[musicIndex].picture[0] != '\0';
}

}  // namespace

void SongScreen(int musicIndex) {
  if (!IsSong(musicIndex)) return;
  const int wall = LoadImageOrDie("data\\wall02.bmp");
  char path[96];
  // snprintf cuts the path to fit the 96-byte buffer.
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
    // Only confirm ends the song screen; cancel is not checked here.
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
    // Every cursor move and confirm requires a non-empty list, so the modulo never divides by
    // zero; with no songs bought, only cancel does anything.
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
      // Waits for the button that closed the song screen to be let go before the list reads input
      // again.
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
