// The level of the real mix: the sound calls of a recorded boss fight
// (the last stage played to its end by a player who cannot be killed) are
// played through the game's mixer offline, one game frame of 17 ms at a
// time, with the generated effects and songs. Nothing may reach full scale,
// even when a fast-forwarded replay packs sixteen frames of explosions into
// one, and the limiter must stay out of the way at ordinary moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/game_folder.h"
#include "platform/sdl/audio_mixer.h"
#include "sound_log.h"

namespace {

using mix_test::kFrameSamples;
using mix_test::ReadSoundLog;
using mix_test::SoundCall;
using mix_test::SoundLogPlayer;

// Per frame of the run: the loudest sample of the voices' sum, of the output,
// and the lowest limiter gain.
struct FrameLevels {
  float voices = 0, output = 0, gain = 1;
};

// volume: every volume call set to this instead (0: as recorded).
std::vector<FrameLevels> PlayThroughTheMixer(const std::vector<SoundCall>& calls, int volume) {
  audio::Mixer mixer;
  audio::MasterBus bus;
  mixer.SetStreaming(true);  // as the game sets it at start-up
  SoundLogPlayer player(mixer, calls, {.volume = volume});
  std::vector<FrameLevels> frames;
  std::vector<float> block(kFrameSamples * 2);
  for (int frame = 0; frame <= player.LastFrame() + 120; ++frame) {
    player.RunFrame();
    mixer.Pump();
    // Mixer::Mix is the voices' sum through the master bus; here the two
    // steps are taken apart to measure the sum on its way in.
    FrameLevels levels;
    for (int done = 0; done < kFrameSamples; done += 250) {
      mixer.MixVoices(block.data(), 250);
      for (int i = 0; i < 500; ++i) levels.voices = std::max(levels.voices, std::fabs(block[i]));
      bus.Process(block.data(), 250);
      for (int i = 0; i < 500; ++i) levels.output = std::max(levels.output, std::fabs(block[i]));
      levels.gain = std::min(levels.gain, bus.LimiterGain());
    }
    frames.push_back(levels);
  }
  return frames;
}

float Db(float level) { return 20.0f * std::log10(std::max(level, 1e-9f)); }

struct RunCase {
  const char* name;
  const char* log;
  int volume;        // every sound at this volume, 0: the default settings as recorded
  // The recorded fight must drive the limiter's input (the voices' sum
  // through the make-up gain) this high, or it tests nothing.
  float loudestInput;
  // Share of the frames in which the limiter takes more than 1 dB off; the
  // rest of the time the mix only has its fixed make-up gain.
  double limitingAtMost;
};

class MixLevels : public ::testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override { SetGameFolder(PELLUNATO_GAME_DIR); }
  void TearDown() override { SetGameFolder(""); }
};

TEST_P(MixLevels, TheBossFightNeverReachesFullScale) {
  const std::vector<SoundCall> calls =
      ReadSoundLog(std::string(PELLUNATO_BOSS_FIGHT_DIR) + "/" + GetParam().log);
  ASSERT_GT(calls.size(), 1000u) << "no recorded fight";
  const std::vector<FrameLevels> frames = PlayThroughTheMixer(calls, GetParam().volume);

  // The heaviest explosion: the frame where the voices' sum peaks.
  const auto heaviest = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) {
    return a.voices < b.voices;
  });
  float outputPeak = 0;
  int limited = 0, sounding = 0;
  for (const FrameLevels& f : frames) {
    outputPeak = std::max(outputPeak, f.output);
    if (f.voices > 0.01f) ++sounding;
    if (f.gain < 0.891f) ++limited;  // -1 dB
  }
  std::printf("%s: %zu frames; heaviest explosion at frame %d: sum of voices %.2f (%+.1f dBFS),"
              " output %.3f (%+.1f dBFS), limiter %+.1f dB; output peak %+.2f dBFS;"
              " limiting over 1 dB in %d of %d sounding frames\n",
              GetParam().name, frames.size(), int(heaviest - frames.begin()), heaviest->voices,
              Db(heaviest->voices), heaviest->output, Db(heaviest->output), Db(heaviest->gain),
              Db(outputPeak), limited, sounding);
  EXPECT_GT(heaviest->voices * audio::MasterBus::kMakeUpGain, GetParam().loudestInput)
      << "the recorded fight is too quiet to test";
  EXPECT_LE(outputPeak, audio::MasterBus::kCeiling);
  EXPECT_LE(double(limited), GetParam().limitingAtMost * sounding) << "the limiter pumps";
}

// The default settings (effects 16, songs 40) and the loudest the
// configuration menu offers (60 for both: gain 0.49), at normal speed and
// with fast forward held; the limiter's input reaches +5 and +11 dBFS there.
// Fast forward at the loudest settings is a wall of sixteen frames of
// explosions at once over a song at full loudness: the limiter is at work
// most of the time there, and what must hold is that nothing clips.
INSTANTIATE_TEST_SUITE_P(
    Runs, MixLevels,
    ::testing::Values(RunCase{"DefaultVolumes", "normal.log", 0, 0.3f, 0.05},
                      RunCase{"LoudestVolumes", "normal.log", 60, 0.6f, 0.05},
                      RunCase{"DefaultVolumesFastForward", "fast_forward.log", 0, 1.0f, 0.5},
                      RunCase{"LoudestVolumesFastForward", "fast_forward.log", 60, 2.0f, 0.7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
