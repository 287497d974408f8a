// The per-address bucket: a burst up to the limit, then the steady rate,
// each address on its own.
#include <gtest/gtest.h>

#include "server/rate_limiter.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

int Allowed(RateLimiter& limiter, const std::string& address, RateLimiter::Clock::time_point at, int tries) {
  int allowed = 0;
  for (int i = 0; i < tries; ++i) allowed += limiter.Allow(address, at) ? 1 : 0;
  return allowed;
}

TEST(RateLimiter, BurstThenOneTokenPerSixtiethOfAMinute) {
  RateLimiter limiter(30);
  const auto start = RateLimiter::Clock::now();
  EXPECT_EQ(Allowed(limiter, "10.0.0.1", start, 40), 30);
  EXPECT_EQ(Allowed(limiter, "10.0.0.1", start + milliseconds(1900), 5), 0) << "under 2 s: no token yet";
  EXPECT_EQ(Allowed(limiter, "10.0.0.1", start + milliseconds(2000), 5), 1);
  EXPECT_EQ(Allowed(limiter, "10.0.0.1", start + seconds(10), 10), 4);
  EXPECT_EQ(Allowed(limiter, "10.0.0.1", start + seconds(600), 40), 30) << "a bucket never holds more than the limit";
}

TEST(RateLimiter, AddressesHaveBucketsOfTheirOwn) {
  RateLimiter limiter(2);
  const auto now = RateLimiter::Clock::now();
  EXPECT_EQ(Allowed(limiter, "::1", now, 3), 2);
  EXPECT_EQ(Allowed(limiter, "127.0.0.1", now, 3), 2);
  // After a quiet while an address has its whole burst again.
  EXPECT_EQ(Allowed(limiter, "::1", now + seconds(120), 3), 2);
}

TEST(RateLimiter, ZeroMeansNoLimit) {
  RateLimiter limiter(0);
  EXPECT_EQ(Allowed(limiter, "a", RateLimiter::Clock::now(), 10000), 10000);
}

}  // namespace
