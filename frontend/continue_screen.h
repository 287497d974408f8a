// The continue screen (ContinueScreen is declared with the other scenes).
#pragma once

constexpr int kContinueHints = 14;

// The hint slot 0..13 for a value of the C library's rand(), the stage
// frame counter and the character being played.
int ContinueHintSlot(int randomValue, int stageFrames, int character);
