/*
 * Draws one stage frame. DrawFrame paints the map layers, enemies, effects and the item, shot,
 * ship and bullet pools through DrawPool, then the barrier, banners, side panels and text, in an
 * order that decides which layer covers which. DrawPool reads every pool through the shared
 * DrawField layout. Panel icons animate from RunFrameCounter.
 */
#include "stage/hud.h"

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/text.h"
#include "platform/kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

// 1024 angle steps times 0.006135 is about 6.28, so a full 0..1023 turn maps to radians.
constexpr double kAngleToRadians = 0.006135;
constexpr int kBarrierRow = 32;
constexpr int kNoteIconRow = 1;
constexpr int kHiddenShipCount = 32;

struct ScoreTableRow {
  int y;
  TextKey label;
  int column;
};
constexpr ScoreTableRow kScoreTable[] = {
    {112, "hud.enemies", kStatEnemies},
    {128, "hud.shoot_in", kStatShootIn},
    {144, "hud.notes", kStatNotes},
    {160, "hud.bullets_erased", kStatBulletsErased},
    {176, "hud.deaths", kStatDeaths},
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

// Stays in 0..7 for negative input too: -3 gives 5.
int Wrap8(int v) { return ((v % 8) + 8) % 8; }

void DrawBarrier(int shipX, int shipY) {
  const int timer = CurrentGame.invulnTimer;
  // Alpha rises with the timer: 4 frames left gives 128, and 8 or more gives 255.
  SetBlendMode(kBlendAdd, timer * 32 < 255 ? timer * 32 : 255);
  const int t = timer < 300 ? timer : 300;
  const int frame = Wrap8(RunFrameCounter / 2);
  // The scale shrinks as invulnerability runs out: t 300 gives (65400+32768)/65536, about 1.5, and
  // t 0 gives 0.5.
  DrawImageRotated(shipX, shipY, (t * 218 + 32768) / 65536.0, 0.0,
                   SpriteAt(EffectSpriteTable, kBarrierRow, frame), 1, 0);
  SetBlendMode(kBlendNone, 255);
}

// Tens are drawn as double-size icons, then units: 23 lives draws two large icons at x 548 and 556
// and three small ones from 564, each cell offset by its index.
void DrawLives(int f) {
  const int n = Players(PlayerField::kHealth, ActivePlayer);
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
  // The bound is inclusive: power 0 shows one mark, and power 7 shows eight.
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
  // Only rows 0..7 are drawn, the same bound PlayerHit checks before counting a death.
  if (row < 0 || row > 7) return;
  for (const ScoreTableRow& line : kScoreTable) {
    DrawFontText(0, 8, line.y, Text(line.label));
    DrawFontNumber(StageStats[row][line.column], 8, line.y, 11, 0);
  }
}

}  // namespace

// Skips slots with state 0. Scale is 16.16 fixed point (65536 draws at 1.0), and a hit flash above
// 61 tints the slot red. Blend and brightness are reset after each slot so neither carries into
// the next one.
void DrawPool(ObjectPool& drawn) {
  const PoolView<DrawField> pool(drawn);
  for (int slot = 0; slot < drawn.count; ++slot) {
    if (pool(kState, slot) == 0) continue;
    SetPoolBlend(pool(DrawField::kBlend, slot), pool(kAlpha, slot));
    if (pool(DrawField::kHitFlash, slot) > 61) SetDrawBrightness(255, 0, 0);
    DrawImageRotated(ScreenX(pool(kX, slot)), ScreenY(pool(kY, slot)), pool(kScale, slot) / 65536.0,
                     pool(kDrawAngle, slot) * kAngleToRadians, pool(kImage, slot), 1,
                     pool(DrawField::kSide, slot) == 1 ? 1 : 0);
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
  }
}

void DrawFrame() {
  ComputeViewOffset();
  DrawFarTiles();
  DrawBackground();
  // What DrawEnemies(0) draws lies under the cover tiles, and what DrawEnemies(1) draws lies over
  // them.
  DrawEnemies(0);
  DrawCoverTiles();
  DrawEnemies(1);
  DrawEffects();
  DrawPool(ItemPool);
  DrawPool(ShotPool);
  // The ship stays drawn until gameOverCount reaches 32; PlayerHit starts that count at 1.
  if (CurrentGame.gameOverCount < kHiddenShipCount) DrawPool(PlayerPool);
  const int shipX = Players(kX, ActivePlayer);
  const int shipY = Players(kY, ActivePlayer);
  // The net offset is -32: the note stock shows 32 pixels left of the ship's screen point and 32
  // below it.
  if (CurrentGame.specialTimer > 0) {
    DrawFontNumber(CurrentGame.noteStock, ScreenX(shipX) - 320 + 288, ScreenY(shipY) + 32, 5, 1);
  }
  if (CurrentGame.invulnTimer > 0 && CurrentGame.gameOverCount == 0) {
    DrawBarrier(ScreenX(shipX), ScreenY(shipY));
  }
  DrawBanners();
  // Bullets come after the ship, barrier and banners, so they draw over them; the panel frames
  // then draw over the bullets.
  DrawPool(BulletPool);
  SetBlendMode(kBlendAlpha, 255);
  DrawImageRotated(60, 240, 1.0, 0.0, PanelFrameImages[0], 1);
  DrawImageRotated(580, 240, 1.0, 0.0, PanelFrameImages[1], 1);
  DrawRightPanel();
  if (ScreenshotLatch == 1) DrawFontText(0, 128, 0, Text("hud.screenshot"));
  DrawFontNumber(CurrentGame.score, 16, 40, 10, 0);
  if (ConfigRecord[kScoreTableOn] == 1) DrawScoreTable();
  if (ReplayPlayback == 1) {
    DrawFontText(0, 32, 432, Text("hud.replay_hint_1"));
    DrawFontText(0, 32, 448, Text("hud.replay_hint_2"));
  }
}
