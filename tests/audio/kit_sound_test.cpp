// The kit's sound calls over a real (dummy) SDL audio device: the device
// opens by itself, takes frames in real time, and shuts down cleanly.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/kit.h"
#include "tests/audio/audio_fixtures.h"

namespace audio_test {
namespace {

using KitSoundTest = SoundFolderTest;

TEST_F(KitSoundTest, CallsWorkThroughTheDeviceAndSoundsEndInRealTime) {
  // The 0 leaves any driver already chosen in the environment in place.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // 2205 frames at 44100 Hz is 50 ms, far inside the 3 s wait below.
  WriteWave(HostFile("blip.wav"), 44100, 1, 16, std::vector<int>(2205, 4000));  // 50 ms
  WriteOgg(HostFile("song.ogg"), 44100, 2, Tone(44100, 2, 44100, 440, 0.5));

  EXPECT_EQ(SetSoundDataMode(2), 0);
  // A missing file gives -1, and -1 is refused as a handle.
  EXPECT_EQ(LoadSound("sound\\missing.wav", 3), -1);
  EXPECT_EQ(PlaySound(-1, kPlayOnce, 1), -1);
  int blip = LoadSound("sound\\blip.wav", 3);
  int song = LoadSound("sound\\song.ogg", 3);
  ASSERT_GT(blip, 0);
  ASSERT_GT(song, 0);
  EXPECT_EQ(SetSoundVolume(40, song), 0);
  EXPECT_EQ(PlaySound(song, kPlayLoop, 1), 0);
  EXPECT_EQ(SetSoundLoopStart(250, song), 0);

  // Stopping a sound that is not playing still returns 0.
  EXPECT_EQ(StopSound(blip), 0);
  EXPECT_EQ(PlaySound(blip, kPlayOnce, 1), 0);
  EXPECT_EQ(IsSoundPlaying(blip), 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The device takes frames in real time on its own, so the test only polls until the effect ends
  // or the deadline passes.
  while (IsSoundPlaying(blip) == 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(IsSoundPlaying(blip), 0) << "the device consumed the effect";
  EXPECT_EQ(IsSoundPlaying(song), 1) << "the looping song goes on";

  EXPECT_EQ(FreeSound(song), 0);
  // A freed handle names nothing, hence -1 rather than 0.
  EXPECT_EQ(IsSoundPlaying(song), -1);
  AudioShutdown();
  EXPECT_EQ(PlaySound(blip, kPlayOnce, 1), -1) << "shutdown released everything";
}

}  // namespace
}  // namespace audio_test
