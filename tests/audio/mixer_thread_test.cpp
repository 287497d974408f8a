// The audio callback mixes on its own thread while the game loads, plays,
// stops and frees. Run under ThreadSanitizer or AddressSanitizer this shows
// races and use-after-free; on its own it shows crashes and lost state.
#include <atomic>
#include <thread>

#include "platform/kit.h"
#include "tests/audio/audio_fixtures.h"

namespace audio_test {
namespace {

using MixerThreadTest = SoundFolderTest;

TEST_F(MixerThreadTest, GameCallsWhileTheCallbackMixes) {
  WriteWave(HostFile("fx.wav"), 22050, 1, 16, std::vector<int>(3000, 5000));
  WriteOgg(HostFile("song.ogg"), 44100, 2, Tone(44100, 2, 30000, 440, 0.5));
  audio::Mixer mixer;
  mixer.SetStreaming(true);

  std::atomic<bool> running{true};
  std::atomic<long> blocks{0};
  std::thread callback([&] {
    std::vector<float> out(256 * 2);
    while (running.load()) {
      mixer.Mix(out.data(), 256);
      blocks.fetch_add(1);
    }
  });

  int effect = mixer.Load(GamePath("fx.wav").c_str(), 3);
  int song = 0;
  for (int round = 0; round < 150; ++round) {
    if (round % 10 == 0) {  // a scene change: a new song, the old one dropped
      mixer.Stop(song);
      mixer.Free(song);
      song = mixer.Load(GamePath("song.ogg").c_str(), 3);
      ASSERT_GT(song, 0);
      mixer.SetVolume(round, song);
      mixer.Play(song, round % 20 == 0 ? kPlayLoop : kPlayOnce, 1);
      mixer.SetLoopStart(100, song);
    }
    mixer.Stop(effect);
    mixer.Play(effect, kPlayOnce, 1);
    mixer.SetVolume(round % 256, effect);
    if (round % 7 == 0) mixer.Stop(song);
    if (round % 7 == 3) mixer.Play(song, kPlayLoop, 0);
    mixer.Pump();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  int freed = song;
  mixer.Free(freed);
  running.store(false);
  callback.join();

  EXPECT_GT(blocks.load(), 100) << "the callback really ran alongside";
  EXPECT_EQ(mixer.IsPlaying(freed), -1);
  // The table came through intact: the effect still plays at its level.
  mixer.SetVolume(255, effect);
  mixer.Stop(effect);
  mixer.Play(effect, kPlayOnce, 1);
  EXPECT_NEAR(MixFrames(mixer, audio::Mixer::kStopFadeFrames + 100).back(), 5000 / 32768.0f, 1e-3f);
}

}  // namespace
}  // namespace audio_test
