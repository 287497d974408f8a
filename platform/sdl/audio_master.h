// The master bus: the sum of every voice passes here last on its way to the
// device. The game's volume settings reach only 60 of the kit's 255, 6.3 dB
// down the volume curve; the bus makes that up with a fixed gain, so that
// the loudest setting plays a sound at its own level and the default music
// volume a song 2 dB under it, near the loudness of commercial game music.
// Effects overlap freely (a boss's death sets off dozens of explosions in a
// few frames, and a fast-forwarded replay packs sixteen frames of them into
// one), so the sum is then held under the ceiling by a peak limiter: the
// gain drops at once to what the loudest sample of a frame needs and comes
// back smoothly, so nothing clips and nothing clicks, and at ordinary levels
// (one song and a few effects) the gain stays at 1.
#pragma once

namespace audio {

class MasterBus {
 public:
  static constexpr float kMakeUpGain = 2.0f;  // +6 dB before the limiter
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
