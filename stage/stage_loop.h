// A game's stages, frame by frame.
#pragma once

void StartGame();
void RunStageLoop();

// One iteration of the stage loop: the global keys, the updates of a running
// frame, and the drawing and frame end unless fast forward skips them.
void RunStageFrame();
// The updates of one unpaused frame, in their fixed order.
void UpdateStageFrame();
// A running (unpaused) frame: the frame count, the updates, the clear check,
// the fast-forward phase and the play-time count.
void AdvanceRunningFrame();
