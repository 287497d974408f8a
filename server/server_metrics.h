// What an operator watches, in Prometheus's text format: requests by route
// and status, stored uploads, replay verifications and the time they took,
// requests over a rate budget and connections dropped for being slow (or
// one too many from their address).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

class ServerMetrics {
 public:
  void CountRequest(const std::string& route, int status);
  void CountUpload();
  void CountVerification(int status, double seconds);
  void CountRateLimited(const std::string& budget);
  void CountDropped();
  std::string Render();

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, int>, uint64_t> requests_;
  uint64_t uploads_ = 0;
  std::map<int, uint64_t> verifications_;
  double verificationSeconds_ = 0;
  std::map<std::string, uint64_t> rateLimited_;
  uint64_t dropped_ = 0;
};
