#include "platform/sdl/audio_stream.h"

#include <algorithm>

namespace audio {

namespace {
constexpr int kScratchFrames = 4096;
}

std::unique_ptr<SongStream> SongStream::Open(const std::string& path) {
  std::unique_ptr<SongStream> stream(new SongStream(path));
  stream->source_ = OggSource::Open(path);
  if (stream->source_ == nullptr) return nullptr;
  return stream;
}

bool SongStream::Start(bool fromStart) {
  if (source_ == nullptr) source_ = OggSource::Open(path_);
  if (source_ == nullptr) return false;
  if (ring_.Capacity() == 0) ring_.Allocate(kRingFrames);
  scratch_.resize(kScratchFrames * kMixChannels);
  ring_.Reset();
  source_->Output().Clear();
  finished_.store(false);
  atFileEnd_ = false;
  decodedSinceSeek_ = 0;
  if (fromStart || !source_->SeekFrame(resumeFrame_)) source_->SeekFrame(0);
  Fill(/*allowWrap=*/false, kLowWaterFrames);
  return true;
}

void SongStream::Pump() {
  if (source_ == nullptr) return;
  int urgent = kLowWaterFrames - static_cast<int>(ring_.Fill());
  Fill(/*allowWrap=*/true, std::max(kPumpFrames, urgent));
}

void SongStream::Fill(bool allowWrap, int budgetFrames) {
  if (source_ == nullptr) return;
  int produced = 0;
  while (!finished_.load() && ring_.Space() > 0 && produced < budgetFrames) {
    if (MoveConvertedToRing(budgetFrames, &produced)) continue;
    if (atFileEnd_) {
      if (!looping_) {
        finished_.store(true, std::memory_order_release);
      } else if (!allowWrap) {
        return;
      } else if (!WrapToLoopStart()) {
        finished_.store(true, std::memory_order_release);
      }
      continue;
    }
    int decoded = source_->DecodePiece();
    if (decoded > 0) {
      decodedSinceSeek_ += decoded;
      continue;
    }
    // The end of the file, or a stream broken beyond repair, which ends the
    // song the same way. A song that stops here lets the converter give up
    // its last samples; a looping one keeps them to join the loop start.
    atFileEnd_ = true;
    if (!looping_) source_->Output().Flush();
  }
}

bool SongStream::MoveConvertedToRing(int budgetFrames, int* produced) {
  int count = std::min({source_->Output().AvailableFrames(), static_cast<int>(ring_.Space()),
                        budgetFrames - *produced, kScratchFrames});
  if (count <= 0) return false;
  count = source_->Output().Get(scratch_.data(), count);
  ring_.Write(scratch_.data(), count);
  *produced += count;
  return count > 0;
}

bool SongStream::WrapToLoopStart() {
  // Nothing decoded since the last jump: the loop is empty or the file
  // broken there, and jumping again would spin forever.
  if (decodedSinceSeek_ == 0) return false;
  if (!source_->SeekFrame(LoopStartFrame())) return false;
  atFileEnd_ = false;
  decodedSinceSeek_ = 0;
  return true;
}

int64_t SongStream::LoopStartFrame() {
  int64_t frame = int64_t{loopStartMs_} * source_->Rate() / 1000;
  int64_t length = source_->LengthFrames();
  return frame > 0 && frame < length ? frame : 0;
}

// Where the listener is: the decoder position less what waits in the ring
// and the converter. Near a loop seam this can land up to a ring's length
// off, which only matters for resuming a stopped song.
int64_t SongStream::PlayedFrame() {
  int64_t pending = static_cast<int64_t>(ring_.Fill()) + source_->Output().AvailableFrames();
  int64_t frame = source_->TellFrame() - pending * source_->Rate() / kMixRate;
  return std::max<int64_t>(frame, 0);
}

void SongStream::Park() {
  if (source_ != nullptr) resumeFrame_ = Drained() ? 0 : PlayedFrame();
  source_.reset();
  ring_.Release();
  std::vector<float>().swap(scratch_);
}

}  // namespace audio
