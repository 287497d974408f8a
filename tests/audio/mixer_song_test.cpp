// Songs: loops that come back to their loop start without a seam, stopping
// and resuming, and songs loaded over and over without running out of
// handles or files.
#include <cmath>

#include "platform/common/data_files.h"
#include "platform/kit.h"
#include "tests/audio/audio_fixtures.h"

namespace audio_test {
namespace {

// At 44100 frames a second, the marker sits at frame 22050, which is 500 ms into the one-second
// song.
constexpr int kRate = 44100;
constexpr int kSongFrames = kRate;  // one second
constexpr int kMarkerFrame = kRate / 2;

// Half a second of a low tone, then a high one from the loop point on, so a
// loop back to the wrong place cannot pass for the right one.
class SongTest : public SoundFolderTest {
 protected:
  void SetUp() override {
    SoundFolderTest::SetUp();
    // Stereo song: 22050 frames at 330 Hz, then 22050 frames at 1320 Hz.
    WriteOgg(HostFile("song.ogg"), kRate, 2,
             Concat(Tone(kRate, 2, kMarkerFrame, 330, 0.5),
                    Tone(kRate, 2, kSongFrames - kMarkerFrame, 1320, 0.5)));
    // The reference is decoded back from the written file, so the comparisons measure the mixer
    // and not the encoder's loss.
    reference_ = DecodeOgg(HostFile("song.ogg"));
    // Samples are interleaved, so 44100 frames hold 88200 floats.
    ASSERT_EQ(reference_.size(), size_t{kSongFrames} * 2);
  }

  // Largest difference between mixed frames [at, at + count) and reference
  // frames [from, from + count).
  float Distance(const std::vector<float>& mixed, size_t at, size_t from, size_t count) const {
    float worst = 0.0f;
    // Frames are counted in stereo pairs, hence the factor of 2. Nothing checks bounds: both
    // ranges must lie inside their vectors.
    for (size_t i = 0; i < count * 2; ++i) {
      worst = std::max(worst, std::fabs(mixed[at * 2 + i] - reference_[from * 2 + i]));
    }
    return worst;
  }

  std::vector<float> reference_;
};

struct LoopCase {
  const char* name;
  bool streaming;
  int loopStartMs;
  int expectedLoopFrame;
};

class SongLoopTest : public SongTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SongLoopTest, ComesBackToTheLoopStartAtEveryEnd) {
  const LoopCase& c = GetParam();
  // The marker makes the two halves different enough to tell apart.
  ASSERT_GT(Distance(reference_, 0, kMarkerFrame, 2000), 0.3f);

  audio::Mixer mixer;
  mixer.SetStreaming(c.streaming);
  int song = mixer.Load(GamePath("song.ogg").c_str(), 3);
  ASSERT_GT(song, 0);
  ASSERT_EQ(mixer.Play(song, kPlayLoop, 1), 0);
  // The loop start is given in milliseconds and set after Play, while the song is already running.
  ASSERT_EQ(mixer.SetLoopStart(c.loopStartMs, song), 0);

  // At the marker: 44100 - 22050 = 22050 frames per loop pass; from the top it is the whole 44100.
  const int loopLength = kSongFrames - c.expectedLoopFrame;
  // The whole song, two loop passes and 1000 spare frames; at the marker that is 44100 + 44100 +
  // 1000 = 89200 frames.
  std::vector<float> mixed = MixFrames(mixer, kSongFrames + 2 * loopLength + 1000);
  // The first pass must match almost exactly; the passes after the loop point get a looser 1e-4.
  EXPECT_LT(Distance(mixed, 0, 0, kSongFrames), 1e-5f);
  EXPECT_LT(Distance(mixed, kSongFrames, c.expectedLoopFrame, loopLength), 1e-4f)
      << "first pass after the end";
  EXPECT_LT(Distance(mixed, kSongFrames + loopLength, c.expectedLoopFrame, loopLength), 1e-4f)
      << "second pass";
  EXPECT_EQ(mixer.IsPlaying(song), 1);
}

// One millisecond is 44.1 frames and is expected as frame 44; a loop start of 5000 ms, past the
// one-second song, is expected to loop from frame 0.
INSTANTIATE_TEST_SUITE_P(
    Loops, SongLoopTest,
    ::testing::Values(LoopCase{"StreamedAtMarker", true, 500, kMarkerFrame},
                      LoopCase{"DecodedWholeAtMarker", false, 500, kMarkerFrame},
                      LoopCase{"StreamedFromTheTop", true, 0, 0},
                      LoopCase{"StreamedOddMillisecond", true, 1, 44},
                      LoopCase{"LoopStartPastTheEndLoopsWhole", true, 5000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResumeCase {
  const char* name;
  bool pumpWhileStopped;  // lets the stopped song give back its decoder
};

class SongResumeTest : public SongTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(SongResumeTest, StopThenResumeCarriesOnWhereTheFadeEnded) {
  audio::Mixer mixer;
  mixer.SetStreaming(true);
  int song = mixer.Load(GamePath("song.ogg").c_str(), 3);
  ASSERT_EQ(mixer.Play(song, kPlayOnce, 1), 0);
  MixFrames(mixer, 10000);

  ASSERT_EQ(mixer.Stop(song), 0);
  EXPECT_EQ(mixer.IsPlaying(song), 0);
  // The frames mixed after Stop hold the fade: sound in its first 20 frames, silence from
  // kStopFadeFrames up to 2000.
  std::vector<float> fade = MixFrames(mixer, 2000);
  EXPECT_GT(PeakOf(fade, 0, 20), 0.05f) << "stops with a short fade, not a cut";
  EXPECT_EQ(PeakOf(fade, audio::Mixer::kStopFadeFrames, 2000), 0.0f);
  // With the pump the stopped song may give back its decoder; the resume below must match either
  // way.
  if (GetParam().pumpWhileStopped) mixer.Pump();

  // A last argument of 0 resumes: playback goes on from 10000 + kStopFadeFrames, so the fade
  // frames count as played.
  ASSERT_EQ(mixer.Play(song, kPlayOnce, 0), 0);
  std::vector<float> resumed = MixFrames(mixer, 5000);
  EXPECT_LT(Distance(resumed, 0, 10000 + audio::Mixer::kStopFadeFrames, 5000), 1e-4f);

  // A last argument of 1 starts again from frame 0.
  ASSERT_EQ(mixer.Play(song, kPlayOnce, 1), 0);
  EXPECT_LT(Distance(MixFrames(mixer, 5000), 0, 0, 5000), 1e-5f) << "from the start again";
}

INSTANTIATE_TEST_SUITE_P(Resume, SongResumeTest,
                         ::testing::Values(ResumeCase{"RingKept", false},
                                           ResumeCase{"DecoderReleased", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menus start a song each time they open and may never free the last
// one; that must not use up the kit's files or the sound table.
TEST_F(SongTest, SongsLoadedAgainAndAgainDoNotRunOutOfFiles) {
  audio::Mixer mixer;
  mixer.SetStreaming(true);
  int previous = 0;
  // Running kMaxDataFiles + 100 loads means a file kept open by each song would exhaust the files
  // well before the loop ends.
  for (int i = 0; i < kMaxDataFiles + 100; ++i) {
    // The first pass stops handle 0 and no result is checked; songs are stopped but never freed.
    mixer.Stop(previous);
    int song = mixer.Load(GamePath("song.ogg").c_str(), 3);
    ASSERT_GT(song, 0) << "load " << i;
    mixer.Play(song, kPlayLoop, 1);
    MixFrames(mixer, 300);
    previous = song;
  }
  // Although none of the stopped songs is freed, no more than two data files stay open.
  EXPECT_LE(OpenDataFileCount(), 2);
  EXPECT_EQ(mixer.IsPlaying(previous), 1);
}

TEST_F(SongTest, FreedHandlesAreRecycledButOldHandlesStayDead) {
  audio::Mixer mixer;
  mixer.SetStreaming(true);
  int first = mixer.Load(GamePath("song.ogg").c_str(), 3);
  mixer.Play(first, kPlayLoop, 1);
  ASSERT_EQ(mixer.Free(first), 0);
  // Free closes the file at once, even though the song was playing.
  EXPECT_EQ(OpenDataFileCount(), 0);
  EXPECT_EQ(PeakOf(MixFrames(mixer, 1000), 0, 1000), 0.0f);

  int second = mixer.Load(GamePath("song.ogg").c_str(), 3);
  ASSERT_GT(second, 0);
  EXPECT_NE(second, first);
  // The braced list makes all six calls in order, Free last, before any check; each stale call
  // must return -1.
  for (int call : {mixer.Play(first, kPlayOnce, 1), mixer.Stop(first), mixer.IsPlaying(first),
                   mixer.SetVolume(100, first), mixer.SetLoopStart(10, first), mixer.Free(first)}) {
    EXPECT_EQ(call, -1);
  }
  // The new sound has not been played, so a stale Play that reached it would show as 1 here.
  EXPECT_EQ(mixer.IsPlaying(second), 0) << "the stale handle must not reach the new sound";
  // The low 16 bits match while the whole handles differ, so the upper bits are what tell a reused
  // slot's handles apart.
  EXPECT_EQ(second & 0xFFFF, first & 0xFFFF) << "the freed slot is taken again";
}

TEST_F(SongTest, EffectsFillingEveryVoiceLeaveTheSongAlone) {
  // Mono 16-bit WAV, one second of the constant sample value 1000.
  WriteWave(HostFile("fx.wav"), kRate, 1, 16, std::vector<int>(kRate, 1000));
  audio::Mixer mixer;
  mixer.SetStreaming(true);
  int song = mixer.Load(GamePath("song.ogg").c_str(), 3);
  mixer.Play(song, kPlayLoop, 1);
  MixFrames(mixer, 1000);
  std::vector<int> effects;
  // Three plays for each of kVoiceCount effects ask for three times as many voices as there are.
  for (int i = 0; i < audio::Mixer::kVoiceCount; ++i) {
    effects.push_back(mixer.Load(GamePath("fx.wav").c_str(), 3));
    for (int play = 0; play < 3; ++play) mixer.Play(effects.back(), kPlayOnce, 1);
  }
  EXPECT_EQ(mixer.IsPlaying(song), 1);
  EXPECT_EQ(mixer.IsPlaying(effects.back()), 1) << "the newest effects got voices";
  for (int effect : effects) mixer.Free(effect);
  // The song has mixed only 1000 frames so far, so its next 2000 must match reference frames from
  // 1000 on, with none lost to the effects.
  EXPECT_LT(Distance(MixFrames(mixer, 2000), 0, 1000, 2000), 1e-4f) << "the song went on unbroken";
}

TEST_F(SongTest, PlayOnceEndsAndFallsSilent) {
  audio::Mixer mixer;
  mixer.SetStreaming(true);
  int song = mixer.Load(GamePath("song.ogg").c_str(), 3);
  mixer.Play(song, kPlayOnce, 1);
  std::vector<float> mixed = MixFrames(mixer, kSongFrames + 4000);
  EXPECT_LT(Distance(mixed, 0, 0, kSongFrames), 1e-5f);
  // The 4000 frames after the end must be silent.
  EXPECT_EQ(PeakOf(mixed, kSongFrames, kSongFrames + 4000), 0.0f);
  EXPECT_EQ(mixer.IsPlaying(song), 0);
  // The file count is checked only after a Pump.
  mixer.Pump();
  EXPECT_EQ(OpenDataFileCount(), 0) << "a finished song gives back its file";
}

}  // namespace
}  // namespace audio_test
