#include "platform/sdl/audio_ogg.h"

#include <algorithm>
#include <cstdio>

#include "platform/kit.h"

namespace audio {

namespace {

constexpr int kPieceFrames = 2048;

// vorbisfile reads through these, so archives and loose files look alike.
// The kit file handle travels in the datasource pointer, plus one: vorbisfile
// takes a null datasource for a stream it cannot seek, and handle 0 is valid.
void* SourceOf(int file) { return reinterpret_cast<void*>(static_cast<intptr_t>(file) + 1); }
int HandleOf(void* source) { return static_cast<int>(reinterpret_cast<intptr_t>(source) - 1); }

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  if (size == 0 || count == 0) return 0;
  int got = ReadData(buffer, static_cast<int>(size * count), HandleOf(source));
  return got <= 0 ? 0 : static_cast<size_t>(got) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  int file = HandleOf(source);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = TellData(file);
  if (whence == SEEK_END) base = DataFileSize(file);
  int64_t target = base + offset;
  if (base < 0 || target < 0) return -1;
  return SeekData(file, target) < 0 ? -1 : 0;
}

long TellCallback(void* source) { return static_cast<long>(TellData(HandleOf(source))); }

int CloseCallback(void* source) { return CloseDataFile(HandleOf(source)); }

}  // namespace

std::unique_ptr<OggSource> OggSource::Open(const std::string& path) {
  int file = OpenDataFile(path.c_str());
  if (file < 0) return nullptr;
  std::unique_ptr<OggSource> source(new OggSource());
  ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
  if (ov_open_callbacks(SourceOf(file), &source->file_, nullptr, 0, callbacks) != 0) {
    CloseDataFile(file);  // vorbisfile leaves the handle to us when opening fails
    return nullptr;
  }
  source->opened_ = true;
  vorbis_info* info = ov_info(&source->file_, -1);
  if (info == nullptr || info->rate <= 0 || info->channels <= 0) return nullptr;
  source->rate_ = static_cast<int>(info->rate);
  source->channels_ = std::min(info->channels, 2);
  source->converter_ = std::make_unique<MixConverter>(AUDIO_F32SYS, source->channels_, source->rate_);
  if (!source->converter_->Ok()) return nullptr;
  return source;
}

OggSource::~OggSource() {
  if (opened_) ov_clear(&file_);
}

int64_t OggSource::LengthFrames() { return ov_pcm_total(&file_, -1); }

int64_t OggSource::TellFrame() { return ov_pcm_tell(&file_); }

bool OggSource::SeekFrame(int64_t frame) {
  return ov_pcm_seek(&file_, frame) == 0;
}

int OggSource::DecodePiece() {
  float** planes = nullptr;
  int section = 0;
  long frames;
  do {  // a hole in the page sequence is skipped: decoding carries on after it
    frames = ov_read_float(&file_, &planes, kPieceFrames, &section);
  } while (frames == OV_HOLE);
  if (frames <= 0) return static_cast<int>(frames);
  // Extra channels of a surround file are dropped; a chained mono part of a
  // stereo file is put on both sides.
  vorbis_info* info = ov_info(&file_, section);
  int present = info != nullptr ? info->channels : 1;
  interleaved_.resize(static_cast<size_t>(frames) * channels_);
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels_; ++c) {
      interleaved_[i * channels_ + c] = planes[std::min(c, present - 1)][i];
    }
  }
  if (!converter_->Put(interleaved_.data(), static_cast<int>(interleaved_.size() * sizeof(float)))) {
    return -1;
  }
  return static_cast<int>(frames);
}

bool OggSource::DecodeAll(std::vector<float>& out) {
  int got;
  while ((got = DecodePiece()) > 0) converter_->GetAll(out);
  converter_->Flush();
  converter_->GetAll(out);
  return got == 0;
}

}  // namespace audio
