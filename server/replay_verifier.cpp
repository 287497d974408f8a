/*
 * Verifies an uploaded replay. The header is decoded and its name checked on the caller's thread.
 * The playback is then queued as a numbered job for the single worker thread, and its score is
 * compared with the claimed one. Withdraw lets a caller whose wait ran out remove a job that has
 * not started yet. The destructor stops the worker only once the line is empty, so jobs still
 * queued are run.
 */
#include "server/replay_verifier.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>

#include "tools/replay_check/replay_check.h"
#include "server/upload_query.h"

namespace {

std::string HeaderName(const ReplayHeader& header) {
  // strnlen stops at the field's size, so a name that fills the whole field with no terminating
  // zero still yields at most sizeof header.name characters.
  return std::string(header.name, strnlen(header.name, sizeof header.name));
}

std::string HeaderDate(const ReplayHeader& header) {
  char date[32];
  // The remainders keep each field to its printed width, so the text fits in date. For example,
  // year 12345 prints as 2345.
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", header.year % 10000, header.month % 100,
                header.day % 100);
  return date;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

ReplayVerdict Verdict(int status, std::string message) {
  ReplayVerdict verdict;
  verdict.status = status;
  verdict.message = std::move(message);
  return verdict;
}

ReplayVerdict Busy() { return Verdict(503, "too many replays waiting; try later"); }

}  // namespace

ReplayVerifier::ReplayVerifier(std::string gameFolder, std::chrono::milliseconds budget,
                               size_t maxWaiting, std::chrono::milliseconds maxWait)
    : folder_(gameFolder), budget_(budget), maxWaiting_(maxWaiting),
      maxWait_(maxWait > std::chrono::milliseconds::zero() ? maxWait : budget),
      worker_([this] { Work(); }) {}

ReplayVerifier::~ReplayVerifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ReplayVerifier::Work() {
  // The server stops on these; taken here they would end the process
  // before the private game folder is removed.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  for (;;) {
    std::function<void()> run;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      run = std::move(jobs_.front().run);
      jobs_.pop_front();
    }
    // The job runs outside the lock, so Enqueue and Withdraw are not held up for the whole
    // playback.
    run();
  }
}

bool ReplayVerifier::Enqueue(uint64_t number, std::function<void()> run) {
  {
    std::lock_guard lock(mutex_);
    // Counts only waiting jobs, because the playing one has been popped. A maxWaiting_ of 4 means
    // four waiting plus one playing.
    if (jobs_.size() >= maxWaiting_) return false;
    jobs_.push_back({number, std::move(run)});
  }
  wake_.notify_one();
  return true;
}

bool ReplayVerifier::Withdraw(uint64_t number) {
  std::lock_guard lock(mutex_);
  const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.number == number; });
  if (job == jobs_.end()) return false;
  jobs_.erase(job);
  return true;
}

ReplayVerdict ReplayVerifier::Verify(const std::string& bytes) {
  ReplayHeader header{};
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // The first decode reads only the header (the record is null), so a bad file is refused before
  // it takes a place in the line.
  if (DecodeReplayFile(data, bytes.size(), &header, nullptr) != 0) {
    return Verdict(400, "not a replay file of " + std::to_string(kReplayFileBytes) + " bytes");
  }
  const std::string name = HeaderName(header);
  if (!IsRankingName(name)) return Verdict(400, "the replay's player name is not a ranking name");

  std::packaged_task<ReplayOutcome()> play([&] {
    static uint8_t record[kReplayInputBytes];
    DecodeReplayFile(data, bytes.size(), &header, record);
    // The budget starts when the worker starts the playback, not when the upload arrives, so time
    // spent waiting does not eat into it.
    const auto deadline = std::chrono::steady_clock::now() + budget_;
    return PlayReplayHeadless(
        folder_.Path(), header, record,
        {.keepGoing = [&] { return std::chrono::steady_clock::now() < deadline; }});
  });
  std::future<ReplayOutcome> played = play.get_future();
  uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    number = nextJob_++;
  }
  // The job refers to play and, through it, to this frame's bytes and header. So a job must either
  // run to its end before Verify returns or be withdrawn unrun.
  if (!Enqueue(number, [&play] { play(); })) return Busy();
  // A job the worker has taken runs to its end within its budget; one still
  // in the line past its time is taken out and never touches this frame.
  if (played.wait_for(maxWait_) == std::future_status::timeout && Withdraw(number)) return Busy();
  // Reached when the playback finished in time, or when the worker had already taken it and
  // Withdraw failed. In the second case get blocks until the playback ends.
  const ReplayOutcome outcome = played.get();

  if (!outcome.finished) return Verdict(422, "the replay was not played to its end: " + outcome.failure);
  if (outcome.score != header.score) {
    return Verdict(422, "the replay claims " + std::to_string(header.score) +
                            " but its playback reaches " + std::to_string(outcome.score));
  }
  ReplayVerdict verdict = Verdict(200, "verified");
  VerifiedReplay& replay = verdict.replay;
  replay.table = header.stageSelect;
  replay.name = name;
  replay.score = outcome.score;
  replay.character = outcome.character;
  replay.invulnSetting = header.invulnSetting;
  replay.shotPowerSetting = header.shotPowerSetting;
  replay.frames = outcome.frames;
  replay.hash = Hex(outcome.hash);
  replay.saved = HeaderDate(header);
  replay.bytes = bytes;
  return verdict;
}
