// The end of every frame of every scene: frame-rate sample, Esc and window
// close, present, and pacing to at most one frame per 17 ms.
#pragma once

#include <cstdint>

struct FrameClockData {
  int32_t lastFrameEnd;
  int32_t sampleStart;
  int32_t framesInSample;
  int32_t fps;
};
extern FrameClockData FrameClock;

void EndFrame();
