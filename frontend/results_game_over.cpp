// The game-over screen: the record of every stage reached, the totals and
// the frame rate, then the shop's new goods that the game has earned.
#include <algorithm>
#include <iterator>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/music.h"
#include "core/text.h"
#include "frontend/results.h"
#include "frontend/scenes.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "stage/world_state.h"

namespace {

constexpr int kGameOverFrames = 3600;
// The notice closes by itself after this many frames when no confirming press comes.
constexpr int kNoticeFrames = 600;
constexpr int kMaxStageBoxes = 6;
// A pad reading with none of the low 16 bits set counts as all buttons let go, which arms
// confirmation in ShowOfferNotice.
constexpr int kAllPadBits = 0xFFFF;

// The side panels' ink, so the boxes read as part of the game's frame.
uint32_t PanelColour() { return MakeColor(24, 20, 64); }

// One labelled line of a box: column indexes a stats row, and -1 shows the box's own stage number
// in place of a stat.
struct RecordRow {
  TextKey label;
  int column;  // -1: the stage number
};

// Labels of a stage box.
constexpr RecordRow kStageRows[8] = {
    {"game_over.stage", -1},
    {"game_over.enemies", kStatEnemies},
    {"game_over.shoot_in", kStatShootIn},
    {"game_over.notes", kStatNotes},
    {"game_over.clear_bonus", kStatBonus},
    {"game_over.total", kStatTotal},
    {"game_over.bullets_erased", kStatBulletsErased},
    {"game_over.deaths", kStatDeaths},
};

// The sums over the whole game.
constexpr RecordRow kTotalRows[7] = {
    {"game_over.enemies", kStatEnemies},
    {"game_over.shoot_in", kStatShootIn},
    {"game_over.notes", kStatNotes},
    {"game_over.clear_bonus", kStatBonus},
    {"game_over.total_score", kStatTotal},
    {"game_over.bullets_erased", kStatBulletsErased},
    {"game_over.deaths", kStatDeaths},
};

// The notice names each new item in its own words, in this order.
struct OfferNotice {
  int item;
  TextKey text;
};
// OfferShopItems walks this table, so only items listed here can be offered, and the offers and
// their notice lines follow this order.
constexpr OfferNotice kOfferNotices[] = {
    {25, "game_over.offer_stage_1_song"},
    {26, "game_over.offer_stage_2_song"},
    {27, "game_over.offer_stage_3_song"},
    {28, "game_over.offer_stage_4_song"},
    {29, "game_over.offer_stage_5_song"},
    {30, "game_over.offer_stage_6_song"},
    {5, "game_over.offer_score_attack"},
    {21, "game_over.offer_ending_song"},
    {0, "game_over.offer_enemy_gauge"},
    {1, "game_over.offer_score_table"},
    {34, "game_over.offer_garo"},
    {35, "game_over.offer_ivra"},
    {36, "game_over.offer_zuv"},
    {37, "game_over.offer_ponta"},
    {38, "game_over.offer_teslaphie"},
    {39, "game_over.offer_vey"},
};
// Each notice adds at most one entry, so offered[] of kMaxShopOffers can't be overrun.
static_assert(std::size(kOfferNotices) <= kMaxShopOffers);

constexpr int kGuestItem = 36;
constexpr int kGuestLives = 20;
constexpr int kGuestNeeds = 35;

// Frames over whole seconds of play, by integer division: 125500 ms gives 125 s, and 7500 frames
// then give 60. Under one second returns 0 instead of dividing by zero.
int AverageFrameRate() {
  const int seconds = PlayMilliseconds / 1000;
  return seconds > 0 ? FrameCounterAll / seconds : 0;
}

// Story mode shows one box per stage position reached, 0 to 6; any other mode shows a single box.
int StagesReached() {
  return ModeIndex != kStoryMode ? 1 : std::clamp<int>(CurrentGame.stagePos, 0, kMaxStageBoxes);
}

// Box i sits in column i / 3 and row i % 3, so box 4 is at left 224, top 188. Its figures come
// from StageStats[i + 1].
void DrawStageBox(int i) {
  const int left = 24 + 200 * (i / 3);
  const int top = 44 + 144 * (i % 3);
  DrawBox(left, top, left + 192, top + 136, PanelColour(), 1);
  const int32_t* row = StageStats[i + 1];
  for (int k = 0; k < 8; ++k) {
    const int y = top + 4 + 16 * k;
    DrawFontText(1, left + 8, y, Text(kStageRows[k].label));
    const int value = kStageRows[k].column < 0 ? i + 1 : row[kStageRows[k].column];
    DrawFontNumber(value, left + 104, y, 9, 0);
  }
}

void DrawTotals(const int32_t totals[8], int fps) {
  DrawBox(424, 44, 616, 180, PanelColour(), 1);
  DrawFontText(1, 432, 48, Text("game_over.totals_heading"));
  for (int k = 0; k < 7; ++k) {
    DrawFontText(1, 432, 64 + 16 * k, Text(kTotalRows[k].label));
    DrawFontNumber(totals[kTotalRows[k].column], 528, 64 + 16 * k, 9, 0);
  }
  DrawFontText(1, 432, 192, "     FPS");
  DrawFontNumber(fps, 528, 192, 9, 0);
}

// Stores the average frame rate in AverageFps and redraws the same frame until ResultsFrameEnds
// ends the loop. Totals are summed once, in 64 bits over stage rows 1 to 7 whatever number of
// boxes is drawn, then passed through ClampToInt32.
void ShowRecords() {
  PlayMusic(kGameOverSong);
  AverageFps = AverageFrameRate();
  const int background = LoadImageOrDie("data\\wall.bmp");
  const int reached = StagesReached();
  int32_t totals[8];
  for (int c = 0; c < 8; ++c) {
    int64_t sum = 0;
    for (int position = 1; position <= 7; ++position) sum += StageStats[position][c];
    totals[c] = ClampToInt32(sum);
  }
  int frames = 0;
  bool done = false;
  while (!done) {
    SetBlendMode(kBlendNone, 255);
    DrawImageRotated(320, 240, 1.0, 0.0, background, 0);
    DrawFontText(2, 48, 0, Text("game_over.title"));
    for (int i = 0; i < reached; ++i) DrawStageBox(i);
    DrawTotals(totals, AverageFps);
    SetBlendMode(kBlendNone, 255);
    done = ResultsFrameEnds(frames, kGameOverFrames);
    EndFrame();
  }
  FreeImage(background);
}

const char* NoticeText(int item) {
  for (const OfferNotice& notice : kOfferNotices) {
    if (notice.item == item) return Text(notice.text);
  }
  return "";
}

// Lists the new items until kNoticeFrames pass or the ButtonMap[1] button is pressed. A press
// counts only after every pad bit has been clear once, so a button still held from before can't
// dismiss it.
void ShowOfferNotice(const int offered[], int count) {
  SetFontSize(16);
  const uint32_t white = MakeColor(255, 255, 255);
  bool released = false;
  for (int frame = 0; frame < kNoticeFrames; ++frame) {
    DrawText(32, 32, Text("game_over.new_items"), white);
    for (int k = 0; k < count; ++k) DrawText(64, 96 + 16 * k, NoticeText(offered[k]), white);
    const int pad = ReadPadState(kPadAndKeyboard);
    if ((pad & kAllPadBits) == 0) released = true;
    const bool confirmed = released && (pad & ButtonMap[1]) != 0;
    EndFrame();
    if (confirmed) return;
  }
}

}  // namespace

// Marks what this game earned, then puts each earned item that is still kShopHidden on sale and
// appends it to offered. Items already on sale or bought are skipped, so each is announced once.
// Returns the count.
int OfferShopItems(int stagesReached, int cleared, int character, int lives,
                   int offered[kMaxShopOffers]) {
  bool earned[kShopItems] = {};
  // One song item per stage reached, capped at kStageCount: stage 1 gives kItemFirstSong + 9, item
  // 25.
  for (int s = 1; s <= std::min(stagesReached, kStageCount); ++s) earned[kItemFirstSong + 8 + s] = true;
  if (cleared == 1) {
    earned[kItemScoreAttack] = true;
    // What each heroine's story unlocks.
    switch (character) {
      case 0: earned[21] = earned[34] = true; break;
      case 1: earned[kItemEnemyGauge] = true; break;
      case 2: earned[35] = true; break;
      case 3: earned[kItemScoreTable] = true; break;
      default: break;
    }
    if (lives >= kGuestLives && ShopState(kGuestNeeds) == kShopBought) earned[kGuestItem] = true;
    // Characters 4 to 6 unlock items 37 to 39, so character 5 gives 38.
    if (character >= 4 && character <= 6) earned[37 + character - 4] = true;
  }
  int count = 0;
  for (const OfferNotice& notice : kOfferNotices) {
    if (!earned[notice.item] || ShopState(notice.item) != kShopHidden) continue;
    ShopState(notice.item) = kShopOnSale;
    offered[count++] = notice.item;
  }
  return count;
}

// The records screen runs first; the offer notice appears only when something new went on sale.
void GameOverScreen() {
  ShowRecords();
  int offered[kMaxShopOffers];
  const int count = OfferShopItems(StagesReached(), GameCleared, CurrentGame.character, LivesLeft(), offered);
  if (count > 0) ShowOfferNotice(offered, count);
}
