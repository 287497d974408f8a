// Replay verification: a slot file is played headless with the game's own
// engine on one worker thread (the engine is one global world), one replay
// at a time within a time budget. A replay is verified when its playback
// ends on its own with the score its header claims. The game plays in a
// private copy of the game folder (PrivateGameFolder): nothing is written
// into the real one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/private_game_folder.h"
#include "server/ranking_store.h"

struct ReplayVerdict {
  int status = 0;  // HTTP status: 200 verified, 400 not a replay, 422 refused, 503 busy
  std::string message;
  VerifiedReplay replay;  // filled when verified
};

class ReplayVerifier {
 public:
  // At most `maxWaiting` replays wait for their turn, each for at most
  // `maxWait` (by default one playback's budget); a replay that finds the
  // line full or whose turn does not come in time is answered 503. So a
  // caller is held at most `maxWait` + `budget`. Throws std::runtime_error
  // when the private game folder cannot be made.
  ReplayVerifier(std::string gameFolder, std::chrono::milliseconds budget, size_t maxWaiting,
                 std::chrono::milliseconds maxWait = std::chrono::milliseconds::zero());
  ~ReplayVerifier();
  ReplayVerifier(const ReplayVerifier&) = delete;
  ReplayVerifier& operator=(const ReplayVerifier&) = delete;

  // Blocks until the replay has been played (or refused without playing).
  ReplayVerdict Verify(const std::string& bytes);

 private:
  struct Job {
    uint64_t number;
    std::function<void()> run;
  };
  void Work();
  // False when the line is full.
  bool Enqueue(uint64_t number, std::function<void()> run);
  // True when the job was still waiting and is now taken out of the line.
  bool Withdraw(uint64_t number);

  PrivateGameFolder folder_;
  std::chrono::milliseconds budget_;
  size_t maxWaiting_;
  std::chrono::milliseconds maxWait_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  uint64_t nextJob_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};
