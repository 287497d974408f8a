/*
 * Fills ShopCatalogue, indexed by item number, with each item's text and price. BuildShopCatalogue
 * first sets all 64 slots to the blank text and price 0, then writes each kCatalogue entry over
 * its own slot. The prices of the two level items are not in the list. UpdateLevelPrices derives
 * them from the ShopState levels, and it has to run again whenever a level changes, since nothing
 * else refreshes them.
 */
#include "frontend/shop_catalogue.h"

#include <algorithm>

#include "core/config.h"
#include "core/text.h"

ShopItem ShopCatalogue[kShopItems];

namespace {

// item is the ShopCatalogue slot the entry fills.
struct CatalogueEntry {
  int item;
  TextKey name;
  TextKey description;
  int32_t price;
};

// Items 2 and 3 get their prices from their levels. The songs are sold by
// the names the music mode shows.
constexpr CatalogueEntry kCatalogue[] = {
    {0, "shop.enemy_gauge", "shop.enemy_gauge_help", 50},
    {1, "shop.score_table", "shop.score_table_help", 50},
    {2, "shop.invincible", "shop.invincible_help", 0},
    {3, "shop.shot_power", "shop.shot_power_help", 0},
    {4, "shop.screenshots", "shop.screenshots_help", 50},
    {5, "shop.score_attack", "shop.score_attack_help", 50},
    {6, "shop.secret_memo", "shop.secret_memo_help", 1000},
    {16, "songs.title", "shop.song_title_help", 10},
    {17, "songs.clear", "shop.song_clear_help", 10},
    {18, "songs.story", "shop.song_story_help", 10},
    {19, "songs.boss", "shop.song_boss_help", 10},
    {20, "songs.game_over", "shop.song_game_over_help", 10},
    {21, "shop.song_ending_name", "shop.song_ending_help", 100},
    {22, "songs.shop", "shop.song_shop_help", 10},
    {23, "songs.continue", "shop.song_continue_help", 10},
    {24, "songs.character_select", "shop.song_character_select_help", 10},
    {25, "songs.stage_1", "shop.song_stage_1_help", 10},
    {26, "songs.stage_2", "shop.song_stage_2_help", 20},
    {27, "songs.stage_3", "shop.song_stage_3_help", 30},
    {28, "songs.stage_4", "shop.song_stage_4_help", 40},
    {29, "songs.stage_5", "shop.song_stage_5_help", 50},
    {30, "songs.stage_6", "shop.song_stage_6_help", 60},
    {32, "shop.neri", "shop.neri_help", 10},
    {33, "shop.solnar", "shop.solnar_help", 20},
    {34, "shop.garbel", "shop.garbel_help", 30},
    {35, "shop.ivra", "shop.ivra_help", 40},
    {36, "shop.zuv", "shop.zuv_help", 300},
    {37, "shop.ponta", "shop.ponta_help", 10},
    {38, "shop.teslaphie", "shop.teslaphie_help", 20},
    {39, "shop.vey", "shop.vey_help", 30},
};

// Computes level * perLevel - offset in 64 bits and keeps it within 0 to 99999999. Invincibility
// at level 3 gives 15 - 20, so 0; at level 6 it gives 10. Shot power at level 4 gives 40 - 10 =
// 30.
int32_t LevelPrice(int level, int perLevel, int offset) {
  const int64_t price = int64_t(level) * perLevel - offset;
  // A damaged record must not make an item pay the buyer.
  return int32_t(std::clamp<int64_t>(price, 0, 99999999));
}

}  // namespace

void BuildShopCatalogue() {
  // Unlisted items: a full-width space, free, never offered.
  const char* blank = Text("shop.blank");
  // Every slot gets the blank text and price 0 first, so slots missing from kCatalogue end up with
  // exactly that.
  for (ShopItem& item : ShopCatalogue) item = ShopItem{blank, blank, 0};
  for (const CatalogueEntry& entry : kCatalogue) {
    ShopCatalogue[entry.item] = ShopItem{Text(entry.name), Text(entry.description), entry.price};
  }
  UpdateLevelPrices();
}

void UpdateLevelPrices() {
  // Level prices overwrite the 0 that the list gives items 2 and 3.
  ShopCatalogue[kItemInvincibleTime].price = LevelPrice(ShopState(kItemInvincibleTime), 5, 20);
  ShopCatalogue[kItemShotPower].price = LevelPrice(ShopState(kItemShotPower), 10, 10);
}
