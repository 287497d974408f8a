// The generator's loudness meter against the reference points of the
// loudness standard and against libebur128, the meter the mix tests use.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dsp.h"
#include "loudness.h"
#include "song_parser.h"
#include "song_render.h"

namespace audio {
namespace {

// `seconds` of stereo, each side from its own function of time.
std::vector<float> Signal(double seconds, const std::function<float(double)>& left,
                          const std::function<float(double)>& right) {
  std::vector<float> out;
  for (size_t i = 0; i < static_cast<size_t>(seconds * kSampleRate); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out.push_back(left(t));
    out.push_back(right(t));
  }
  return out;
}

std::function<float(double)> Sine(double hertz, double amplitude) {
  return [=](double t) { return static_cast<float>(amplitude * std::sin(2 * kPi * hertz * t)); };
}

std::function<float(double)> Silent() {
  return [](double) { return 0.0f; };
}

double Reference(const std::vector<float>& stereo) {
  ebur128_state* state = ebur128_init(2, kSampleRate, EBUR128_MODE_I);
  ebur128_add_frames_float(state, stereo.data(), stereo.size() / 2);
  double loudness = 0;
  ebur128_loudness_global(state, &loudness);
  ebur128_destroy(&state);
  return loudness;
}

TEST(Loudness, ReferencePoints) {
  const struct {
    const char* name;
    std::vector<float> signal;
    double lufs;
  } cases[] = {
      {"full-scale 1 kHz on both sides", Signal(5, Sine(1000, 1), Sine(1000, 1)), 0.0},
      {"the same 20 dB down", Signal(5, Sine(1000, 0.1), Sine(1000, 0.1)), -20.0},
      {"one side only", Signal(5, Sine(1000, 1), Silent()), -3.01},
      {"silence", Signal(5, Silent(), Silent()), -70.0},
      // A quiet stretch 30 dB under the rest falls under the relative gate:
      // it does not pull the reading down.
      {"loud then very quiet", Signal(20, [](double t) { return Sine(1000, t < 10 ? 0.1 : 0.00316)(t); },
                                      [](double t) { return Sine(1000, t < 10 ? 0.1 : 0.00316)(t); }),
       -20.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(IntegratedLoudness(c.signal), c.lufs, 0.1);
  }
}

// The K-weighting across the band and the gating of real music: the same
// reading as libebur128 on tones from deep bass to treble, on noise and on
// a whole song.
TEST(Loudness, AgreesWithLibebur128) {
  Rng rng(7);
  const SongParseResult title = ParseSongFile(std::string(PELLUNATO_SONGS_DIR) + "/title.song");
  ASSERT_TRUE(title.ok) << title.error;
  const struct {
    const char* name;
    std::vector<float> signal;
  } cases[] = {
      {"40 Hz", Signal(5, Sine(40, 0.5), Sine(40, 0.5))},
      {"100 Hz", Signal(5, Sine(100, 0.5), Sine(100, 0.3))},
      {"4 kHz", Signal(5, Sine(4000, 0.2), Sine(4000, 0.2))},
      {"12 kHz", Signal(5, Sine(12000, 0.2), Silent())},
      {"noise", Signal(5, [&](double) { return 0.3f * rng.Bipolar(); }, [&](double) { return 0.3f * rng.Bipolar(); })},
      {"the title song", RenderPerformance(title.song, 1, 0.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(IntegratedLoudness(c.signal), Reference(c.signal), 0.05);
  }
}

}  // namespace
}  // namespace audio
