// Renders a parsed song to the stereo samples of its file. A looping song's
// file ends exactly one loop after its loop start, and the loop part is
// taken from the song's steady state (the second time through the body,
// whose start already carries the reverb and release tails of the end of
// the body), so that the jump back from the end is seamless.
#pragma once
#include <cstddef>
#include <vector>

#include "song.h"

namespace audio {

struct RenderedSong {
  std::vector<float> stereo;   // interleaved left, right
  size_t loopStartFrame = 0;   // where the game jumps back to (loops only)
  size_t bodyFrames = 0;       // the loop's length in frames
  size_t startPhase = 0;       // loops from frame 0: the frame of the loop the file starts on
  float gain = 1;              // master gain applied to reach the common loudness
  size_t limitedSamples = 0;   // samples the soft ceiling had to bend
};

RenderedSong RenderSong(const Song& song);

// The song played straight through, the body `passes` times, followed by
// `tailSeconds` of ring-out, before the master gain: what a listener hears
// when the game loops it.
std::vector<float> RenderPerformance(const Song& song, int passes, double tailSeconds);

size_t FramesOf(double seconds);

}  // namespace audio
