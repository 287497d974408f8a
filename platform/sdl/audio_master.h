// The master bus: the sum of every voice passes here last on its way to the
// device. The game plays its effects at full scale and lets many of them
// overlap (a boss's death sets off dozens of explosions in a few frames, and
// a fast-forwarded replay packs sixteen frames of them into one), so the sum
// is first lowered by a fixed headroom and then held under the ceiling by a
// peak limiter: the gain drops at once to what the loudest sample of a frame
// needs and comes back smoothly, so nothing clips and nothing clicks, and at
// ordinary levels (one song and a few effects) the gain stays at 1.
#pragma once

namespace audio {

class MasterBus {
 public:
  static constexpr float kHeadroom = 0.5f;  // -6 dB before the limiter
  static constexpr float kCeiling = 0.944f;  // -0.5 dBFS: no sample reaches full scale
  static constexpr float kReleaseSeconds = 0.25f;

  // Interleaved stereo frames, in place.
  void Process(float* frames, int count);
  // The limiter's gain after the last frame processed (1: not limiting).
  float LimiterGain() const { return gain_; }

 private:
  float gain_ = 1.0f;
};

}  // namespace audio
