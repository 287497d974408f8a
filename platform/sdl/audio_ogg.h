// An Ogg Vorbis song read through the kit's file layer (so it may sit inside
// an asset archive), decoded piece by piece into the mix format.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/audio_convert.h"

namespace audio {

class OggSource {
 public:
  // nullptr when the file is missing or is not a Vorbis stream.
  static std::unique_ptr<OggSource> Open(const std::string& path);
  ~OggSource();
  OggSource(const OggSource&) = delete;
  OggSource& operator=(const OggSource&) = delete;

  int Rate() const { return rate_; }
  int64_t LengthFrames();  // in the file's own frames
  int64_t TellFrame();
  // Sample-accurate. Output not yet taken from the converter stays queued, so
  // a jump back to a loop start joins the two pieces without a seam.
  bool SeekFrame(int64_t frame);

  // Decodes the next piece of the file into the converter. Returns the file
  // frames decoded: 0 at the end of the file, negative on a broken stream.
  int DecodePiece();
  MixConverter& Output() { return *converter_; }

  // The whole file, decoded and converted (loading without streaming).
  bool DecodeAll(std::vector<float>& out);

 private:
  OggSource() = default;

  OggVorbis_File file_{};
  bool opened_ = false;
  int rate_ = 0;
  int channels_ = 0;  // what goes to the converter: 1 or 2
  std::unique_ptr<MixConverter> converter_;
  std::vector<float> interleaved_;
};

}  // namespace audio
