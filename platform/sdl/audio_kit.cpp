// The kit's sound calls over the process-wide mixer, and the SDL device that
// feeds it.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/common/data_files.h"
#include "platform/kit.h"
#include "platform/sdl/audio_mixer.h"

namespace {

class AudioOutput {
 public:
  ~AudioOutput() { Close(); }

  // Opens the device the first time sound is used. Failing once means
  // silence for the rest of the run, announced once.
  void EnsureOpen(audio::Mixer& mixer) {
    if (state_ != State::kUntried) return;
    state_ = State::kSilent;
    silentClock_ = Clock::now();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "pellunato: no sound: %s\n", SDL_GetError());
      return;
    }
    SDL_AudioSpec want{};
    want.freq = audio::kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = audio::kMixChannels;
    want.samples = 1024;  // ~23 ms
    want.callback = [](void* user, Uint8* stream, int bytes) {
      static_cast<audio::Mixer*>(user)->Mix(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(sizeof(float) * 2));
    };
    want.userdata = &mixer;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
      std::fprintf(stderr, "pellunato: no sound: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    state_ = State::kOpen;
    SDL_PauseAudioDevice(device_, 0);
  }

  // Without a device nothing would ever take frames from the mixer, and
  // sounds would "play" forever; the clock takes them instead.
  void DriveSilently(audio::Mixer& mixer) {
    if (state_ != State::kSilent) return;
    Clock::time_point now = Clock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - silentClock_);
    int frames = static_cast<int>(std::min<int64_t>(elapsed.count(), 1000) * audio::kMixRate / 1000);
    if (frames <= 0) return;
    silentClock_ = now;
    float discard[audio::Mixer::kBlockFrames * audio::kMixChannels];
    for (int done = 0; done < frames; done += audio::Mixer::kBlockFrames) {
      mixer.Mix(discard, std::min(audio::Mixer::kBlockFrames, frames - done));
    }
  }

  void Close() {
    if (state_ == State::kOpen) {
      SDL_CloseAudioDevice(device_);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = 0;
    state_ = State::kUntried;
  }

 private:
  using Clock = std::chrono::steady_clock;
  enum class State { kUntried, kOpen, kSilent };
  State state_ = State::kUntried;
  SDL_AudioDeviceID device_ = 0;
  Clock::time_point silentClock_;
};

// The device is declared after the mixer so that it closes first at exit.
struct AudioSystem {
  audio::Mixer mixer;
  AudioOutput output;
};

AudioSystem& System() {
  // Songs hold kit files until the very end; making sure the kit's file
  // table exists first makes it outlive them at exit.
  static const int filesFirst = OpenDataFileCount();
  (void)filesFirst;
  static AudioSystem system;
  return system;
}

audio::Mixer& ReadyMixer() {
  System().output.EnsureOpen(System().mixer);
  return System().mixer;
}

// Every call pumps afterwards, so songs stay fed even where a scene does not
// present frames for a while (loading).
template <typename Result>
Result Pumped(Result result) {
  AudioPump();
  return result;
}

}  // namespace

audio::Mixer& KitMixer() { return System().mixer; }

void AudioPump() {
  System().mixer.Pump();
  System().output.DriveSilently(System().mixer);
}

void AudioShutdown() {
  System().output.Close();
  System().mixer.FreeAll();
}

int SetSoundDataMode(int mode) {
  KitMixer().SetStreaming(mode != 0);
  return 0;
}

int LoadSound(const char* path, int buffers, int /*unused*/) {
  return Pumped(ReadyMixer().Load(path, buffers));
}

// No pump here: the start has just decoded ahead, and a looping song must
// not reach its end before the loop start that follows this call is set.
int PlaySound(int sound, int playType, int fromStart) {
  return ReadyMixer().Play(sound, playType, fromStart);
}

int StopSound(int sound) { return Pumped(ReadyMixer().Stop(sound)); }

int IsSoundPlaying(int sound) { return Pumped(ReadyMixer().IsPlaying(sound)); }

int SetSoundVolume(int volume, int sound) { return Pumped(ReadyMixer().SetVolume(volume, sound)); }

int SetSoundLoopStart(int milliseconds, int sound) {
  return Pumped(ReadyMixer().SetLoopStart(milliseconds, sound));
}

int FreeSound(int sound) { return Pumped(ReadyMixer().Free(sound)); }
