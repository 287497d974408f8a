/*
 * Decodes whole sound files into PcmClip samples in the mix format. SniffSoundFile tells WAV from
 * Ogg by the first four bytes. LoadWaveClip reads the whole file into memory, lets SDL parse it
 * and pushes the PCM through a MixConverter, while LoadOggClip leaves decoding to OggSource. Each
 * loader returns nullptr on any failure.
 */
#include "platform/sdl/audio_clip.h"

#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_rwops.h>

#include <cstring>

#include "platform/kit.h"
#include "platform/sdl/audio_convert.h"
#include "platform/sdl/audio_ogg.h"

namespace audio {

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  int file = OpenDataFile(path.c_str());
  if (file < 0) return false;
  int64_t size = DataFileSize(file);
  // The size must be positive and under 1 GiB, so the int that ReadData takes can hold it; an
  // empty file fails.
  bool ok = size > 0 && size < (int64_t{1} << 30);
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = ReadData(bytes.data(), static_cast<int>(size), file) == static_cast<int>(size);
  }
  CloseDataFile(file);
  return ok;
}

}  // namespace

SoundFileKind SniffSoundFile(const std::string& path) {
  int file = OpenDataFile(path.c_str());
  if (file < 0) return SoundFileKind::kMissing;
  char head[4] = {};
  int got = ReadData(head, sizeof head, file);
  CloseDataFile(file);
  // A file shorter than four bytes leaves got below 4 and falls through to kUnknown.
  if (got == 4 && std::memcmp(head, "RIFF", 4) == 0) return SoundFileKind::kWave;
  if (got == 4 && std::memcmp(head, "OggS", 4) == 0) return SoundFileKind::kOggVorbis;
  return SoundFileKind::kUnknown;
}

std::shared_ptr<const PcmClip> LoadWaveClip(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return nullptr;
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 pcmBytes = 0;
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // With 1, SDL closes the memory stream itself; bytes must stay alive until then.
  if (SDL_LoadWAV_RW(memory, 1, &spec, &pcm, &pcmBytes) == nullptr) return nullptr;
  auto clip = std::make_shared<PcmClip>();
  MixConverter converter(spec.format, spec.channels, spec.freq);
  // Sample formats other than the four MixConverter reads leave Ok false, and the load fails.
  bool ok = converter.Ok() && converter.Put(pcm, static_cast<int>(pcmBytes));
  SDL_FreeWAV(pcm);
  if (!ok) return nullptr;
  converter.Flush();
  converter.GetAll(clip->samples);
  return clip;
}

std::shared_ptr<const PcmClip> LoadOggClip(const std::string& path) {
  std::unique_ptr<OggSource> source = OggSource::Open(path);
  auto clip = std::make_shared<PcmClip>();
  if (source == nullptr || !source->DecodeAll(clip->samples)) return nullptr;
  return clip;
}

}  // namespace audio
