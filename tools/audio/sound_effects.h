// The game's sound effects, each built from a few synthesised layers.
#pragma once
#include <string>
#include <vector>

namespace audio {

enum class Source { Pulse, Saw, Triangle, Sine, Fm, Noise };
enum class FilterMode { None, Lowpass, Bandpass, Highpass };

// One voice of an effect. Pitch and filter sweep exponentially from their
// start to their end value over the layer's length; the level rises over
// `attack` and then decays with time constant `decay`.
struct Layer {
  Source source = Source::Pulse;
  float start = 0, length = 0.1f;         // seconds
  float freqStart = 440, freqEnd = 440;   // Hz
  float attack = 0.002f, decay = 0.1f;    // seconds
  float level = 1.0f;
  float duty = 0.5f;                      // pulse
  float fmRatio = 1, fmIndex = 0;         // fm
  FilterMode filter = FilterMode::None;
  float filterStart = 1000, filterEnd = 1000, resonance = 0.2f;
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  std::vector<int> arpeggio{};            // semitone offsets, cycled ({}: designated initialisers)
  float arpStep = 0.05f;                  // seconds per arpeggio note
  bool arpHold = true;                    // stay on the last note instead of cycling
};

// Where every effect sits against the songs: each finished effect peaks
// this far under its recipe's level. At the default volumes a stage's
// effects then average some 6 LU under its music, their loudest seconds
// nearly level with it, and at normal speed the mixer's limiter seldom has
// work even with both volumes at the top. The shop's spoken greetings take
// the same level.
constexpr float kEffectLevelDb = -6.0f;

struct EffectRecipe {
  std::string file;   // name in the sound folder
  float peakDb = -3;  // loudness of the finished effect, before the common level
  float reverb = 0;   // wet share of a small room
  std::vector<Layer> layers;
};

const std::vector<EffectRecipe>& EffectRecipes();

std::vector<float> RenderEffect(const EffectRecipe& recipe);

}  // namespace audio
