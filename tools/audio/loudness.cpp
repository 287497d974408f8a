#include "loudness.h"

#include <cmath>
#include <cstddef>

#include "dsp.h"

namespace audio {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70.0;  // LUFS
constexpr double kRelativeGate = -10.0;  // LU under the mean of the blocks above the floor

// Direct form I biquad in double: the shelf's gain at low frequencies is
// close to 1, where single precision would leave a measurable error.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K-weighting, from their analogue prototypes by the
// bilinear transform at our sample rate.
Biquad HighShelf() {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(kPi * f0 / kSampleRate);
  const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut() {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / kSampleRate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : -1e9; }

// The K-weighted power of each 100 ms step, both sides summed.
std::vector<double> StepPowers(const std::vector<float>& stereo) {
  const size_t stepFrames = static_cast<size_t>(kStepSeconds * kSampleRate);
  Biquad shelf[2] = {HighShelf(), HighShelf()}, cut[2] = {LowCut(), LowCut()};
  std::vector<double> steps;
  double sum = 0;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double y = cut[c].Process(shelf[c].Process(stereo[2 * i + c]));
      sum += y * y;
    }
    if ((i + 1) % stepFrames == 0) {
      steps.push_back(sum / stepFrames);
      sum = 0;
    }
  }
  return steps;
}

}  // namespace

double IntegratedLoudness(const std::vector<float>& stereo) {
  const std::vector<double> steps = StepPowers(stereo);
  const size_t perBlock = static_cast<size_t>(std::lround(kBlockSeconds / kStepSeconds));
  std::vector<double> blocks;
  for (size_t i = 0; i + perBlock <= steps.size(); ++i) {
    double power = 0;
    for (size_t j = 0; j < perBlock; ++j) power += steps[i + j];
    power /= perBlock;
    if (ToLufs(power) > kAbsoluteGate) blocks.push_back(power);
  }
  auto meanAbove = [&](double gate) {
    double sum = 0;
    size_t count = 0;
    for (double p : blocks)
      if (ToLufs(p) > gate) {
        sum += p;
        ++count;
      }
    return count ? sum / count : 0.0;
  };
  const double relativeGate = ToLufs(meanAbove(kAbsoluteGate)) + kRelativeGate;
  const double loudness = ToLufs(meanAbove(relativeGate));
  return loudness > kAbsoluteGate ? loudness : kAbsoluteGate;
}

}  // namespace audio
