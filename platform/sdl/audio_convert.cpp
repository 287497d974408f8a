#include "platform/sdl/audio_convert.h"

namespace audio {

namespace {
constexpr int kFrameBytes = kMixChannels * static_cast<int>(sizeof(float));
}

MixConverter::MixConverter(SDL_AudioFormat format, int channels, int rate)
    : stream_(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                 kMixChannels, kMixRate)) {}

MixConverter::~MixConverter() {
  if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
}

bool MixConverter::Put(const void* data, int bytes) {
  return bytes <= 0 || SDL_AudioStreamPut(stream_, data, bytes) == 0;
}

void MixConverter::Flush() { SDL_AudioStreamFlush(stream_); }

void MixConverter::Clear() { SDL_AudioStreamClear(stream_); }

int MixConverter::AvailableFrames() const { return SDL_AudioStreamAvailable(stream_) / kFrameBytes; }

int MixConverter::Get(float* frames, int maxFrames) {
  int got = SDL_AudioStreamGet(stream_, frames, maxFrames * kFrameBytes);
  return got < 0 ? 0 : got / kFrameBytes;
}

void MixConverter::GetAll(std::vector<float>& out) {
  int frames = AvailableFrames();
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(frames) * kMixChannels);
  int got = Get(out.data() + at, frames);
  out.resize(at + static_cast<size_t>(got) * kMixChannels);
}

}  // namespace audio
