#include "app/scene_sequence.h"

#include <algorithm>

#include "core/config.h"
#include "core/game_constants.h"
#include "core/music.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "stage/world_state.h"

namespace {

// Modes index the stage sequence; a damaged replay file must not push them
// outside it.
int SafeMode(int mode) { return std::clamp(mode, 0, kModeCount - 1); }

void ChooseNewGame(const SceneSteps& steps) {
  ReplayPlayback = 0;
  ContinuesUsed = 0;
  CurrentGame.stagePos = 1;
  CurrentGame.stageSelect = 0;
  if (ShopState(kItemScoreAttack) == kShopBought) CurrentGame.stageSelect = SafeMode(steps.stageSelect());
  ModeIndex = CurrentGame.stageSelect;
  CurrentStage = StageSequence[ModeIndex][0];
  CurrentGame.character = steps.characterSelect();
  CurrentGame.invulnSetting = ConfigValue(kInvincibleSetting, 0, kMaxPlaySetting);
  CurrentGame.shotPowerSetting = ConfigValue(kShotPowerSetting, 0, kMaxPlaySetting);
}

void ChooseReplay() {
  CurrentGame.stageSelect = SafeMode(CurrentGame.stageSelect);
  ModeIndex = CurrentGame.stageSelect;
  CurrentStage = StageSequence[ModeIndex][0];
  ReplayPlayback = 1;
  ContinuesUsed = 1;
  CurrentGame.stagePos = 1;
}

// The title menu until a game can start.
void ChooseGame(const SceneSteps& steps) {
  for (;;) {
    const TitleChoice choice = steps.titleMenu();
    if (choice == TitleChoice::kStart) {
      ChooseNewGame(steps);
      return;
    }
    if (choice == TitleChoice::kReplay && steps.replayLoadMenu() != 0) {
      ChooseReplay();
      return;
    }
  }
}

int MillisecondsSince(int start) { return int((unsigned(GetMilliseconds()) - unsigned(start)) & 0x7FFFFFFFu); }

void RunStage(const SceneSteps& steps) {
  steps.prepareStage();
  const int start = GetMilliseconds();
  steps.runStageLoop();
  steps.freeStageAssets();
  PlayMilliseconds += MillisecondsSince(start);
}

// A lost story stage may be continued: the game restarts at that stage with
// score 0.
void OfferContinue(const SceneSteps& steps) {
  if (steps.continueScreen() == 1) {
    CreditsLeft -= 1;
    ContinuesUsed += 1;
    steps.startGame();
  } else {
    GameEnded = 1;
  }
}

void PlayGame(const SceneSteps& steps) {
  PlayMilliseconds = 1001;
  FrameCounterAll = 60;
  AverageFps = 1;
  CreditsLeft = 999;
  steps.startGame();
  steps.openingStory();
  while (GameEnded != 1) {
    RunStage(steps);
    if (StageResult == 2) {
      steps.stageResults();
    } else if (!ReplayPlayback && ModeIndex == kStoryMode) {
      OfferContinue(steps);
    }
  }
}

// Only a game that was really played counts, reaches the ranking and may be
// saved as a replay (when it needed no continue).
void FinishGame(const SceneSteps& steps) {
  if (ReplayPlayback || GameAborted != 0) return;
  if (ConfigRecord[kPlayCount] < INT32_MAX) ConfigRecord[kPlayCount] += 1;
  SaveConfig();
  steps.gameOverScreen();
  SaveConfig();
  steps.insertRankEntry(CurrentGame.stageSelect, CurrentGame.score, CurrentGame.character);
  steps.sortRankTable(CurrentGame.stageSelect);
  steps.saveRankFile();
  if (ContinuesUsed == 0) steps.replaySaveMenu();
}

}  // namespace

void RunScenePass(const SceneSteps& steps) {
  PlayMusic(kTitleSong);
  ChooseGame(steps);
  PlayGame(steps);
  FinishGame(steps);
}

void RunSceneSequence(const SceneSteps& steps) {
  for (;;) RunScenePass(steps);
}
