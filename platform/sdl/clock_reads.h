// When a read of the millisecond clock is a wait worth a nap.
//
// A frame's wait reads the clock until the frame's time is up, and the game
// then reads it once more to mark where the next frame starts; that read
// usually lands in the same millisecond. Napping there would put a whole nap
// (a millisecond or more in a browser) into every frame, so only a third read
// of the same millisecond naps.
#pragma once

#include <cstdint>

namespace sdlkit {

class ClockReads {
 public:
  // Takes a reading; true when it is the same millisecond read a third time
  // or more in a row.
  bool IsWaiting(uint64_t now) {
    sameReads_ = (now == lastRead_) ? sameReads_ + 1 : 0;
    lastRead_ = now;
    return sameReads_ >= 2;
  }

 private:
  uint64_t lastRead_ = 0;
  int sameReads_ = 0;
};

}  // namespace sdlkit
