// Requests per address: a bucket of `perMinute` tokens per address that
// refills evenly over a minute, so a burst up to the limit passes and a
// steady stream is held to it.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // 0 lets every request through.
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
  // Takes a token of `address` at `now`; false when its bucket is empty.
  bool Allow(const std::string& address, Clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    Clock::time_point updated;
  };
  void ForgetFullBuckets(Clock::time_point now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};
