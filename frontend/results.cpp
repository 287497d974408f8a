// The results after a cleared stage: the clear bonus, the money the lives
// earn, the stage's record, then the story scene and the next stage (or the
// end of the game).
#include "frontend/results.h"

#include <algorithm>
#include <cstdio>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/music.h"
#include "frontend/scenes.h"
#include "platform/kit.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

namespace {

constexpr int kIgnoredFrames = 60;
constexpr int kResultsFrames = 720;
constexpr int kEndingCharacter = 0;
constexpr int kRecordFont = 4;
constexpr int kStageNumberFont = 2;

struct ResultsPictures {
  int sheet, screen, noShot, noSpecial;
};

ResultsPictures LoadResultsPictures() {
  ResultsPictures p;
  p.sheet = LoadImageOrDie("data\\kekka.bmp");
  p.screen = CutSubImage(0, 0, 640, 480, p.sheet);
  p.noShot = CutSubImage(0, 480, 144, 24, p.sheet);
  p.noSpecial = CutSubImage(144, 480, 144, 24, p.sheet);
  return p;
}

void FreeResultsPictures(const ResultsPictures& p) {
  for (int image : {p.noSpecial, p.noShot, p.screen, p.sheet}) FreeImage(image);
}

// The texts of the screen, formatted once.
struct ResultsTexts {
  char stage[16];
  char lives[64];
  char notes[64];
  char noShot[32];
  char noSpecial[32];
  char record[8][32];
  char livesLeft[16];
  char money[64];
};

// A line of the record in the 16-pixel font: glyph i centred at (x + 16 i, y).
void DrawRecordText(int x, int y, const char* text) {
  SetBlendMode(kBlendAlpha, 255);
  for (int i = 0; text[i] != '\0'; ++i) {
    const int glyph = FontGlyphTable[kRecordFont * 256 + static_cast<unsigned char>(text[i])];
    DrawImageRotated(x + 16 * i, y, 1.0, 0.0, glyph, 1);
  }
}

// The bonus goes in like any gain of play (recent gains, score, the stage's
// total and bonus columns, extends), then four empty gains push the ring on.
void AwardBonus(int64_t bonus) {
  GainPoints(ClampToInt32(bonus), kStatBonus);
  for (int i = 0; i < 4; ++i) AddScore(kScoreBonus, 0);
}

// The bonus lines show each part of the clear bonus scaled like the bonus.
ResultsTexts FormatTexts(int lives, int notes, int setting, int32_t moneyBefore, int gained) {
  ResultsTexts t;
  const int32_t* row = StageStats[std::clamp<int>(CurrentGame.stagePos, 0, 7)];
  std::snprintf(t.stage, sizeof t.stage, "%2d", int(CurrentGame.stagePos));
  std::snprintf(t.lives, sizeof t.lives, "%5d   %5lld  %8lld", lives, (long long)ScaledPoints(20000, setting),
                (long long)ScaledPoints(int64_t(lives) * 20000, setting));
  std::snprintf(t.notes, sizeof t.notes, "%5d   %5lld  %8lld", notes, (long long)ScaledPoints(100, setting),
                (long long)ScaledPoints(int64_t(notes) * 100, setting));
  std::snprintf(t.noShot, sizeof t.noShot, "% 8lld", (long long)ScaledPoints(3000000, setting));
  std::snprintf(t.noSpecial, sizeof t.noSpecial, "% 8lld", (long long)ScaledPoints(1000000, setting));
  const int columns[7] = {kStatBulletsErased, kStatDeaths, kStatEnemies, kStatShootIn,
                          kStatNotes,         kStatBonus,  kStatTotal};
  for (int k = 0; k < 7; ++k) std::snprintf(t.record[k], sizeof t.record[k], "%10d", int(row[columns[k]]));
  std::snprintf(t.record[7], sizeof t.record[7], "%10d", int(CurrentGame.score));
  std::snprintf(t.livesLeft, sizeof t.livesLeft, "%3d", gained);
  std::snprintf(t.money, sizeof t.money, "%6d  %3d  %6d", int(moneyBefore), gained,
                int(ShopState(kMoneyItem)));
  return t;
}

void DrawResults(const ResultsPictures& p, const ResultsTexts& t) {
  SetBlendMode(kBlendNone, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, p.screen, 0);
  if (UsedShot == 0) DrawImageRotated(272, 120, 1.0, 0.0, p.noShot, 1);
  if (UsedSpecial == 0) DrawImageRotated(272, 144, 1.0, 0.0, p.noSpecial, 1);
  DrawFontText(kStageNumberFont, 256, 8, t.stage);
  DrawRecordText(122, 72, t.lives);
  DrawRecordText(122, 96, t.notes);
  if (UsedShot == 0) DrawRecordText(360, 120, t.noShot);
  if (UsedSpecial == 0) DrawRecordText(360, 144, t.noSpecial);
  for (int k = 0; k < 8; ++k) DrawRecordText(376, 216 + 24 * k, t.record[k]);
  DrawRecordText(224, 428, t.livesLeft);
  DrawRecordText(232, 452, t.money);
  SetBlendMode(kBlendNone, 255);
}

void ShowResults() {
  PlayMusic(kClearSong);
  const ResultsPictures pictures = LoadResultsPictures();
  AwardBonus(ClearBonus(LivesLeft(), CurrentGame.noteStock, UsedShot, UsedSpecial,
                        CurrentGame.shotPowerSetting));
  const int lives = LivesLeft();
  const int32_t moneyBefore = ShopState(kMoneyItem);
  // A clear never costs money, whatever the life counter says.
  const int gained = ReplayPlayback ? 0 : std::max(lives, 0);
  ShopState(kMoneyItem) = ClampToInt32(int64_t(moneyBefore) + gained);
  const ResultsTexts texts = FormatTexts(lives, CurrentGame.noteStock, CurrentGame.shotPowerSetting, moneyBefore, gained);
  int frames = 0;
  bool done = false;
  while (!done) {
    DrawResults(pictures, texts);
    done = ResultsFrameEnds(frames, kResultsFrames);
    EndFrame();
  }
  SaveConfig();
  FreeResultsPictures(pictures);
}

// Scene `number` of the played character's story (0 the opening, then one
// after each stage); only a story game that is played, not watched, has them.
void PlayStory(int number) {
  const int character = CurrentGame.character;
  char path[64];
  if (ModeIndex != kStoryMode || ReplayPlayback ||
      !StoryScriptPath(character, number, path, sizeof path)) {
    return;
  }
  PlayMusic(kStorySong);
  StoryPlayer(path);
}

void AdvanceStage() {
  CurrentGame.stagePos += 1;
  const int mode = std::clamp<int>(ModeIndex, 0, kModeCount - 1);
  const int position = std::clamp<int>(CurrentGame.stagePos, 1, 8);
  const int next = StageSequence[mode][position - 1];
  // The table ends with 99; anything that is no stage ends the game as well.
  if (next >= 1 && next <= kStageCount) {
    CurrentStage = next;
    return;
  }
  if (ModeIndex == kStoryMode && !ReplayPlayback) {
    GameCleared = 1;
    if (CurrentGame.character == kEndingCharacter) EndingSequence();
  }
  StageLoopEnd = 1;
  GameEnded = 1;
}

}  // namespace

int64_t ClearBonus(int lives, int notes, int usedShot, int usedSpecial, int shotPowerSetting) {
  const int64_t base = int64_t(lives) * 20000 + int64_t(notes) * 100 + (usedShot == 0 ? 3000000 : 0) +
                       (usedSpecial == 0 ? 1000000 : 0);
  return ScaledPoints(base, shotPowerSetting);
}

int32_t& LivesLeft() {
  return Players(PlayerField::kHealth, std::clamp<int>(ActivePlayer, 0, ObjectPool::kSlots - 1));
}

bool ResultsFrameEnds(int& frames, int limit) {
  frames += 1;
  if (frames > kIgnoredFrames) {
    const int pad = ReadPadState(kPadAndKeyboard);
    FrameInput = pad;
    if ((pad & ButtonMap[1]) != 0) return true;
  }
  return frames >= limit;
}

void StageResults() {
  ShowResults();
  PlayStory(CurrentGame.stagePos);
  AdvanceStage();
}

void OpeningStory() {
  if (ContinuesUsed == 0) PlayStory(0);
}
