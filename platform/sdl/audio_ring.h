// A ring of stereo float frames between one writer (the game thread decoding
// a song) and one reader (the audio callback). Positions only ever grow, so
// "how full" is one subtraction and neither side needs a lock.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace audio {

class FrameRing {
 public:
  static constexpr int kChannels = 2;

  // Allocation and Reset must not race with Read: the mixer only reads a
  // ring whose voice is playing, and those calls happen while it is not.
  void Allocate(size_t frames) {
    samples_.assign(frames * kChannels, 0.0f);
    capacity_ = frames;
    Reset();
  }
  void Release() {
    std::vector<float>().swap(samples_);
    capacity_ = 0;
    Reset();
  }
  void Reset() {
    readPos_.store(0, std::memory_order_relaxed);
    writePos_.store(0, std::memory_order_release);
  }

  size_t Capacity() const { return capacity_; }
  size_t Fill() const {
    return writePos_.load(std::memory_order_acquire) - readPos_.load(std::memory_order_acquire);
  }
  size_t Space() const { return capacity_ - Fill(); }

  size_t Write(const float* frames, size_t count) {
    size_t write = writePos_.load(std::memory_order_relaxed);
    count = std::min(count, Space());
    ForEachPiece(write, count, [&](float* ring, size_t done, size_t piece) {
      std::copy_n(frames + done * kChannels, piece * kChannels, ring);
    });
    writePos_.store(write + count, std::memory_order_release);
    return count;
  }

  size_t Read(float* frames, size_t count) {
    size_t read = readPos_.load(std::memory_order_relaxed);
    count = std::min(count, writePos_.load(std::memory_order_acquire) - read);
    ForEachPiece(read, count, [&](float* ring, size_t done, size_t piece) {
      std::copy_n(ring, piece * kChannels, frames + done * kChannels);
    });
    readPos_.store(read + count, std::memory_order_release);
    return count;
  }

 private:
  // Visits the ring storage of count frames from position `at`: at most two
  // pieces, split where the ring wraps.
  template <typename Visit>
  void ForEachPiece(size_t at, size_t count, Visit visit) {
    size_t done = 0;
    while (done < count) {
      size_t index = (at + done) % capacity_;
      size_t piece = std::min(count - done, capacity_ - index);
      visit(samples_.data() + index * kChannels, done, piece);
      done += piece;
    }
  }

  std::vector<float> samples_;
  size_t capacity_ = 0;
  std::atomic<size_t> readPos_{0};
  std::atomic<size_t> writePos_{0};
};

}  // namespace audio
