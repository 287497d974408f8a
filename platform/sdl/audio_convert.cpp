/*
 * Turns PCM chunks of one format, channel count and rate into interleaved stereo float at
 * kMixRate. Put decodes each frame to two floats: at the mix rate they go straight to output_,
 * otherwise to input_, where Resample interpolates output frames at the fractional index
 * position_. Get and GetAll drain output_, Flush releases the tail when the input ends, and Clear
 * drops all state.
 */
#include "platform/sdl/audio_convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audio {

MixConverter::MixConverter(SDL_AudioFormat format, int channels, int rate)
    : format_(format), channels_(channels), rate_(rate),
      step_(rate > 0 ? static_cast<double>(rate) / kMixRate : 1.0) {
  switch (format) {
    case AUDIO_U8: bytesPerSample_ = 1; break;
    case AUDIO_S16SYS: bytesPerSample_ = 2; break;
    case AUDIO_S32SYS:
    case AUDIO_F32SYS: bytesPerSample_ = 4; break;
    // Any other format leaves 0 here, which makes Ok false so Put refuses.
    default: bytesPerSample_ = 0; break;
  }
  Clear();
}

float MixConverter::SampleAt(const unsigned char* bytes) const {
  switch (format_) {
    case AUDIO_U8: return (static_cast<float>(bytes[0]) - 128.0f) / 128.0f;
    case AUDIO_S16SYS: { int16_t v; std::memcpy(&v, bytes, 2); return static_cast<float>(v) / 32768.0f; }
    case AUDIO_S32SYS: { int32_t v; std::memcpy(&v, bytes, 4); return static_cast<float>(v) / 2147483648.0f; }
    default: { float v; std::memcpy(&v, bytes, 4); return v; }
  }
}

void MixConverter::Clear() {
  // One silent frame before the first keeps the interpolation's window full.
  input_.assign(kMixChannels, 0.0f);
  // position_ 1.0 points at the first real frame, which lands at index 1 after the silent one.
  position_ = 1.0;
  output_.clear();
  outputRead_ = 0;
}

bool MixConverter::Put(const void* data, int bytes) {
  if (!Ok()) return false;
  const auto* at = static_cast<const unsigned char*>(data);
  int frameBytes = bytesPerSample_ * channels_;
  // Bytes past the last whole frame are dropped, not carried over to the next Put.
  int frames = bytes / frameBytes;
  // Mono goes to both sides; of more than two channels the first two are kept.
  std::vector<float>& target = rate_ == kMixRate ? output_ : input_;
  for (int i = 0; i < frames; ++i, at += frameBytes) {
    float left = SampleAt(at);
    target.push_back(left);
    target.push_back(channels_ == 1 ? left : SampleAt(at + bytesPerSample_));
  }
  if (rate_ != kMixRate) Resample();
  return true;
}

void MixConverter::Flush() {
  if (rate_ == kMixRate) return;
  // Resample needs two frames after the one at position_; these two silent frames let it reach the
  // last real frame.
  input_.insert(input_.end(), 2 * kMixChannels, 0.0f);  // lets the last real frames out
  Resample();
  input_.assign(kMixChannels, 0.0f);
  position_ = 1.0;
}

// Interpolates between input frames i and i + 1 (i = floor(position_)),
// using i - 1 and i + 2 as well; then drops the frames no longer needed.
void MixConverter::Resample() {
  size_t frames = input_.size() / kMixChannels;
  while (static_cast<size_t>(position_) + 2 < frames) {
    size_t i = static_cast<size_t>(position_);
    float t = static_cast<float>(position_ - static_cast<double>(i));
    for (int c = 0; c < kMixChannels; ++c) {
      float p0 = input_[(i - 1) * kMixChannels + c], p1 = input_[i * kMixChannels + c];
      float p2 = input_[(i + 1) * kMixChannels + c], p3 = input_[(i + 2) * kMixChannels + c];
      // Catmull-Rom in Horner form: t = 0 gives p1 and t = 1 gives p2.
      float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
      float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
      float d = -0.5f * p0 + 0.5f * p2;
      output_.push_back(((a * t + b) * t + d) * t + p1);
    }
    position_ += step_;
  }
  // Frame floor(position_) - 1 becomes index 0, so position_ stays at least 1. With step_ above 1,
  // position_ can pass the end; the cap then empties input_, and what remains in position_ skips
  // the right frames of the next Put.
  size_t drop = std::min(static_cast<size_t>(position_) - 1, frames);
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(drop * kMixChannels));
  position_ -= static_cast<double>(drop);
}

int MixConverter::Get(float* frames, int maxFrames) {
  int count = std::min(maxFrames, AvailableFrames());
  if (count <= 0) return 0;
  std::copy_n(output_.begin() + static_cast<std::ptrdiff_t>(outputRead_), count * kMixChannels, frames);
  outputRead_ += static_cast<size_t>(count) * kMixChannels;
  if (outputRead_ == output_.size()) {
    output_.clear();
    outputRead_ = 0;
  } else if (outputRead_ > output_.size() / 2) {
    output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(outputRead_));
    outputRead_ = 0;
  }
  return count;
}

void MixConverter::GetAll(std::vector<float>& out) {
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(AvailableFrames()) * kMixChannels);
  Get(out.data() + at, AvailableFrames());
}

}  // namespace audio
