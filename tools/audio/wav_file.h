// 16-bit PCM WAV files: the game's sound effects and the speech
// synthesiser's output that the greetings are made from.
#pragma once
#include <string>
#include <vector>

namespace audio {

struct PcmSound {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// Samples are clamped to -1..1 and rounded to 16 bits.
bool WriteWav16(const std::string& path, const PcmSound& sound);

// Reads the fmt and data chunks of a 16-bit PCM file, skipping any other
// chunk; returns false for anything else.
bool ReadWav16(const std::string& path, PcmSound& sound);

}  // namespace audio
