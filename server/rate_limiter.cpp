#include "server/rate_limiter.h"

#include <algorithm>

namespace {

constexpr std::chrono::seconds kSweepEvery{60};

}  // namespace

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  ForgetFullBuckets(now);
  auto [it, added] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
  Bucket& bucket = it->second;
  const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
  bucket.tokens = std::min(double(perMinute_), bucket.tokens + elapsed * perMinute_ / 60.0);
  bucket.updated = now;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

// A bucket that has refilled completely says nothing a new one would not, so
// the table holds only the addresses of the last minute.
void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
  if (now - lastSweep_ < kSweepEvery) return;
  lastSweep_ = now;
  std::erase_if(buckets_, [&](const auto& item) {
    return now - item.second.updated >= std::chrono::minutes(1);
  });
}
