#include "app/scene_sequence.h"
#include "frontend/scenes.h"
#include "records/records.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"

const SceneSteps& GameSceneSteps() {
  static const SceneSteps steps = {
      TitleMenu,      StageSelect,     CharacterSelect, ReplayLoadMenu, StartGame,
      PrepareStage,   RunStageLoop,    FreeStageAssets, ContinueScreen, StageResults,
      GameOverScreen, InsertRankEntry, SortRankTable,   SaveRankFile,   ReplaySaveMenu,
  };
  return steps;
}
