// The input byte of a game frame: built from the pad live, recorded into the
// replay record, or read back from it during a replay.
#pragma once

#include <cstdint>

// Frame-input bits.
enum FrameInputBit : int {
  kInputDown = 0x01,
  kInputLeft = 0x02,
  kInputRight = 0x04,
  kInputUp = 0x08,
  kInputDirections = 0x0F,
  kInputShot = 0x10,     // logical button 1
  kInputSpecial = 0x20,  // logical button 2
  kInputButton3 = 0x40,
  kInputButton4 = 0x80,
};

// The input byte of a pad state under the current ButtonMap.
int BuildFrameInput(int padState);

// Sets FrameInput for this frame (live: from the pad, recorded at index
// RunFrameCounter; replay: read from the record). Past the end of the record
// nothing is recorded, and a replay ends there (no input, the run stops).
void CaptureFrameInput();
