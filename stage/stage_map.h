// Stage loading, the tile map and scrolling.
#pragma once

void PrepareStage();
void FreeStageAssets();
