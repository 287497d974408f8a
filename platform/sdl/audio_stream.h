// A song decoded while it plays. The game thread decodes ahead into a ring
// (Start, Fill); the audio callback only copies out of it (Read), so no
// decoding ever happens inside the callback. Looping is done on the decoding
// side: at the end of the file the decoder jumps to the loop start and the
// ring simply carries on, which makes the seam sample-accurate.
//
// A stopped song gives back its decoder, file handle and ring (Park) and
// keeps only its path and position, so songs that are loaded again and again
// without being freed cost next to nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/audio_ogg.h"
#include "platform/sdl/audio_ring.h"

namespace audio {

class SongStream {
 public:
  static constexpr int kRingFrames = kMixRate * 2;      // rides out a two-second stall
  static constexpr int kLowWaterFrames = kMixRate / 4;  // decoded at once when the ring runs low
  static constexpr int kPumpFrames = 4096;              // per pump beyond that, to spread the work

  // nullptr when the file is missing or not a Vorbis stream.
  static std::unique_ptr<SongStream> Open(const std::string& path);

  // Game thread. Start and Park need the song's voice to be silent.
  void SetLooping(bool looping) { looping_ = looping; }
  void SetLoopStart(int milliseconds) { loopStartMs_ = milliseconds; }
  bool Start(bool fromStart);
  // Decodes ahead. Until the first pump after Start, a looping song stops at
  // the end of the file instead of jumping, so that a loop start set right
  // after starting is already the one used.
  void Fill(bool allowWrap, int budgetFrames);
  void Pump();
  void Park();
  bool Parked() const { return source_ == nullptr; }
  bool Started() const { return ring_.Capacity() > 0; }

  // Audio thread.
  int Read(float* frames, int count) { return static_cast<int>(ring_.Read(frames, count)); }
  bool Drained() const { return finished_.load(std::memory_order_acquire) && ring_.Fill() == 0; }

 private:
  explicit SongStream(std::string path) : path_(std::move(path)) {}
  bool MoveConvertedToRing(int budgetFrames, int* produced);
  bool WrapToLoopStart();
  int64_t LoopStartFrame();
  int64_t PlayedFrame();

  std::string path_;
  std::unique_ptr<OggSource> source_;
  FrameRing ring_;
  std::vector<float> scratch_;
  bool looping_ = false;
  int loopStartMs_ = 0;
  bool atFileEnd_ = false;
  int64_t decodedSinceSeek_ = 0;
  int64_t resumeFrame_ = 0;  // in the file's frames, kept while parked
  std::atomic<bool> finished_{false};
};

}  // namespace audio
