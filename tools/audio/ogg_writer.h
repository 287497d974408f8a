// Ogg Vorbis encoding of the rendered songs.
#pragma once
#include <string>
#include <vector>

namespace audio {

struct OggTags {
  std::string title;
  long loopStart = -1;   // frames; written as LOOPSTART / LOOPLENGTH when >= 0
  long loopLength = 0;
  long loopPhase = 0;    // written as LOOPPHASE when a loop's file starts inside the loop
};

// Stereo interleaved samples at 44100 Hz; quality as libvorbis's VBR
// quality (-0.1 .. 1.0). The stream's serial number comes from the file
// name so that the same input always gives the same bytes.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& stereo, float quality, const OggTags& tags);

}  // namespace audio
