#include "platform/sdl/audio_master.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/audio_convert.h"

namespace audio {

namespace {

// One-pole release toward the gain a frame needs, per frame at the mix rate.
const float kReleaseStep = 1.0f - std::exp(-1.0f / (MasterBus::kReleaseSeconds * kMixRate));
// What the gain aims for: in float, x * (c / x) may round a hair above c.
constexpr float kTarget = MasterBus::kCeiling * 0.9999f;

}  // namespace

void MasterBus::Process(float* frames, int count) {
  for (int i = 0; i < count; ++i) {
    float& left = frames[i * 2];
    float& right = frames[i * 2 + 1];
    left *= kMakeUpGain;
    right *= kMakeUpGain;
    // Both sides share one gain, so a loud side does not pull the picture over.
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float needed = peak > kTarget ? kTarget / peak : 1.0f;
    // The release only ever moves up to `needed`, never past it: the output
    // stays under the ceiling on every sample without looking ahead.
    gain_ = needed < gain_ ? needed : gain_ + (needed - gain_) * kReleaseStep;
    left *= gain_;
    right *= gain_;
  }
}

}  // namespace audio
