// The song synthesiser's voices: one call renders one note (or one drum
// hit) from its start to the end of its release, dry and mono.
#pragma once
#include <cstdint>
#include <vector>

#include "song.h"

namespace audio {

std::vector<float> RenderNote(const Instrument& ins, double midi, double lengthSeconds, float velocity,
                              uint32_t seed);

struct DrumSound {
  std::vector<float> samples;
  float pan = 0;
};

DrumSound RenderDrum(DrumKind kind, float velocity, uint32_t seed);

}  // namespace audio
