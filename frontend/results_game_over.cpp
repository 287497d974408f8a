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
#include "frontend/results.h"
#include "frontend/scenes.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "stage/world_state.h"

namespace {

constexpr int kGameOverSong = 4;
constexpr int kGameOverFrames = 3600;
constexpr int kNoticeFrames = 600;
constexpr int kMaxStageBoxes = 6;
constexpr int kAllPadBits = 0xFFFF;

// The side panels' ink, so the boxes read as part of the game's frame.
uint32_t PanelColour() { return MakeColor(24, 20, 64); }

// ｹﾞｰﾑｵｰﾊﾞｰ
constexpr const char* kGameOver = "\xB9\xDE\xB0\xD1\xB5\xB0\xCA\xDE\xB0";

struct RecordRow {
  const char* label;
  int column;  // -1: the stage number
};

// Labels of a stage box: STAGE, ﾃｷﾊｶｲ, ｳﾁｺﾐ, ｵﾝﾌﾟ, ｸﾘｱﾎﾞｰﾅｽ, ｺﾞｳｹｲ, ﾀﾏｹｼ, ｼﾎﾞｳｶｲｽｳ
constexpr RecordRow kStageRows[8] = {
    {"   STAGE", -1},
    {"   \xC3\xB7\xCA\xB6\xB2", kStatEnemies},
    {"    \xB3\xC1\xBA\xD0", kStatShootIn},
    {"    \xB5\xDD\xCC\xDF", kStatNotes},
    {"\xB8\xD8\xB1\xCE\xDE\xB0\xC5\xBD", kStatBonus},
    {"   \xBA\xDE\xB3\xB9\xB2", kStatTotal},
    {"    \xC0\xCF\xB9\xBC", kStatBulletsErased},
    {"\xBC\xCE\xDE\xB3\xB6\xB2\xBD\xB3", kStatDeaths},
};

// ﾙｲｹｲｽｺｱ: the sums over the whole game.
constexpr const char* kTotalsHeading = " \xD9\xB2\xB9\xB2\xBD\xBA\xB1";
// ﾃｷﾊｶｲ, ｳﾁｺﾐ, ｵﾝﾌﾟ, ｸﾘｱﾎﾞｰﾅｽ, ｺﾞｳｹｲｽｺｱ, ﾀﾏｹｼ, ｼﾎﾞｳｶｲｽｳ
constexpr RecordRow kTotalRows[7] = {
    {"   \xC3\xB7\xCA\xB6\xB2", kStatEnemies},
    {"    \xB3\xC1\xBA\xD0", kStatShootIn},
    {"    \xB5\xDD\xCC\xDF", kStatNotes},
    {"\xB8\xD8\xB1\xCE\xDE\xB0\xC5\xBD", kStatBonus},
    {"\xBA\xDE\xB3\xB9\xB2\xBD\xBA\xB1", kStatTotal},
    {"    \xC0\xCF\xB9\xBC", kStatBulletsErased},
    {"\xBC\xCE\xDE\xB3\xB6\xB2\xBD\xB3", kStatDeaths},
};

// The notice names each new item in its own words, in this order.
struct OfferNotice {
  int item;
  const char* text;
};
constexpr OfferNotice kOfferNotices[] = {
    {25, "\x82\x50\x96\xCA\x82\xCC\x8B\xC8"},  // １面の曲
    {26, "\x82\x51\x96\xCA\x82\xCC\x8B\xC8"},  // ２面の曲
    {27, "\x82\x52\x96\xCA\x82\xCC\x8B\xC8"},  // ３面の曲
    {28, "\x82\x53\x96\xCA\x82\xCC\x8B\xC8"},  // ４面の曲
    {29, "\x82\x54\x96\xCA\x82\xCC\x8B\xC8"},  // ５面の曲
    {30, "\x82\x55\x96\xCA\x82\xCC\x8B\xC8"},  // ６面の曲
    // スコアアタックモード
    {5, "\x83\x58\x83\x52\x83\x41\x83\x41\x83\x5E\x83\x62\x83\x4E\x83\x82\x81\x5B\x83\x68"},
    {21, "\x83\x47\x83\x93\x83\x66\x83\x42\x83\x93\x83\x4F\x8B\xC8"},  // エンディング曲
    {0, "\x93\x47\x82\xCC\x91\xCC\x97\xCD\x95\x5C\x8E\xA6\x8B\x40\x94\x5C"},  // 敵の体力表示機能
    {1, "\x93\xBE\x93\x5F\x95\x5C"},                                          // 得点表
    {34, "\x83\x4B\x83\x8D\x81\x95\x83\x78\x83\x89"},                          // ガロ＆ベラ
    {35, "\x96\xB6\x96\xEC\x83\x43\x83\x94\x83\x89"},                          // 霧野イヴラ
    {36, "KORSHADE2 \x83\x55\x83\x8B\x83\x53\x81\x5B\x83\x80"},                // ザルゴーム
    {37, "KORSHADE2 \x8C\x49\x8E\x52\x83\x7C\x83\x93\x91\xBE"},                // 栗山ポン太
    {38, "KORSHADE2 \x83\x65\x83\x58\x83\x89\x83\x74\x83\x42\x81\x5B"},        // テスラフィー
    {39, "KORSHADE2 \x83\x94\x83\x46\x83\x43\x81\x45\x83\x8D\x83\x93\x83\x68"},  // ヴェイ・ロンド
};
static_assert(std::size(kOfferNotices) <= kMaxShopOffers);

// ショップに新商品入荷！
constexpr const char* kNoticeHeading =
    "\x83\x56\x83\x87\x83\x62\x83\x76\x82\xC9\x90\x56\x8F\xA4\x95\x69\x93\xFC\x89\xD7\x81\x49";

constexpr int kGuestItem = 36;
constexpr int kGuestLives = 20;
constexpr int kGuestNeeds = 35;

int AverageFrameRate() {
  const int seconds = PlayMilliseconds / 1000;
  return seconds > 0 ? FrameCounterAll / seconds : 0;
}

int StagesReached() { return ModeIndex != 0 ? 1 : std::clamp<int>(CurrentGame.stagePos, 0, kMaxStageBoxes); }

void DrawStageBox(int i) {
  const int left = 24 + 200 * (i / 3);
  const int top = 44 + 144 * (i % 3);
  DrawBox(left, top, left + 192, top + 136, PanelColour(), 1);
  const int32_t* row = StageStats[i + 1];
  for (int k = 0; k < 8; ++k) {
    const int y = top + 4 + 16 * k;
    DrawFontText(1, left + 8, y, kStageRows[k].label);
    const int value = kStageRows[k].column < 0 ? i + 1 : row[kStageRows[k].column];
    DrawFontNumber(value, left + 104, y, 9, 0);
  }
}

void DrawTotals(const int32_t totals[8], int fps) {
  DrawBox(424, 44, 616, 180, PanelColour(), 1);
  DrawFontText(1, 432, 48, kTotalsHeading);
  for (int k = 0; k < 7; ++k) {
    DrawFontText(1, 432, 64 + 16 * k, kTotalRows[k].label);
    DrawFontNumber(totals[kTotalRows[k].column], 528, 64 + 16 * k, 9, 0);
  }
  DrawFontText(1, 432, 192, "     FPS");
  DrawFontNumber(fps, 528, 192, 9, 0);
}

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
    DrawFontText(2, 48, 0, kGameOver);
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
    if (notice.item == item) return notice.text;
  }
  return "";
}

void ShowOfferNotice(const int offered[], int count) {
  SetFontSize(16);
  const uint32_t white = MakeColor(255, 255, 255);
  bool released = false;
  for (int frame = 0; frame < kNoticeFrames; ++frame) {
    DrawText(32, 32, kNoticeHeading, white);
    for (int k = 0; k < count; ++k) DrawText(64, 96 + 16 * k, NoticeText(offered[k]), white);
    const int pad = ReadPadState(kPadAndKeyboard);
    if ((pad & kAllPadBits) == 0) released = true;
    const bool confirmed = released && (pad & ButtonMap[1]) != 0;
    EndFrame();
    if (confirmed) return;
  }
}

}  // namespace

int OfferShopItems(int stagesReached, int cleared, int character, int lives,
                   int offered[kMaxShopOffers]) {
  bool earned[kShopItems] = {};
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

void GameOverScreen() {
  ShowRecords();
  int offered[kMaxShopOffers];
  const int count = OfferShopItems(StagesReached(), GameCleared, CurrentGame.character, LivesLeft(), offered);
  if (count > 0) ShowOfferNotice(offered, count);
}
