// Effects and the rules every sound shares: how many plays of one handle
// sound at once, volume, play-once endings in every file layout, files that
// cannot be used, and handles that name nothing.
#include <cmath>

#include "platform/kit.h"
#include "tests/audio/audio_fixtures.h"

namespace audio_test {
namespace {

constexpr int kRate = 44100;

using EffectTest = SoundFolderTest;

// A rising ramp: the level tells how far into the sound each voice is.
TEST_F(EffectTest, AFourthPlayOfThreeBuffersReplacesTheOldest) {
  std::vector<int> ramp;
  for (int i = 0; i < 20000; ++i) ramp.push_back(i);
  WriteWave(HostFile("ramp.wav"), kRate, 1, 16, ramp);
  audio::Mixer mixer;
  int effect = mixer.Load(GamePath("ramp.wav").c_str(), 3);
  ASSERT_GT(effect, 0);

  auto levelAfter = [&](int frames) { return MixFrames(mixer, frames).back() * 32768.0f; };
  for (int play = 0; play < 3; ++play) {
    mixer.Play(effect, kPlayOnce, 1);
    levelAfter(1000);
  }
  // Voices at 3000, 2000 and 1000 frames; one frame more each:
  EXPECT_NEAR(levelAfter(1), 3000 + 2000 + 1000, 1.0f);
  mixer.Play(effect, kPlayOnce, 1);
  // The oldest has faded out; a new voice started at 0.
  int settle = audio::Mixer::kStopFadeFrames + 72;
  EXPECT_NEAR(levelAfter(settle), (2000 + settle) + (1000 + settle) + (settle - 1), 1.0f);
  EXPECT_EQ(mixer.IsPlaying(effect), 1);
}

TEST_F(EffectTest, StopSilencesEveryVoiceAndRestartingPlaysOneFromTheTop) {
  std::vector<int> level(20000, 8192);
  WriteWave(HostFile("flat.wav"), kRate, 1, 16, level);
  audio::Mixer mixer;
  int effect = mixer.Load(GamePath("flat.wav").c_str(), 3);
  mixer.Play(effect, kPlayOnce, 1);
  mixer.Play(effect, kPlayOnce, 1);
  EXPECT_NEAR(MixFrames(mixer, 500).back(), 0.5f, 1e-4f);

  // The game's rule for effects: stop, then play once from the start.
  mixer.Stop(effect);
  EXPECT_EQ(mixer.IsPlaying(effect), 0);
  mixer.Play(effect, kPlayOnce, 1);
  EXPECT_EQ(mixer.IsPlaying(effect), 1);
  EXPECT_NEAR(MixFrames(mixer, 500).back(), 0.25f, 1e-4f);

  mixer.Stop(effect);
  std::vector<float> after = MixFrames(mixer, 1000);
  EXPECT_EQ(PeakOf(after, audio::Mixer::kStopFadeFrames, 1000), 0.0f);
  EXPECT_EQ(mixer.IsPlaying(effect), 0);
}

struct VolumeCase {
  int volume;
  float expectedGain;
};

class VolumeTest : public EffectTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, ScalesTheLevel) {
  std::vector<int> level(20000, 16384);
  WriteWave(HostFile("flat.wav"), kRate, 2, 16, level);
  audio::Mixer mixer;
  int effect = mixer.Load(GamePath("flat.wav").c_str(), 3);
  mixer.SetVolume(GetParam().volume, effect);
  mixer.Play(effect, kPlayLoop, 1);
  EXPECT_NEAR(MixFrames(mixer, 100).back(), 0.5f * GetParam().expectedGain, 1e-4f);

  // A change while playing glides there within one block, without a jump.
  mixer.SetVolume(255, effect);
  std::vector<float> glide = MixFrames(mixer, 2 * audio::Mixer::kBlockFrames);
  EXPECT_NEAR(glide.back(), 0.5f, 1e-4f);
  float largestStep = 0.0f;
  for (size_t i = 2; i < glide.size(); i += 2) largestStep = std::max(largestStep, std::fabs(glide[i] - glide[i - 2]));
  EXPECT_LT(largestStep, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest,
                         ::testing::Values(VolumeCase{255, 1.0f}, VolumeCase{64, 0.5010f},
                                           VolumeCase{16, 0.2505f}, VolumeCase{0, 0.0f},
                                           VolumeCase{400, 1.0f}, VolumeCase{-8, 0.0f}));

TEST_F(EffectTest, LoudSumsAreLimitedNotWrapped) {
  std::vector<int> level(5000, 30000);
  WriteWave(HostFile("loud.wav"), kRate, 1, 16, level);
  audio::Mixer mixer;
  int effect = mixer.Load(GamePath("loud.wav").c_str(), 3);
  for (int i = 0; i < 3; ++i) mixer.Play(effect, kPlayOnce, 1);
  EXPECT_NEAR(MixFrames(mixer, 100, 735, Bus::kOutput).back(), audio::MasterBus::kCeiling, 1e-4f);
}

// Every layout a sound may come in plays for its own length at the mix
// rate, on both sides, and then stops by itself.
struct PlayOnceCase {
  const char* name;
  const char* file;
  bool streaming;
  int expectedFrames;
};

class PlayOnceTest : public EffectTest, public ::testing::WithParamInterface<PlayOnceCase> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    std::vector<int> unsigned8, stereo16;
    for (int i = 0; i < 2205; ++i) unsigned8.push_back(128 + static_cast<int>(std::lround(100 * std::sin(i * 0.2))));
    for (int i = 0; i < 4410; ++i) {
      int value = static_cast<int>(std::lround(20000 * std::sin(i * 0.1)));
      stereo16.push_back(value & 0xFFFF);
      stereo16.push_back(value & 0xFFFF);
    }
    WriteWave(HostFile("mono8_22k.wav"), 22050, 1, 8, unsigned8);
    WriteWave(HostFile("stereo16_44k.wav"), kRate, 2, 16, stereo16);
    WriteOgg(HostFile("mono_22k.ogg"), 22050, 1, Tone(22050, 1, 4410, 500, 0.6));
    WriteOgg(HostFile("stereo_44k.ogg"), kRate, 2, Tone(kRate, 2, 8820, 500, 0.6));
  }
};

TEST_P(PlayOnceTest, PlaysItsLengthThenStops) {
  const PlayOnceCase& c = GetParam();
  audio::Mixer mixer;
  mixer.SetStreaming(c.streaming);
  int sound = mixer.Load(GamePath(c.file).c_str(), 3);
  ASSERT_GT(sound, 0);
  mixer.Play(sound, kPlayOnce, 1);
  std::vector<float> mixed = MixFrames(mixer, c.expectedFrames - 200);
  EXPECT_EQ(mixer.IsPlaying(sound), 1);
  float left = PeakOf(mixed, c.expectedFrames - 1200, c.expectedFrames - 200);
  EXPECT_GT(left, 0.45f);
  EXPECT_LT(left, 0.85f) << "8-bit samples are unsigned, 16-bit signed";
  // Both sides carry the sound (mono is spread, not put on the left only).
  float right = 0.0f;
  for (size_t i = 1; i < mixed.size(); i += 2) right = std::max(right, std::fabs(mixed[i]));
  EXPECT_GT(right, 0.4f);

  std::vector<float> tail = MixFrames(mixer, 1000);
  EXPECT_EQ(mixer.IsPlaying(sound), 0);
  EXPECT_EQ(PeakOf(tail, 400, 1000), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PlayOnceTest,
    ::testing::Values(PlayOnceCase{"Wave8BitMono22k", "mono8_22k.wav", true, 4410},
                      PlayOnceCase{"Wave16BitStereo44k", "stereo16_44k.wav", true, 4410},
                      PlayOnceCase{"OggMono22kStreamed", "mono_22k.ogg", true, 8820},
                      PlayOnceCase{"OggMono22kWhole", "mono_22k.ogg", false, 8820},
                      PlayOnceCase{"OggStereo44kStreamed", "stereo_44k.ogg", true, 8820}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that cannot be used give -1, and -1 (or the game's 0, "no sound")
// is ignored by every call, whatever else is loaded.
struct BadFileCase {
  const char* name;
  const char* file;
  std::string content;
};

class BadFileTest : public EffectTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, LoadFailsAndLaterCallsAreIgnored) {
  WriteWave(HostFile("good.wav"), kRate, 1, 16, std::vector<int>(5000, 8000));
  WriteOgg(HostFile("good.ogg"), kRate, 2, Tone(kRate, 2, 4410, 440, 0.5));
  const BadFileCase& c = GetParam();
  if (c.content != "<none>") {
    std::string bytes = c.content;
    if (bytes == "<cut ogg>") {  // the start of a real song: headers broken off
      FILE* f = std::fopen(HostFile("good.ogg").c_str(), "rb");
      bytes.assign(300, '\0');
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
    }
    FILE* f = std::fopen(HostFile(c.file).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  for (bool streaming : {true, false}) {
    audio::Mixer mixer;
    mixer.SetStreaming(streaming);
    int good = mixer.Load(GamePath("good.wav").c_str(), 3);
    ASSERT_GT(good, 0);
    EXPECT_EQ(mixer.Load(GamePath(c.file).c_str(), 3), -1);
    for (int handle : {-1, 0}) {
      EXPECT_EQ(mixer.Play(handle, kPlayLoop, 1), -1);
      EXPECT_EQ(mixer.SetVolume(200, handle), -1);
      EXPECT_EQ(mixer.SetLoopStart(100, handle), -1);
      EXPECT_EQ(mixer.Stop(handle), -1);
      EXPECT_EQ(mixer.IsPlaying(handle), -1);
      EXPECT_EQ(mixer.Free(handle), -1);
    }
    EXPECT_EQ(PeakOf(MixFrames(mixer, 1000), 0, 1000), 0.0f);
    EXPECT_EQ(mixer.IsPlaying(good), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFileCase{"Missing", "nothing.ogg", "<none>"},
                      BadFileCase{"Empty", "empty.ogg", ""},
                      BadFileCase{"TextNamedWave", "text.wav", "this is not a sound\n"},
                      BadFileCase{"RiffWithoutWave", "riff.wav", "RIFFxxxxJUNKJUNKJUNKJUNK"},
                      BadFileCase{"OggCutInItsHeaders", "cut.ogg", "<cut ogg>"},
                      BadFileCase{"OggPageOfJunk", "junk.ogg", "OggS" + std::string(200, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace audio_test
