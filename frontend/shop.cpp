// The shop: everything on sale or bought, with prices against the money
// held; buying unlocks options, songs and characters.
#include <algorithm>
#include <cstdint>
#include <cstdio>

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
#include "stage/world_state.h"
#include "ui/menu.h"

namespace {

constexpr int kRows = 8;
constexpr int kDebugMoneyBit = 0x800;
constexpr int kDebugMoneyStep = 10;
// A dull tick, unlike the decision sound.
constexpr SoundEffect kRefusedSound = kSoundHit;
constexpr int kShortFrames = 90;  // how long "not enough money" stays
constexpr int kShortX = 32;
constexpr int kShortY = 64;

bool IsLevelItem(int item) { return item == kItemInvincibleTime || item == kItemShotPower; }

int32_t& Money() { return ShopState(kMoneyItem); }

struct ShopList {
  int count = 0;
  int items[kShopItems];
};

ShopList BuildShopList() {
  ShopList list;
  for (int item = 0; item < kShopItems; ++item) {
    if (item != kMoneyItem && ShopState(item) >= 1) list.items[list.count++] = item;
  }
  return list;
}

uint32_t RowColour(int item) {
  if (ShopCatalogue[item].price > Money()) return MakeColor(0x88, 0x88, 0x88);
  if (ShopState(item) == kShopBought && !IsLevelItem(item)) return MakeColor(0xFF, 0xFF, 0x88);
  return MakeColor(0xFF, 0xFF, 0xFF);
}

// The window of eight rows keeps the cursor on its fifth row where it can.
int TopOf(int cursor, int count) { return std::max(4, std::min(cursor, count - 4)); }

void DrawShop(int picture, const ShopList& list, int cursor, int shortFrames) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, picture, 0);
  const int top = TopOf(cursor, list.count);
  for (int row = 0; row < kRows; ++row) {
    const int entry = top - 4 + row;
    if (entry < 0 || entry >= list.count) continue;
    const int item = list.items[entry];
    const uint32_t colour = RowColour(item);
    char price[16];
    std::snprintf(price, sizeof price, "%4d", int(ShopCatalogue[item].price));
    DrawText(60, 128 + 24 * row, ShopCatalogue[item].name, colour);
    DrawText(380, 128 + 24 * row, price, colour);
  }
  if (list.count > 0) {
    DrawText(36, 224 + 24 * (cursor - top), Text("menu.cursor_mark"), MakeColor(0xEE, 0xFF, 0xFF));
    DrawWrappedText(36, 360, 22, 24, ShopCatalogue[list.items[cursor]].description);
  }
  char money[48];
  std::snprintf(money, sizeof money, Text("shop.money"), int(Money()));
  DrawText(32, 32, money, MakeColor(255, 255, 255));
  if (shortFrames > 0) {
    DrawText(kShortX, kShortY, Text("shop.too_little_money"), MakeColor(0xFF, 0x88, 0x66));
  }
}

// A purchase the money covers of something not yet owned (a level item that
// can still grow). Too little money is said with a sound and a word (true);
// anything else is refused without a sound.
bool TryToBuy(int item) {
  ShopItem& entry = ShopCatalogue[item];
  if (ShopState(item) == kShopBought) return false;
  if (entry.price > Money()) {
    PlaySoundEffect(kRefusedSound);
    return true;
  }
  if (IsLevelItem(item) && ShopState(item) == INT32_MAX) return false;
  Money() -= entry.price;
  PlayDecisionSound();
  if (IsLevelItem(item)) {
    ShopState(item) += 1;
    UpdateLevelPrices();
  } else {
    ShopState(item) = kShopBought;
  }
  return false;
}

}  // namespace

void ShopScreen() {
  const int picture = LoadImageOrDie("data\\shop.bmp");
  UpdateLevelPrices();
  const ShopList list = BuildShopList();
  int cursor = 0;
  MenuInput input;
  SetFontSize(24);
  PlayMusic(kShopSong);
  PlaySoundEffect(kSoundWelcome);
  bool leaving = false;
  int shortFrames = 0;
  while (!leaving) {
    if (DebugMode == 1 && (ReadPadState(kPadAndKeyboard) & kDebugMoneyBit) != 0) Money() = std::min(Money(), INT32_MAX - kDebugMoneyStep) + kDebugMoneyStep;
    input.Read();
    if (input.TakeDown() && cursor < list.count - 1) {
      cursor += 1;
      PlayCursorSound();
    }
    if (input.TakeUp() && cursor > 0) {
      cursor -= 1;
      PlayCursorSound();
    }
    shortFrames = std::max(shortFrames - 1, 0);
    if (input.TakeConfirm() && list.count > 0 && TryToBuy(list.items[cursor])) shortFrames = kShortFrames;
    if (input.TakeCancel()) {
      PlayDecisionSound();
      leaving = true;
    }
    DrawShop(picture, list, cursor, shortFrames);
    EndFrame();
  }
  PlaySoundEffect(kSoundThankYou);
  FreeImage(picture);
  SaveConfig();
}
