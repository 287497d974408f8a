/*
 * Keeps a table of loaded sounds and 64 voices, and sums the playing voices through the master bus
 * into stereo float for the audio thread. The game thread works through handles that Find checks
 * against each slot's generation. Voice and volume changes take lock_, which MixVoices holds for a
 * whole buffer. Clips play from shared decoded samples on several voices at once. A song plays on
 * one voice that reads its SongStream; Pump keeps that stream decoded ahead and parks it once no
 * voice uses it.
 */
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/kit.h"

namespace audio {

namespace {

constexpr int kSlotBits = 16;
constexpr int kSlotMask = (1 << kSlotBits) - 1;
// At the limit, 0x7FFF << 16 | 0xFFFF is 0x7FFFFFFF, the largest positive int.
constexpr uint32_t kGenerationLimit = 0x7FFF;  // keeps handles positive

int SlotOf(int handle) { return handle & kSlotMask; }

}  // namespace

Mixer::~Mixer() { FreeAll(); }

// After clamping to 0..255: 255 gives 1, 60 gives about 0.485, and any negative volume gives 0.
float Mixer::GainOf(int volume) {
  return std::sqrt(static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f);
}

Mixer::Sound* Mixer::Find(int handle) {
  if (handle <= 0) return nullptr;
  size_t slot = static_cast<size_t>(SlotOf(handle));
  if (slot >= sounds_.size()) return nullptr;
  Sound& sound = sounds_[slot];
  // A handle matches only while the slot stays loaded with the generation it was made with. Free
  // bumps the generation, so an old handle to a reused slot fails here.
  bool current = sound.loaded && sound.generation == static_cast<uint32_t>(handle) >> kSlotBits;
  return current ? &sound : nullptr;
}

int Mixer::Load(const char* path, int buffers) {
  if (path == nullptr) return -1;
  std::shared_ptr<const PcmClip> clip;
  std::unique_ptr<SongStream> stream;
  switch (SniffSoundFile(path)) {
    case SoundFileKind::kWave:
      clip = LoadWaveClip(path);
      break;
    case SoundFileKind::kOggVorbis:
      if (streaming_) {
        stream = SongStream::Open(path);
      } else {
        clip = LoadOggClip(path);
      }
      break;
    default:
      break;
  }
  if (clip == nullptr && stream == nullptr) return -1;
  // buffers is clamped to 1..kVoiceCount, so 0 becomes 1 and 100 becomes 64.
  return Store(std::move(clip), std::move(stream), std::clamp(buffers, 1, kVoiceCount));
}

int Mixer::Store(std::shared_ptr<const PcmClip> clip, std::unique_ptr<SongStream> stream,
                 int buffers) {
  std::lock_guard<std::mutex> guard(lock_);
  int slot;
  // Freed slots are reused last-freed first, keeping their bumped generation. New slots start at
  // generation 1, and once slot 0xFFFF exists Store returns -1.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else if (sounds_.size() <= static_cast<size_t>(kSlotMask)) {
    slot = static_cast<int>(sounds_.size());
    sounds_.emplace_back();
    sounds_.back().generation = 1;
  } else {
    return -1;
  }
  Sound& sound = sounds_[slot];
  sound.loaded = true;
  sound.buffers = buffers;
  sound.gain = 1.0f;
  sound.loopStartFrame = 0;
  sound.resumeFrame = 0;
  sound.clip = std::move(clip);
  sound.stream = std::move(stream);
  // Slot 3 at generation 2 gives 0x20003. Because the generation is at least 1, no handle is 0.
  return static_cast<int>(sound.generation << kSlotBits) | slot;
}

int Mixer::Play(int handle, int playType, int fromStart) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  bool loop = playType == kPlayLoop;
  if (sound->stream != nullptr) return PlayStream(*sound, SlotOf(handle), loop, fromStart != 0);
  return PlayClip(*sound, SlotOf(handle), loop, fromStart != 0);
}

// Up to `buffers` plays of one clip sound at once; one more fades out the
// oldest of them to make room.
int Mixer::PlayClip(Sound& sound, int slot, bool loop, bool fromStart) {
  std::lock_guard<std::mutex> guard(lock_);
  int playing = 0;
  Voice* oldest = nullptr;
  for (Voice& voice : voices_) {
    if (voice.slot != slot || voice.fadeLeft > 0) continue;
    ++playing;
    if (oldest == nullptr || voice.startOrder < oldest->startOrder) oldest = &voice;
  }
  if (!fromStart && playing > 0) return 0;  // resuming something that plays already
  // At the limit the oldest voice fades, yet a new voice still starts, so for the length of the
  // fade buffers + 1 voices sound.
  if (playing >= sound.buffers) oldest->fadeLeft = kStopFadeFrames;
  // Reaching here with fromStart 0 means nothing was playing, so the clip resumes at the frame
  // Stop recorded, or at 0 if it had played to its end.
  StartVoice(*TakeVoice(), slot, fromStart ? 0 : sound.resumeFrame, loop, sound.gain);
  return 0;
}

// A song has one voice, fed from its ring.
int Mixer::PlayStream(Sound& sound, int slot, bool loop, bool fromStart) {
  SongStream& stream = *sound.stream;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (Voice& voice : voices_) {
      // A fading voice counts too: resuming cancels its fade and keeps its place in the song.
      if (voice.slot == slot && !fromStart) {  // still sounding: carry on
        voice.fadeLeft = 0;
        voice.loop = loop;
        stream.SetLooping(loop);
        return 0;
      }
    }
    SilenceSlot(slot);
  }
  stream.SetLooping(loop);
  if (stream.Drained()) stream.Park();  // it had played to its end: resuming starts again
  // Start runs with lock_ released, so the audio thread keeps mixing meanwhile. A stream that is
  // neither parked nor restarted skips Start, and the new voice reads on from it.
  if ((fromStart || stream.Parked()) && !stream.Start(fromStart)) return -1;
  std::lock_guard<std::mutex> guard(lock_);
  StartVoice(*TakeVoice(), slot, 0, loop, sound.gain);
  return 0;
}

// A free voice, else the oldest fading one, else the oldest effect; a song
// is cut only when every voice is a song.
Mixer::Voice* Mixer::TakeVoice() {
  Voice* best = &voices_[0];
  // The lower rank wins and ties go to the smaller startOrder: free is 0, fading 1, clip 2, song
  // 3.
  auto rank = [this](const Voice& v) {
    if (v.slot < 0) return 0;
    if (v.fadeLeft > 0) return 1;
    return sounds_[v.slot].stream == nullptr ? 2 : 3;
  };
  for (Voice& voice : voices_) {
    if (rank(voice) < rank(*best) ||
        (rank(voice) == rank(*best) && voice.startOrder < best->startOrder)) {
      best = &voice;
    }
  }
  return best;
}

void Mixer::StartVoice(Voice& voice, int slot, int64_t frame, bool loop, float gain) {
  // A new voice takes the sound's gain as it is, so it starts at full level with no ramp up from
  // silence.
  voice = Voice{slot, frame, loop, nextOrder_++, 0, gain};
}

int Mixer::Stop(int handle) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  std::lock_guard<std::mutex> guard(lock_);
  uint64_t newest = 0;
  for (Voice& voice : voices_) {
    if (voice.slot != SlotOf(handle) || voice.fadeLeft > 0) continue;
    voice.fadeLeft = kStopFadeFrames;
    // resumeFrame comes from the newest of the voices being stopped; only clips use it.
    if (voice.startOrder > newest) {
      newest = voice.startOrder;
      sound->resumeFrame = voice.frame;
    }
  }
  return 0;
}

int Mixer::IsPlaying(int handle) {
  if (Find(handle) == nullptr) return -1;
  std::lock_guard<std::mutex> guard(lock_);
  for (const Voice& voice : voices_) {
    if (voice.slot == SlotOf(handle) && voice.fadeLeft == 0) return 1;
  }
  return 0;
}

int Mixer::SetVolume(int volume, int handle) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  std::lock_guard<std::mutex> guard(lock_);
  sound->gain = GainOf(volume);
  return 0;
}

int Mixer::SetLoopStart(int milliseconds, int handle) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  milliseconds = std::max(milliseconds, 0);
  if (sound->stream != nullptr) {
    sound->stream->SetLoopStart(milliseconds);
    return 0;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // int64_t keeps the product from overflowing: 1500 ms becomes 66150 frames.
  sound->loopStartFrame = int64_t{milliseconds} * kMixRate / 1000;
  return 0;
}

int Mixer::Free(int handle) {
  Sound* sound = Find(handle);
  if (sound == nullptr) return -1;
  std::shared_ptr<const PcmClip> clip;
  std::unique_ptr<SongStream> stream;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Voices are released under lock_ before the clip and stream move out, so MixVoices never
    // reads a slot whose data is gone.
    SilenceSlot(SlotOf(handle));
    clip = std::move(sound->clip);
    stream = std::move(sound->stream);
    sound->loaded = false;
    // The generation runs 1..0x7FFF and wraps from 0x7FFF back to 1, never to 0.
    sound->generation = sound->generation % kGenerationLimit + 1;
    freeSlots_.push_back(SlotOf(handle));
  }
  return 0;  // the decoder and samples go here, outside the lock
}

void Mixer::FreeAll() {
  for (size_t slot = 0; slot < sounds_.size(); ++slot) {
    if (sounds_[slot].loaded) Free(static_cast<int>(sounds_[slot].generation << kSlotBits) | slot);
  }
}

void Mixer::SilenceSlot(int slot) {
  // Frees the voices at once, with no fade; callers hold lock_.
  for (Voice& voice : voices_) {
    if (voice.slot == slot) voice.slot = -1;
  }
}

bool Mixer::StreamVoiceIsActive(int slot) {
  std::lock_guard<std::mutex> guard(lock_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.slot == slot; });
}

void Mixer::Pump() {
  for (size_t slot = 0; slot < sounds_.size(); ++slot) {
    SongStream* stream = sounds_[slot].stream.get();
    if (stream == nullptr || stream->Parked()) continue;
    if (StreamVoiceIsActive(static_cast<int>(slot))) {
      stream->Pump();
    } else if (stream->Started()) {
      stream->Park();
    }
  }
}

void Mixer::Mix(float* out, int frames) {
  MixVoices(out, frames);
  master_.Process(out, frames);
}

void Mixer::MixVoices(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * kMixChannels, 0.0f);
  std::lock_guard<std::mutex> guard(lock_);
  for (Voice& voice : voices_) {
    if (voice.slot >= 0) MixVoice(voice, out, frames);
  }
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
  Sound& sound = sounds_[voice.slot];
  for (int done = 0; done < frames && voice.slot >= 0;) {
    int count = std::min(kBlockFrames, frames - done);
    // A fading voice takes no more than the fade needs: a song resumed after
    // a stop carries on from the very frame where the fade ended.
    if (voice.fadeLeft > 0) count = std::min(count, voice.fadeLeft);
    // A song always reports count frames and fills an underrun with silence; a clip reports fewer
    // frames only when it has ended.
    int got = ReadVoice(voice, sound, scratch_.data(), count);
    // The gain glides to a new volume over the block instead of jumping.
    float from = voice.gain;
    // The step divides by count, not by got, so the ramp reaches sound.gain on the block's last
    // frame: going from 0.5 to 1.0 over 512 frames adds about 0.001 per frame.
    float step = (sound.gain - from) / static_cast<float>(count);
    for (int i = 0; i < got; ++i) {
      float gain = from + step * static_cast<float>(i + 1);
      if (voice.fadeLeft > 0) {
        // The fade scales the gain by fadeLeft / 128 before counting down, from 1 down to 2/128.
        // When the count reaches 0, that frame is not added and the voice is freed.
        gain *= static_cast<float>(voice.fadeLeft) / kStopFadeFrames;
        if (--voice.fadeLeft == 0) {
          voice.slot = -1;
          break;
        }
      }
      out[(done + i) * 2] += scratch_[i * 2] * gain;
      out[(done + i) * 2 + 1] += scratch_[i * 2 + 1] * gain;
    }
    voice.gain = sound.gain;
    done += count;
  }
}

// Fills dest with up to `frames` frames of the voice's sound and moves the
// voice on; frees the voice when its sound has ended.
int Mixer::ReadVoice(Voice& voice, Sound& sound, float* dest, int frames) {
  if (sound.stream != nullptr) {
    int got = sound.stream->Read(dest, frames);
    // A short read ends the voice only when the stream is drained; otherwise it is an underrun,
    // and the voice waits for Pump.
    if (got < frames && sound.stream->Drained()) voice.slot = -1;
    std::fill(dest + got * kMixChannels, dest + frames * kMixChannels, 0.0f);  // an underrun is silence
    return frames;
  }
  const std::vector<float>& samples = sound.clip->samples;
  int64_t length = sound.clip->FrameCount();
  int got = 0;
  while (got < frames) {
    if (voice.frame >= length) {
      // Without the length check, a looping empty clip would spin here forever.
      if (!voice.loop || length == 0) {
        sound.resumeFrame = 0;  // played to its end: a resume starts it again
        voice.slot = -1;
        break;
      }
      // A loop start at or past the clip's end falls back to frame 0.
      voice.frame = sound.loopStartFrame < length ? sound.loopStartFrame : 0;
    }
    // With length 1000, frame 900 and 512 frames asked for, 100 frames are copied, the voice
    // wraps, and 412 more follow from the loop start.
    int count = static_cast<int>(std::min<int64_t>(frames - got, length - voice.frame));
    std::copy_n(samples.begin() + voice.frame * kMixChannels, count * kMixChannels,
                dest + got * kMixChannels);
    voice.frame += count;
    got += count;
  }
  return got;
}

}  // namespace audio
