// The master bus: make-up gain, then a peak limiter that never lets a sample
// past the ceiling, leaves ordinary levels alone and recovers without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/audio_convert.h"
#include "platform/sdl/audio_master.h"

namespace {

using audio::MasterBus;

std::vector<float> Held(float left, float right, int frames) {
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(left);
    out.push_back(right);
  }
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// A held level comes out at twice its level (the make-up gain) while that
// stays under the ceiling; louder, it is held at the ceiling, on both sides
// alike.
TEST(MasterBusTest, HeldLevels) {
  const struct {
    float left, right;
    float outLeft, outRight;
  } cases[] = {
      {0.15f, -0.1f, 0.3f, -0.2f},              // one song: untouched apart from the make-up gain
      {0.47f, 0.125f, 0.94f, 0.25f},             // just under the ceiling
      {3.0f, 1.5f, 0.9439f, 0.9439f / 2},  // held just under the ceiling, image kept
      {-12.0f, 0.0f, -0.9439f, 0.0f},  // dozens of explosions at once
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    MasterBus bus;
    std::vector<float> frames = Held(c.left, c.right, 1000);
    bus.Process(frames.data(), 1000);
    EXPECT_LE(Peak(frames), MasterBus::kCeiling);
    EXPECT_NEAR(frames[1998], c.outLeft, 1e-5f);
    EXPECT_NEAR(frames[1999], c.outRight, 1e-5f);
  }
}

// Random loud noise with bursts: not one sample past the ceiling, even on the
// very sample where a burst starts (no look-ahead, the gain drops at once).
TEST(MasterBusTest, NoSampleEverPassesTheCeiling) {
  MasterBus bus;
  std::vector<float> frames;
  uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float noise = static_cast<float>(int32_t(seed)) / 2147483648.0f;
    const float burst = (i / 5000) % 3 == 0 ? 8.0f : 0.6f;
    frames.push_back(noise * burst);
    frames.push_back(-noise * burst * 0.5f);
  }
  bus.Process(frames.data(), static_cast<int>(frames.size() / 2));
  EXPECT_LE(Peak(frames), MasterBus::kCeiling);
}

// After a burst the gain climbs back smoothly (no audible step) and is
// nearly whole again within a second.
TEST(MasterBusTest, RecoversSmoothlyAfterABurst) {
  MasterBus bus;
  std::vector<float> burst = Held(6.0f, 6.0f, 4410);
  bus.Process(burst.data(), 4410);
  ASSERT_LT(bus.LimiterGain(), 0.5f);
  float previous = bus.LimiterGain();
  float largestRise = 0.0f;
  for (int i = 0; i < audio::kMixRate; ++i) {
    float quiet[2] = {0.2f, 0.2f};
    bus.Process(quiet, 1);
    largestRise = std::max(largestRise, bus.LimiterGain() - previous);
    previous = bus.LimiterGain();
  }
  EXPECT_LT(largestRise, 1e-3f) << "a step in the gain is a click";
  EXPECT_GT(bus.LimiterGain(), 0.98f);
}

}  // namespace
