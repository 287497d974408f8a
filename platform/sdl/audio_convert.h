// Everything the mixer plays is stereo float at one rate; this turns any
// PCM layout into that. It keeps its state between pieces, so a song fed in
// chunks, and across the jump of its loop, converts without a join.
// Rate changes use cubic (Catmull-Rom) interpolation: clean enough for
// effects and songs made at another rate, and cheap. At the mix rate the
// samples pass through unchanged.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstddef>
#include <vector>

namespace audio {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

class MixConverter {
 public:
  // format: AUDIO_U8, AUDIO_S16SYS, AUDIO_S32SYS or AUDIO_F32SYS.
  MixConverter(SDL_AudioFormat format, int channels, int rate);

  bool Ok() const { return bytesPerSample_ > 0 && channels_ > 0 && rate_ > 0; }
  bool Put(const void* data, int bytes);
  void Flush();  // the input has ended: let out what the interpolation holds back
  void Clear();  // forget everything queued (a jump elsewhere in the file)
  int AvailableFrames() const { return static_cast<int>((output_.size() - outputRead_) / kMixChannels); }
  int Get(float* frames, int maxFrames);
  void GetAll(std::vector<float>& out);  // drains everything queued onto the end of out

 private:
  float SampleAt(const unsigned char* bytes) const;
  void Resample();

  SDL_AudioFormat format_;
  int bytesPerSample_ = 0;
  int channels_;
  int rate_;
  double step_;               // input frames per output frame
  std::vector<float> input_;  // stereo input frames, from the one before position_
  double position_ = 1.0;
  std::vector<float> output_;
  size_t outputRead_ = 0;
};

}  // namespace audio
