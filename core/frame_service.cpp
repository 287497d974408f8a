#include "core/frame_service.h"

#include <cstdlib>

#include "platform/kit.h"

FrameClockData FrameClock;

namespace {

constexpr int kFrameMilliseconds = 17;
constexpr int kSampleMilliseconds = 1000;

// The kit's clock holds 31 bits and wraps to 0: differences are taken in the
// same 31 bits so the wait still ends across the wrap.
int32_t ElapsedSince(int32_t earlier, int32_t now) {
  return int32_t((uint32_t(now) - uint32_t(earlier)) & 0x7FFFFFFFu);
}

void EndProgram() {
  KitEnd();
  KitExit(0);
}

}  // namespace

void EndFrame() {
  FrameClock.framesInSample += 1;

  const int32_t now = GetMilliseconds();
  if (std::llabs(int64_t(now) - FrameClock.sampleStart) > kSampleMilliseconds) {
    FrameClock.sampleStart = now;
    FrameClock.fps = FrameClock.framesInSample;
    FrameClock.framesInSample = 0;
  }

  if (IsKeyDown(kKeyEsc)) EndProgram();
  if (PumpMessages() < 0) EndProgram();

  PresentFrame();
  SetDrawTarget(-2);
  ClearScreen();

  while (ElapsedSince(FrameClock.lastFrameEnd, GetMilliseconds()) < kFrameMilliseconds) {
  }
  FrameClock.lastFrameEnd = GetMilliseconds();
}
