// The scene sequence: title, game choice, the stages of a game, and what
// follows a finished game. The scenes come in through a table so that tests
// can stand in for them.
#pragma once

#include "frontend/scenes.h"

struct SceneSteps {
  TitleChoice (*titleMenu)();
  int (*stageSelect)();
  int (*characterSelect)();
  int (*replayLoadMenu)();
  void (*startGame)();
  void (*openingStory)();
  void (*prepareStage)();
  void (*runStageLoop)();
  void (*freeStageAssets)();
  int (*continueScreen)();
  void (*stageResults)();
  void (*gameOverScreen)();
  void (*insertRankEntry)(int mode, int score, int character);
  void (*sortRankTable)(int mode);
  void (*saveRankFile)();
  void (*replaySaveMenu)();
};

// The game's own scenes.
const SceneSteps& GameSceneSteps();

// From the title song to the end of one game (and its ranking and replay).
void RunScenePass(const SceneSteps& steps);
// Scene passes without end; the process ends from inside a scene.
[[noreturn]] void RunSceneSequence(const SceneSteps& steps);
