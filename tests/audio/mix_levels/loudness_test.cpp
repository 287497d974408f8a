// How loud the game sounds at its default settings, measured on the mixer's
// output the way loudness meters measure programme material (libebur128:
// K-weighted, gated integrated loudness in LUFS; true peak from oversampled
// samples): every song on its own, and the effects of a recorded stage
// against the stage's music.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/game_folder.h"
#include "platform/kit.h"
#include "platform/sdl/audio_mixer.h"
#include "sound_log.h"

namespace {

namespace fs = std::filesystem;
using mix_test::kFrameSamples;

constexpr int kLoudestVolume = 60;  // the top of the configuration menu's volume steps

// Where game music is usually mastered, and the least room a peak keeps
// below full scale once it is converted back to a waveform.
constexpr double kSongLoudness = -18.0;
constexpr double kSongTolerance = 2.0;
constexpr double kTruePeakLimit = -1.0;

// The balance of a stage at the default settings. The music carries it and
// the effects, most of them shots and hits, sit under it on average, as the
// settings themselves put them (effects 16, music 40); their loudest
// seconds (a boss's explosions) come near the music, neither drowned by it
// nor burying it.
constexpr struct {
  double least, most;
} kEffectsUnderMusic = {4.0, 9.0};  // LU, integrated over the stage
constexpr double kLoudestSecondsFromMusic = 4.0;  // LU, short-term

// Integrated loudness, short-term loudness and true peak of stereo output.
class Meter {
 public:
  Meter()
      : state_(ebur128_init(2, audio::kMixRate, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_TRUE_PEAK),
               [](ebur128_state* s) { ebur128_destroy(&s); }) {}

  void Add(const std::vector<float>& stereo) {
    ebur128_add_frames_float(state_.get(), stereo.data(), stereo.size() / 2);
    frames_ += stereo.size() / 2;
  }
  // Short-term (3 s) loudness now; -inf before the first 3 s.
  double ShortTerm() {
    double loudness = -HUGE_VAL;
    if (frames_ >= 3u * audio::kMixRate) ebur128_loudness_shortterm(state_.get(), &loudness);
    return loudness;
  }
  double Integrated() {
    double loudness = -HUGE_VAL;
    ebur128_loudness_global(state_.get(), &loudness);
    return loudness;
  }
  double TruePeakDb() {
    double peak = 0;
    for (unsigned c = 0; c < 2; ++c) {
      double side = 0;
      ebur128_true_peak(state_.get(), c, &side);
      peak = std::max(peak, side);
    }
    return 20.0 * std::log10(std::max(peak, 1e-9));
  }
  double Seconds() const { return double(frames_) / audio::kMixRate; }

 private:
  std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state_;
  size_t frames_ = 0;
};

std::vector<mix_test::SoundCall> RecordedStage() {
  return mix_test::ReadSoundLog(std::string(PELLUNATO_BOSS_FIGHT_DIR) + "/normal.log");
}

// Every song file of the sound folder, by name.
std::vector<std::string> SongFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::path(PELLUNATO_GAME_DIR) / "sound"))
    if (mix_test::IsSong(entry.path().string())) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A song played once through, start to end of its file (intro and one pass
// of its loop), as it leaves the mixer at `volume`.
Meter PlaySong(const std::string& file, int volume) {
  audio::Mixer mixer;
  mixer.SetStreaming(true);  // as the game sets it at start-up
  const int song = mixer.Load(("sound\\" + file).c_str(), 3);
  mixer.SetVolume(volume, song);
  mixer.Play(song, kPlayOnce, 1);
  Meter meter;
  std::vector<float> block(kFrameSamples * 2);
  while (mixer.IsPlaying(song) == 1) {
    mixer.Pump();
    mixer.Mix(block.data(), kFrameSamples);
    meter.Add(block);
  }
  return meter;
}

class Loudness : public ::testing::Test {
 protected:
  void SetUp() override { SetGameFolder(PELLUNATO_GAME_DIR); }
  void TearDown() override { SetGameFolder(""); }
};

TEST_F(Loudness, EverySongAtTheDefaultMusicVolume) {
  const int defaultVolume = mix_test::RecordedVolume(RecordedStage(), ".ogg");
  ASSERT_GT(defaultVolume, 0) << "no music volume in the recorded run";
  const std::vector<std::string> songs = SongFiles();
  ASSERT_EQ(songs.size(), 15u);
  for (const std::string& file : songs) {
    SCOPED_TRACE(file);
    Meter atDefault = PlaySong(file, defaultVolume);
    Meter atLoudest = PlaySong(file, kLoudestVolume);
    std::printf("%-18s %6.1f s  volume %d: %6.2f LUFS, true peak %6.2f dBTP;"
                "  volume %d: %6.2f LUFS, true peak %6.2f dBTP\n",
                file.c_str(), atDefault.Seconds(), defaultVolume, atDefault.Integrated(),
                atDefault.TruePeakDb(), kLoudestVolume, atLoudest.Integrated(), atLoudest.TruePeakDb());
    ASSERT_GT(atDefault.Seconds(), 4.0) << "the song did not play";
    EXPECT_NEAR(atDefault.Integrated(), kSongLoudness, kSongTolerance);
    EXPECT_LE(atDefault.TruePeakDb(), kTruePeakLimit);
    EXPECT_LE(atLoudest.TruePeakDb(), kTruePeakLimit);
  }
}

// The run's songs or its effects alone, as they leave the mixer at the
// recorded (default) settings, with the short-term loudness of every second
// in which they sound.
struct Part {
  Meter meter;
  std::vector<double> shortTerm;
};

Part PlayStagePart(const std::vector<mix_test::SoundCall>& calls, bool songs) {
  audio::Mixer mixer;
  mixer.SetStreaming(true);
  mix_test::SoundLogPlayer player(
      mixer, calls, {.keep = [songs](const std::string& path) { return mix_test::IsSong(path) == songs; }});
  Part part;
  std::vector<float> block(kFrameSamples * 2);
  const int framesPerSecond = audio::kMixRate / kFrameSamples;
  for (int frame = 0; frame <= player.LastFrame(); ++frame) {
    player.RunFrame();
    mixer.Pump();
    mixer.Mix(block.data(), kFrameSamples);
    part.meter.Add(block);
    const double shortTerm = part.meter.ShortTerm();
    if (frame % framesPerSecond == 0 && shortTerm > -70.0) part.shortTerm.push_back(shortTerm);
  }
  std::sort(part.shortTerm.begin(), part.shortTerm.end());
  return part;
}

double Percentile(const std::vector<double>& sorted, double share) {
  return sorted.empty() ? -HUGE_VAL : sorted[size_t(share * (sorted.size() - 1))];
}

TEST_F(Loudness, TheEffectsOfAStageAgainstItsMusic) {
  const std::vector<mix_test::SoundCall> calls = RecordedStage();
  ASSERT_GT(calls.size(), 1000u) << "no recorded stage";
  Part music = PlayStagePart(calls, true);
  Part effects = PlayStagePart(calls, false);
  std::printf("%.0f s of play; music %.2f LUFS, effects %.2f LUFS; effects short-term: "
              "median %.1f, 90th percentile %.1f, loudest %.1f LUFS over %zu seconds;"
              " music short-term median %.1f\n",
              music.meter.Seconds(), music.meter.Integrated(), effects.meter.Integrated(),
              Percentile(effects.shortTerm, 0.5), Percentile(effects.shortTerm, 0.9),
              Percentile(effects.shortTerm, 1.0), effects.shortTerm.size(), Percentile(music.shortTerm, 0.5));
  EXPECT_NEAR(music.meter.Integrated(), kSongLoudness, kSongTolerance);
  const double under = music.meter.Integrated() - effects.meter.Integrated();
  EXPECT_GE(under, kEffectsUnderMusic.least) << "the effects cover the music";
  EXPECT_LE(under, kEffectsUnderMusic.most) << "the effects are lost under the music";
  EXPECT_NEAR(Percentile(effects.shortTerm, 1.0), music.meter.Integrated(), kLoudestSecondsFromMusic);
}

}  // namespace
