// Sounds decoded whole at load: effects (WAV) and, when streaming is off,
// songs. Samples are in the mix format, ready to be summed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

struct PcmClip {
  std::vector<float> samples;  // interleaved stereo at the mix rate
  int64_t FrameCount() const { return static_cast<int64_t>(samples.size() / 2); }
};

enum class SoundFileKind { kMissing, kUnknown, kWave, kOggVorbis };

// Tells the file's kind from its first bytes, not from its name.
SoundFileKind SniffSoundFile(const std::string& path);

// nullptr when the file cannot be read or decoded.
std::shared_ptr<const PcmClip> LoadWaveClip(const std::string& path);
std::shared_ptr<const PcmClip> LoadOggClip(const std::string& path);

}  // namespace audio
