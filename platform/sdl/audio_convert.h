// Everything the mixer plays is stereo float at one rate; this turns any
// PCM layout into that, keeping filter state between pieces so a song fed
// in chunks (and across its loop seam) converts without joins.
#pragma once

#include <SDL2/SDL_audio.h>

#include <vector>

namespace audio {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

class MixConverter {
 public:
  MixConverter(SDL_AudioFormat format, int channels, int rate);
  ~MixConverter();
  MixConverter(const MixConverter&) = delete;
  MixConverter& operator=(const MixConverter&) = delete;

  bool Ok() const { return stream_ != nullptr; }
  bool Put(const void* data, int bytes);
  void Flush();  // the input has ended: release what the resampler holds back
  void Clear();  // forget everything queued (a seek)
  int AvailableFrames() const;
  int Get(float* frames, int maxFrames);
  // Drains everything queued onto the end of `out`.
  void GetAll(std::vector<float>& out);

 private:
  SDL_AudioStream* stream_ = nullptr;
};

}  // namespace audio
