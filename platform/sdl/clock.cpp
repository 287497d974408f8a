// Time: a 31-bit millisecond counter and the local calendar time.
#include <ctime>

#include "platform/kit.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/clock_reads.h"
#include "platform/sdl/nap.h"

// The game waits for the end of a frame by reading this clock until enough
// milliseconds have passed. A short nap in such a wait keeps it precise
// without holding a processor core busy (see clock_reads.h for when).
int GetMilliseconds() {
  static sdlkit::ClockReads reads;
  Uint64 now = SDL_GetTicks64();
  if (reads.IsWaiting(now)) {
    sdlkit::NapBriefly();
    now = SDL_GetTicks64();
    reads.IsWaiting(now);
  }
  return static_cast<int>(now & 0x7FFFFFFF);
}

int GetLocalDateTime(LocalDateTime* out) {
  if (out == nullptr) return -1;
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return -1;
#else
  if (localtime_r(&now, &local) == nullptr) return -1;
#endif
  *out = LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
  return 0;
}
