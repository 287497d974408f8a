// Test sounds written on the spot into a scratch game folder, and helpers
// to run the mixer the way the audio callback and the frame loop would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/audio_mixer.h"

namespace audio_test {

// A fresh game folder with a sound\ folder, made the kit's game folder for
// the test and removed afterwards.
class SoundFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The host path of a file under sound\, and its game path.
  std::string HostFile(const std::string& name) const;
  static std::string GamePath(const std::string& name) { return "sound\\" + name; }

  std::string folder_;
};

// Interleaved samples in the file's own sample format (unsigned for 8 bits).
void WriteWave(const std::string& hostPath, int rate, int channels, int bits,
               const std::vector<int>& samples);
// Interleaved float samples, encoded as Ogg Vorbis.
void WriteOgg(const std::string& hostPath, int rate, int channels, const std::vector<float>& samples);
// What plain vorbisfile makes of the file: the reference a mixed song is
// compared with.
std::vector<float> DecodeOgg(const std::string& hostPath);

// n frames of a sine, interleaved over `channels` (right a little quieter,
// so swapped sides show).
std::vector<float> Tone(int rate, int channels, int frames, double hertz, double amplitude);
std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b);

// Mixes `frames` frames in pieces of one game frame, pumping the songs
// before each piece, as the frame loop and the callback would take turns.
// Voice tests read the voices' sum at the sounds' own levels; the device
// gets the output, through the master bus.
enum class Bus { kVoices, kOutput };
std::vector<float> MixFrames(audio::Mixer& mixer, int frames, int piece = 735, Bus bus = Bus::kVoices);
float PeakOf(const std::vector<float>& samples, size_t fromFrame, size_t toFrame);

}  // namespace audio_test
