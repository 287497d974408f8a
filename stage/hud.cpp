#include "stage/hud.h"

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "platform/kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"
#include "stage/player.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

constexpr double kAngleToRadians = 0.006135;
constexpr int kBarrierRow = 32;
constexpr int kNoteIconRow = 1;
constexpr int kHiddenShipCount = 32;

// Half-width katakana labels, stored as their single-byte codes.
constexpr char kScreenshotText[] = "\xbd\xb8\xd8\xb0\xdd\xbc\xae\xaf\xc4!";
// The replay's fast forward is held on button 3: the C key or the pad's X
// button. "Cｷｰ/Xﾎﾞﾀﾝ" over "  ﾃﾞﾊﾔｵｸﾘ": with the C key / X button, fast forward.
constexpr char kReplayText1[] = "C\xb7\xb0/X\xce\xde\xc0\xdd";
constexpr char kReplayText2[] = "  \xc3\xde\xca\xd4\xb5\xb8\xd8";

struct ScoreTableRow {
  int y;
  const char* label;
  int column;
};
constexpr ScoreTableRow kScoreTable[] = {
    {112, "\xc3\xb7", kStatEnemies},
    {128, "\xb3\xc1\xba\xd0", kStatShootIn},
    {144, "\xb5\xdd\xcc\xdf", kStatNotes},
    {160, "\xc0\xcf\xb9\xbc", kStatBulletsErased},
    {176, "\xd0\xbd", kStatDeaths},
};

void SetPoolBlend(int blend, int alpha) {
  SetBlendMode(kBlendNone, 255);
  switch (blend) {
    case 1: SetBlendMode(kBlendAdd, alpha); break;
    case 2: SetBlendMode(kBlendSub, 255); break;
    case 3: SetBlendMode(kBlendMul, 255); break;
    default: SetBlendMode(kBlendAlpha, alpha); break;
  }
}

int Wrap8(int v) { return ((v % 8) + 8) % 8; }

void DrawBarrier(int shipX, int shipY) {
  const int timer = CurrentGame.invulnTimer;
  SetBlendMode(kBlendAdd, timer * 32 < 255 ? timer * 32 : 255);
  const int t = timer < 300 ? timer : 300;
  const int frame = Wrap8(RunFrameCounter / 2);
  DrawImageRotated(shipX, shipY, (t * 218 + 32768) / 65536.0, 0.0,
                   SpriteAt(EffectSpriteTable, kBarrierRow, frame), 1, 0);
  SetBlendMode(kBlendNone, 255);
}

void DrawLives(int f) {
  const int n = PlayerPool.f[PlayerField::kHealth][ActivePlayer];
  const int tens = n / 10;
  for (int i = 0; i < tens; ++i) {
    DrawImageRotated(548 + 8 * i, 64, 2.0, 0.0, GaugeImages.cells[Wrap8(f + i)], 1);
  }
  for (int j = 0; j < n % 10; ++j) {
    DrawImageRotated(548 + 8 * tens + 8 * j, 64, 1.0, 0.0, GaugeImages.cells[Wrap8(f + j + 1)], 1);
  }
}

void DrawRightPanel() {
  SetBlendMode(kBlendAlpha, 255);
  const int f = RunFrameCounter / 4;
  DrawLives(f);
  DrawImageRotated(556, 112, 1.0, 0.0, SpriteAt(ItemSpriteTable, kNoteIconRow, Wrap8(f)), 1);
  DrawFontNumber(CurrentGame.noteStock, 564, 112, 5, 0);
  for (int i = 0; i <= CurrentGame.power; ++i) {
    DrawImageRotated(550 + 8 * i, 173, 1.0, 0.0, GaugeImages.marks[Wrap8(f + i)], 1);
  }
  DrawFontNumber(CurrentGame.invulnSetting + 2, 548, 208, 4, 0);
  DrawFontNumber(CurrentGame.shotPowerSetting + 1, 572, 256, 4, 0);
  int total = 0;
  int free = 0;
  GetVideoMemory(&total, &free);
  DrawFontNumber((total - free) / 1000, 568, 425, 6, 3);
  DrawFontNumber(total / 1000, 568, 433, 6, 3);
  DrawFontNumber(FrameClock.fps, 592, 449, 3, 3);
}

void DrawScoreTable() {
  int row = CurrentGame.stagePos;
  if (row < 0 || row > 7) return;
  for (const ScoreTableRow& line : kScoreTable) {
    DrawFontText(0, 8, line.y, line.label);
    DrawFontNumber(StageStats[row][line.column], 8, line.y, 11, 0);
  }
}

}  // namespace

void DrawPool(ObjectPool& pool) {
  for (int slot = 0; slot < pool.count; ++slot) {
    if (pool.f[kState][slot] == 0) continue;
    SetPoolBlend(pool.f[DrawField::kBlend][slot], pool.f[kAlpha][slot]);
    if (pool.f[DrawField::kHitFlash][slot] > 61) SetDrawBrightness(255, 0, 0);
    DrawImageRotated(ScreenX(pool.f[kX][slot]), ScreenY(pool.f[kY][slot]),
                     pool.f[kScale][slot] / 65536.0, pool.f[kDrawAngle][slot] * kAngleToRadians,
                     pool.f[kImage][slot], 1, pool.f[DrawField::kSide][slot] == 1 ? 1 : 0);
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
  }
}

void DrawFrame() {
  ComputeViewOffset();
  DrawFarTiles();
  DrawBackground();
  DrawEnemies(0);
  DrawCoverTiles();
  DrawEnemies(1);
  DrawEffects();
  DrawPool(ItemPool);
  DrawPool(ShotPool);
  if (CurrentGame.gameOverCount < kHiddenShipCount) DrawPool(PlayerPool);
  const int shipX = PlayerPool.f[kX][ActivePlayer];
  const int shipY = PlayerPool.f[kY][ActivePlayer];
  if (CurrentGame.specialTimer > 0) {
    DrawFontNumber(CurrentGame.noteStock, ScreenX(shipX) - 320 + 288, ScreenY(shipY) + 32, 5, 1);
  }
  if (CurrentGame.invulnTimer > 0 && CurrentGame.gameOverCount == 0) {
    DrawBarrier(ScreenX(shipX), ScreenY(shipY));
  }
  DrawBanners();
  DrawPool(BulletPool);
  SetBlendMode(kBlendAlpha, 255);
  DrawImageRotated(60, 240, 1.0, 0.0, PanelFrameImages[0], 1);
  DrawImageRotated(580, 240, 1.0, 0.0, PanelFrameImages[1], 1);
  DrawRightPanel();
  if (ScreenshotLatch == 1) DrawFontText(0, 128, 0, kScreenshotText);
  DrawFontNumber(CurrentGame.score, 16, 40, 10, 0);
  if (ConfigRecord[kScoreTableOn] == 1) DrawScoreTable();
  if (ReplayPlayback == 1) {
    DrawFontText(0, 32, 432, kReplayText1);
    DrawFontText(0, 32, 448, kReplayText2);
  }
}
