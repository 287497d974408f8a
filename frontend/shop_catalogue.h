// The shop's items: names, descriptions and prices. An item's state (on sale,
// bought, or a level) lives in the configuration record as ShopState(item).
#pragma once

#include <cstdint>

struct ShopItem {
  const char* name;         // Shift-JIS
  const char* description;  // Shift-JIS, shown wrapped
  int32_t price;            // yen
};

constexpr int kShopItems = 64;
extern ShopItem ShopCatalogue[kShopItems];

// Item numbers other scenes ask about.
enum ShopItemNumber : int {
  kItemEnemyGauge = 0,
  kItemScoreTable = 1,
  kItemInvincibleTime = 2,
  kItemShotPower = 3,
  kItemScreenshots = 4,
  kItemScoreAttack = 5,
  kItemFirstSong = 16,     // items 16..30 sell the songs
  kItemFirstCharacter = 32,  // items 32..39 the characters 0..7
};

void BuildShopCatalogue();
// Items 2 and 3 are bought again and again: their prices follow their levels.
void UpdateLevelPrices();
