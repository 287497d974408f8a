// Programme loudness of interleaved stereo, the way broadcast loudness
// meters take it: each side K-weighted (a high shelf of about +4 dB above
// 2 kHz, the deep bass rolled off, roughly how loud the ear finds each
// band), then the mean power of 400 ms blocks overlapping by 300 ms, the
// blocks of silence and of quiet passages (10 LU under the rest) left out.
// The result is in LUFS: a full-scale 1 kHz sine on both sides reads 0.
#pragma once
#include <vector>

namespace audio {

// -70 for silence (nothing above the floor of the block gate).
double IntegratedLoudness(const std::vector<float>& stereo);

}  // namespace audio
