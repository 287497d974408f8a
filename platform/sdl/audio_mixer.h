// The game's own mixer: a table of loaded sounds and a fixed set of voices
// summed into stereo float. It knows nothing of the audio device: the SDL
// callback (or a test) asks it for frames with Mix, and the game thread
// keeps its songs decoded ahead with Pump.
//
// Handles: the low 16 bits are the table slot, the bits above a generation
// count that starts at 1. A freed slot is reused with a new generation, so a
// stale handle is simply unknown, and 0 (the game's "no sound") never names
// a sound.
//
// Volume 0..255 follows a gentle curve, 10·log10(v/255) dB (amplitude
// sqrt(v/255)): the game's settings run 0..60 in steps of 4, and on a linear
// scale the lower steps would all sound alike and nearly silent.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/audio_clip.h"
#include "platform/sdl/audio_master.h"
#include "platform/sdl/audio_stream.h"

namespace audio {

class Mixer {
 public:
  static constexpr int kVoiceCount = 64;
  static constexpr int kStopFadeFrames = 128;  // ~3 ms: a stop without a click
  static constexpr int kBlockFrames = 512;

  Mixer() = default;
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Game thread. The same meanings and results as the kit calls.
  void SetStreaming(bool streaming) { streaming_ = streaming; }
  int Load(const char* path, int buffers);
  int Play(int sound, int playType, int fromStart);
  int Stop(int sound);
  int IsPlaying(int sound);
  int SetVolume(int volume, int sound);
  int SetLoopStart(int milliseconds, int sound);
  int Free(int sound);
  void FreeAll();
  // Keeps playing songs decoded ahead and releases the decoders of songs
  // that have stopped.
  void Pump();

  // Audio thread: writes `frames` stereo frames (interleaved) into out: the
  // voices' sum through the master bus.
  void Mix(float* out, int frames);
  // The voices' sum alone, at the sounds' own levels (before the master bus).
  void MixVoices(float* out, int frames);

  static float GainOf(int volume);

 private:
  struct Sound {
    uint32_t generation = 0;
    bool loaded = false;
    int buffers = 1;
    float gain = 1.0f;
    int64_t loopStartFrame = 0;  // clips: where a looping play comes back to
    int64_t resumeFrame = 0;     // clips: where fromStart 0 picks up after a stop
    std::shared_ptr<const PcmClip> clip;
    std::unique_ptr<SongStream> stream;
  };
  struct Voice {
    int slot = -1;  // -1: free
    int64_t frame = 0;
    bool loop = false;
    uint64_t startOrder = 0;
    int fadeLeft = 0;  // > 0 while fading out after a stop
    float gain = 0.0f; // the gain reached so far; moves to the sound's gain in ramps
  };

  Sound* Find(int handle);  // nullptr for -1, 0, stale or freed handles
  int Store(std::shared_ptr<const PcmClip> clip, std::unique_ptr<SongStream> stream, int buffers);
  Voice* TakeVoice();
  void StartVoice(Voice& voice, int slot, int64_t frame, bool loop, float gain);
  int PlayClip(Sound& sound, int slot, bool loop, bool fromStart);
  int PlayStream(Sound& sound, int slot, bool loop, bool fromStart);
  bool StreamVoiceIsActive(int slot);
  void SilenceSlot(int slot);
  void MixVoice(Voice& voice, float* out, int frames);
  int ReadVoice(Voice& voice, Sound& sound, float* dest, int frames);

  std::mutex lock_;  // guards the table and voices against the audio thread
  std::vector<Sound> sounds_;
  std::vector<int> freeSlots_;
  std::array<Voice, kVoiceCount> voices_{};
  uint64_t nextOrder_ = 1;
  bool streaming_ = false;
  std::vector<float> scratch_ = std::vector<float>(kBlockFrames * kMixChannels);
  MasterBus master_;  // audio thread only
};

}  // namespace audio

// The process-wide mixer behind the kit's sound calls, and what the rest of
// the SDL backend calls. AudioPump belongs in every presented frame (it is
// also run by every sound call); AudioShutdown belongs in KitEnd before
// SDL_Quit. The device opens by itself on the first sound call; if it cannot
// open, the game runs silent and the mixer is driven by the clock instead,
// so sounds still end when they would have.
audio::Mixer& KitMixer();
void AudioPump();
void AudioShutdown();
