// A game's stages, frame by frame.
#pragma once

void StartGame();
void RunStageLoop();
