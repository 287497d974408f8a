/*
 * Synthesizes a one-shot sound effect from a recipe of layers. Each layer is an oscillator or
 * noise source with its own start, length, pitch sweep, arpeggio, vibrato, optional swept filter
 * and envelope. RenderLayer adds each layer into one shared buffer and grows it to fit, so layers
 * may overlap or leave gaps. RenderEffect seeds every layer from the recipe's file name, adds
 * optional reverb with a ring-out, trims the quiet end and scales the result to the recipe's peak
 * level.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "dsp.h"

namespace audio {
namespace {

// Silence appended before the reverb runs, so the room's tail has space to decay.
constexpr double kRingOutSeconds = 0.6;

// Glides exponentially when both ends are positive, so 440 to 880 Hz is about 622 Hz halfway
// through. Otherwise it falls back to a straight line.
float Sweep(float from, float to, double fraction) {
  if (from <= 0 || to <= 0) return from + (to - from) * static_cast<float>(fraction);
  return from * std::pow(to / from, static_cast<float>(fraction));
}

// Rises linearly over attack seconds, then falls exponentially with decay as the time constant.
float Envelope(const Layer& l, double t) {
  float level = t < l.attack ? static_cast<float>(t / l.attack)
                             : static_cast<float>(std::exp(-(t - l.attack) / std::max(l.decay, 1e-4f)));
  // A few milliseconds of fade at the layer's end so that no cut clicks.
  double toEnd = l.length - t;
  if (toEnd < 0.004) level *= static_cast<float>(std::max(0.0, toEnd / 0.004));
  return level;
}

float ArpeggioOffset(const Layer& l, double t) {
  if (l.arpeggio.empty()) return 0;
  // With arpeggio 0, 4, 7 and 0.05 s steps, t = 0.17 gives index 3. That wraps to 0, or stays on 7
  // when arpHold is set.
  size_t index = static_cast<size_t>(t / l.arpStep);
  index = l.arpHold ? std::min(index, l.arpeggio.size() - 1) : index % l.arpeggio.size();
  return static_cast<float>(l.arpeggio[index]);
}

void RenderLayer(const Layer& l, uint32_t seed, std::vector<float>& out) {
  // The start and the length are truncated to whole samples.
  const size_t first = static_cast<size_t>(l.start * kSampleRate);
  const size_t count = static_cast<size_t>(l.length * kSampleRate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  Rng rng(seed);
  StateVariableFilter filter;
  double phase = 0, modPhase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double fraction = t / l.length;
    const float semis = ArpeggioOffset(l, t) + l.vibratoDepth * static_cast<float>(std::sin(2 * kPi * l.vibratoRate * t));
    const double freq = Sweep(l.freqStart, l.freqEnd, fraction) * std::pow(2.0, semis / 12.0);
    const double step = freq / kSampleRate;
    float s = 0;
    switch (l.source) {
      case Source::Pulse: s = PulseWave(phase, step, l.duty); break;
      case Source::Saw: s = SawWave(phase, step); break;
      case Source::Triangle: s = TriangleWave(phase); break;
      case Source::Sine: s = static_cast<float>(std::sin(2 * kPi * phase)); break;
      case Source::Fm: {
        modPhase += step * l.fmRatio;
        modPhase -= std::floor(modPhase);
        // The modulation depth decays with twice the layer's decay as its time constant, floored
        // at 10 ms.
        const double index = l.fmIndex * std::exp(-t / (2.0 * std::max(l.decay, 0.01f)));
        s = static_cast<float>(std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase)));
        break;
      }
      case Source::Noise: s = rng.Bipolar(); break;
    }
    phase += step;
    phase -= std::floor(phase);
    if (l.filter != FilterMode::None) {
      auto f = filter.Process(s, Sweep(l.filterStart, l.filterEnd, fraction), l.resonance);
      s = l.filter == FilterMode::Lowpass ? f.low : l.filter == FilterMode::Bandpass ? f.band : f.high;
    }
    out[first + i] += s * l.level * Envelope(l, t);
  }
}

}  // namespace

std::vector<float> RenderEffect(const EffectRecipe& recipe) {
  std::vector<float> out;
  // The seed depends only on the file name and the layer's position, so the same recipe renders
  // the same noise again within one build.
  uint32_t seed = HashSeed(static_cast<uint32_t>(std::hash<std::string>{}(recipe.file) & 0xFFFFFFFF), 1);
  // Each layer advances the seed, so the noise layers differ from each other.
  for (const Layer& l : recipe.layers) RenderLayer(l, seed = HashSeed(seed, 2), out);
  if (recipe.reverb > 0) {
    // Let the room ring out after the dry sound ends.
    out.resize(out.size() + static_cast<size_t>(kRingOutSeconds * kSampleRate), 0.0f);
    Reverb room(0.55f, 0.45f);
    for (float& s : out) {
      float l, r;
      room.Process(s, l, r);
      s += recipe.reverb * 0.5f * (l + r);
    }
  }
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // Trim what has fallen 60 dB below the peak, with a short fade so that
  // the cut itself is silent.
  size_t end = out.size();
  while (end > 0 && std::fabs(out[end - 1]) < peak * 1e-3f) --end;
  const size_t fade = std::min<size_t>(end, 256);
  for (size_t i = 0; i < fade; ++i) out[end - fade + i] *= static_cast<float>(fade - i) / fade;
  out.resize(end);
  // Scales the loudest sample to peakDb plus kEffectLevelDb. For example, a total of -6 dB gives a
  // peak of about 0.5.
  const float gain = peak > 0 ? std::pow(10.0f, (recipe.peakDb + kEffectLevelDb) / 20.0f) / peak : 0.0f;
  for (float& s : out) s *= gain;
  return out;
}

}  // namespace audio
