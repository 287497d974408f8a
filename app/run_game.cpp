#include "app/scene_sequence.h"
#include "app/startup.h"

int RunGame() {
  SetStartLanguage();
  if (StartKit(AskFullScreen()) == -1) return -1;
  StartupSplash();
  LoadSharedAssets();
  TellWhereFilesAreKept();
  RunSceneSequence(GameSceneSteps());
}
