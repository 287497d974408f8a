#include "stage/frame_input.h"

#include "core/config.h"
#include "platform/kit.h"
#include "stage/world_state.h"

int BuildFrameInput(int padState) {
  int input = padState & kInputDirections;
  for (int button = 1; button <= 4; ++button) {
    if ((padState & ButtonMap[button]) != 0) input |= kInputShot << (button - 1);
  }
  return input;
}

void CaptureFrameInput() {
  const int n = RunFrameCounter;
  const bool inRecord = n >= 0 && n < kReplayInputBytes;
  if (ReplayPlayback == 0) {
    FrameInput = BuildFrameInput(ReadPadState(kPadAndKeyboard));
    // All eight bits together store as 0: the record keeps the value mod 255.
    if (inRecord) ReplayInputRecord[n] = static_cast<uint8_t>(FrameInput % 255);
    return;
  }
  if (inRecord) {
    FrameInput = static_cast<int8_t>(ReplayInputRecord[n]);
    return;
  }
  // A replay that outlasts its record ends like one stopped by the viewer.
  FrameInput = 0;
  StageLoopEnd = 1;
  GameEnded = 1;
  GameAborted = 1;
}
