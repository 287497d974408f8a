// Replay verification: a slot file is played headless with the game's own
// engine on one worker thread (the engine is one global world), one replay
// at a time within a time budget. A replay is verified when its playback
// ends on its own with the score its header claims.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/ranking_store.h"

struct ReplayVerdict {
  int status = 0;  // HTTP status: 200 verified, 400 not a replay, 422 refused, 503 busy
  std::string message;
  VerifiedReplay replay;  // filled when verified
};

class ReplayVerifier {
 public:
  ReplayVerifier(std::string gameFolder, std::chrono::milliseconds budget, size_t maxWaiting);
  ~ReplayVerifier();
  ReplayVerifier(const ReplayVerifier&) = delete;
  ReplayVerifier& operator=(const ReplayVerifier&) = delete;

  // Blocks until the replay has been played (or refused without playing).
  ReplayVerdict Verify(const std::string& bytes);

 private:
  void Work();

  std::string gameFolder_;
  std::chrono::milliseconds budget_;
  size_t maxWaiting_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};
