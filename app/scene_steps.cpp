#include "app/scene_sequence.h"
#include "frontend/scenes.h"
#include "records/ranking_screens.h"
#include "records/records.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"

namespace {

// The front end and the records screens do not know each other: the title
// reaches the ranking menu through the scene sequence.
TitleChoice TitleWithRanking() { return TitleMenu(RankingMenu); }

}  // namespace

const SceneSteps& GameSceneSteps() {
  static const SceneSteps steps = {
      TitleWithRanking, StageSelect,     CharacterSelect, ReplayLoadMenu, StartGame,
      OpeningStory,     PrepareStage,    RunStageLoop,    FreeStageAssets, ContinueScreen,
      StageResults,     GameOverScreen,  InsertRankEntry, SortRankTable,   SaveRankFile,
      ReplaySaveMenu,
  };
  return steps;
}
