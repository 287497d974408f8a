#include "stage/stage_loop.h"

#include <cstdio>
#include <cstring>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/frame_service.h"
#include "platform/kit.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

// Raw pad bits the loop reads besides the frame input.
constexpr int kPadFastForward = kPadButton3;
constexpr int kPadScreenshot = kPadButton6;
constexpr int kPadPause = kPadButton7;
constexpr int kPadStopsReplay = kPadDown | kPadLeft | kPadRight | kPadUp | kPadButton1;
constexpr int kPadDebugSlow = kPadButton5;
constexpr int kPadDebugLife = kPadButton8;

constexpr int kPauseFrames = 60;
// "PAUSE" in the 16x16 font, centred on the play field.
constexpr int kPauseMarkFont = 1;
constexpr int kPauseMarkX = 320 - 5 * 12 / 2;
constexpr int kPauseMarkY = 232;
constexpr int kFramesPerHour = 216000;
constexpr int kFastForwardCycle = 16;

void EndRun() {
  StageLoopEnd = 1;
  GameEnded = 1;
  GameAborted = 1;
}

void DebugKeys(int pad) {
  if (DebugMode != 1) return;
  if (IsKeyDown(kKeyC)) StageResult = 2;
  if (pad & kPadDebugLife) Players(PlayerField::kHealth, ActivePlayer) += 1;
  if (pad & kPadDebugSlow) WaitVBlank(6);
}

void PauseToggle(int pad) {
  const bool pauseDown = (pad & kPadPause) != 0 || IsKeyDown(kKeyEnter);
  if (ReplayPlayback == 0 && PauseLatch == 0) {
    if (PauseCounter == 0 && pauseDown) {
      PauseCounter = kPauseFrames;
      PauseLatch = 1;
    } else if (PauseCounter == 1 && pauseDown) {
      PauseCounter = 0;
      PauseLatch = 1;
    }
  }
  if (!pauseDown && PauseLatch == 1) PauseLatch = 0;
}

void CountPlayTime() {
  if (ReplayPlayback != 0) return;
  // Compared before counting, so a damaged count cannot overflow; the hours
  // stop at the largest count.
  if (ConfigRecord[kPlayFrames] < kFramesPerHour) {
    ConfigRecord[kPlayFrames] += 1;
    return;
  }
  if (ConfigRecord[kPlayHours] < INT32_MAX) ConfigRecord[kPlayHours] += 1;
  ConfigRecord[kPlayFrames] = 0;
}

// The held frame dimmed, and the word over it: a pause by the button and
// one by leaving the window look the same.
void DrawPauseOverlay() {
  for (int y = 0; y < 480; y += 2) DrawLine(120, y, 520, y, MakeColor(4, 4, 4), 1);
  DrawFontText(kPauseMarkFont, kPauseMarkX, kPauseMarkY, "PAUSE");
}

// While the player is away (the window minimised or behind another), the
// stage holds: no frame of play runs and no input is read, so a replay
// recorded around the absence is the same as one without it. A window that
// can still be seen shows the held frame marked as paused; a minimised one
// draws nothing.
bool HeldWhileAway() {
  const int activity = GetWindowActivity();
  if (activity == kWindowActive) return false;
  if (activity == kWindowUnfocused) {
    DrawFrame();
    DrawPauseOverlay();
  }
  EndFrame();
  return true;
}

void TakeScreenshot(int pad) {
  if ((pad & kPadScreenshot) == 0) {
    ScreenshotLatch = 0;
    return;
  }
  if (ScreenshotLatch != 0) return;
  LocalDateTime now{};
  GetLocalDateTime(&now);
  std::snprintf(ScreenshotPath, sizeof ScreenshotPath, "save\\%04d%02d%02d%02d%02d%02d.bmp",
                now.year, now.month, now.day, now.hour, now.minute, now.second);
  const int mode = ConfigRecord[kScreenshotMode];
  if (mode == 1) SaveScreenRect(0, 0, 640, 480, ScreenshotPath);
  if (mode == 2) SaveScreenRect(120, 0, 520, 480, ScreenshotPath);
  ScreenshotLatch = 1;
}

}  // namespace

void StartGame() {
  ResetWorldForGame();
  SetupCharacter();
}

void UpdateStageFrame() {
  UpdatePlayer(Players);
  UpdateEnemies(Players);
  UpdateShots(Players);
  UpdateBullets(Players);
  UpdateEffects();
  UpdateItems(Players);
  ScrollAndShake();
}

void AdvanceRunningFrame() {
  RunFrameCounter += 1;
  UpdateStageFrame();
  if (StageResult == 2) StageLoopEnd = 1;
  if (FastForwardHeld == 1) FastForwardPhase = (FastForwardPhase + 1) % kFastForwardCycle;
  CountPlayTime();
}

void RunStageFrame() {
  if (HeldWhileAway()) return;
  const int pad = ReadPadState(kPadAndKeyboard);
  DebugKeys(pad);
  if (pad & kPadFastForward) {
    FastForwardHeld = 1;
  } else {
    FastForwardHeld = 0;
    FastForwardPhase = 0;
  }
  PauseToggle(pad);
  if (IsKeyDown(kKeyEsc)) {
    KitEnd();
    KitExit(0);
  }
  if (IsKeyDown(kKeySpace)) EndRun();
  if (ReplayPlayback == 1 && (pad & kPadStopsReplay) != 0) EndRun();
  FrameCounterAll += 1;
  if (PauseCounter == 0) {
    AdvanceRunningFrame();
  } else if (PauseCounter > 1) {
    PauseCounter -= 1;
  }
  if (FastForwardPhase != 0) return;
  if (StageLoopEnd == 1) return;
  DrawFrame();
  if (PauseCounter != 0) DrawPauseOverlay();
  TakeScreenshot(pad);
  EndFrame();
}

void RunStageLoop() {
  while (StageLoopEnd != 1) RunStageFrame();
}
