// Time: a 31-bit millisecond counter and the local calendar time.
#include <ctime>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

int GetMilliseconds() { return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFF); }

int GetLocalDateTime(LocalDateTime* out) {
  if (out == nullptr) return -1;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return -1;
  *out = LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
  return 0;
}
