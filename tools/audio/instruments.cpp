/*
 * Renders one pitched note or one drum hit into a mono float buffer at kSampleRate. RenderNote
 * sums one or more unison voices, each sample coming from Oscillator with VibratoSemitones bending
 * its pitch. A second pass applies an optional low-pass, the ADSR envelope and the gain.
 * RenderDrum builds each sample from a row picked by Recipe: a sine whose pitch glides down,
 * filtered noise and an optional square-wave cluster, each with its own exponential decay.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace audio {
namespace {

double VibratoSemitones(const Instrument& ins, double t) {
  if (ins.vibratoDepth <= 0) return 0;
  // Vibrato comes in after the attack, as a singer's would.
  double fadeIn = std::clamp((t - 0.15) / 0.25, 0.0, 1.0);
  // fadeIn stays 0 until 0.15 s, then rises linearly to 1 at 0.4 s; at t = 0.275 s it is 0.5. The
  // result is in semitones, and the rate is in cycles per second.
  return ins.vibratoDepth * fadeIn * std::sin(2.0 * kPi * ins.vibratoRate * t);
}

// phase is in cycles and is advanced by the caller. Only the Fm case advances modPhase, and it
// keeps that value in [0,1) itself.
float Oscillator(const Instrument& ins, double& phase, double step, double t, double& modPhase, double freq) {
  switch (ins.wave) {
    case Wave::Square:
      return PulseWave(phase, step, ins.duty);
    case Wave::Saw:
    case Wave::Pad:
      return SawWave(phase, step);
    case Wave::Triangle:
      return TriangleWave(phase);
    case Wave::Sine:
      return static_cast<float>(std::sin(2.0 * kPi * phase));
    case Wave::Fm: {
      // The modulation index falls after the attack: bright strike, mellow body.
      double index = ins.fmIndex * (0.2 + 0.8 * std::exp(-t / std::max(ins.fmDecay, 0.01f)));
      modPhase += freq * ins.fmRatio / kSampleRate;
      modPhase -= std::floor(modPhase);
      // The index is divided by 2π because phase is counted in cycles, not radians.
      return static_cast<float>(std::sin(2.0 * kPi * (phase + index * std::sin(2.0 * kPi * modPhase) / (2.0 * kPi))));
    }
    case Wave::Drums:
      break;
  }
  return 0;
}

}  // namespace

std::vector<float> RenderNote(const Instrument& ins, double midi, double lengthSeconds, float velocity,
                              uint32_t seed) {
  Adsr env{ins.attack, ins.decay, ins.sustain, ins.release};
  // The +1 keeps a sample at the envelope's final instant, so the buffer is never empty even for a
  // zero-length note.
  const size_t count = static_cast<size_t>(env.TotalLength(lengthSeconds) * kSampleRate) + 1;
  std::vector<float> out(count, 0.0f);
  // Pad always gets at least 3 voices and a default detune of 12 when none is set. Other waves use
  // the instrument's values as they are.
  const int voices = ins.wave == Wave::Pad ? std::max(ins.unison, 3) : ins.unison;
  const float detune = ins.wave == Wave::Pad && ins.detune == 0 ? 12.0f : ins.detune;
  Rng rng(seed);
  for (int v = 0; v < voices; ++v) {
    // Unison voices spread evenly across the detune, starting at random
    // phases (from the note's seed) so that they do not beat in step.
    double spread = voices > 1 ? (static_cast<double>(v) / (voices - 1) - 0.5) * detune : 0.0;
    double phase = voices > 1 ? (rng.Next() >> 8) / 16777216.0 : 0.0;
    double modPhase = 0;
    for (size_t i = 0; i < count; ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      // spread is in cents, hence the /100. For example, 3 voices with detune 12 sit at -6, 0 and
      // +6 cents. A single voice gets no spread.
      double freq = MidiToHz(midi + VibratoSemitones(ins, t) + spread / 100.0);
      double step = freq / kSampleRate;
      out[i] += Oscillator(ins, phase, step, t, modPhase, freq);
      phase += step;
      // Wrapping keeps phase in [0,1), so it never grows large enough to lose precision on long
      // notes.
      phase -= std::floor(phase);
    }
  }
  // A cutoff of 0 means no filter at all, except that Pad falls back to 2500 Hz.
  float cutoff = ins.cutoff > 0 ? ins.cutoff : (ins.wave == Wave::Pad ? 2500.0f : 0.0f);
  StateVariableFilter filter;
  // Dividing by √voices keeps unrelated voices near one voice's level: 4 voices are scaled by 1/2.
  const float gain = ins.volume * velocity / std::sqrt(static_cast<float>(voices));
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float s = out[i];
    if (cutoff > 0) {
      // The cutoff starts filterEnv·velocity above the base and decays back toward it. For
      // example, base 800, filterEnv 2000 and velocity 0.5 start at 1800 Hz. The result is floored
      // at 30 Hz.
      float c = cutoff + ins.filterEnv * velocity * static_cast<float>(std::exp(-t / std::max(ins.filterDecay, 0.005f)));
      s = filter.Process(s, std::max(c, 30.0f), ins.resonance).low;
    }
    out[i] = s * env.LevelAt(t, lengthSeconds) * gain;
  }
  return out;
}

namespace {

struct DrumRecipe {
  float toneStart, toneEnd, toneSweep;  // Hz, Hz, seconds
  float toneDecay, toneLevel;
  float noiseDecay, noiseLevel;
  float noiseCutoff;  // Hz; the noise is high-passed there (band-passed for snare and clap)
  bool noiseBand;
  float metalLevel;   // inharmonic square cluster (cymbals)
  int bursts;         // clap: repeated noise onsets
  float length;       // seconds
  float pan;
};

// Rows are indexed by the DrumKind's integer value, so their order must follow the enum's order.
// Rows with toneLevel 0 leave the tone fields unused.
const DrumRecipe& Recipe(DrumKind kind) {
  static const DrumRecipe kRecipes[] = {
      /* Kick */ {170, 45, 0.035f, 0.38f, 1.0f, 0.004f, 0.35f, 2000, false, 0, 1, 0.5f, 0.0f},
      /* Snare */ {210, 175, 0.02f, 0.09f, 0.45f, 0.17f, 0.75f, 2600, true, 0, 1, 0.35f, 0.05f},
      /* ClosedHat */ {0, 0, 0, 0, 0, 0.035f, 0.35f, 8000, false, 0.10f, 1, 0.12f, 0.25f},
      /* OpenHat */ {0, 0, 0, 0, 0, 0.28f, 0.3f, 7500, false, 0.12f, 1, 0.6f, 0.25f},
      /* Crash */ {0, 0, 0, 0, 0, 1.4f, 0.45f, 4500, false, 0.25f, 1, 2.4f, -0.3f},
      /* Ride */ {0, 0, 0, 0, 0, 0.7f, 0.12f, 6000, false, 0.22f, 1, 1.2f, 0.3f},
      /* Clap */ {0, 0, 0, 0, 0, 0.14f, 0.8f, 1400, true, 0, 3, 0.35f, -0.05f},
      /* TomHigh */ {260, 190, 0.08f, 0.22f, 0.8f, 0.03f, 0.1f, 3000, false, 0, 1, 0.45f, 0.3f},
      /* TomMid */ {190, 135, 0.08f, 0.26f, 0.8f, 0.03f, 0.1f, 3000, false, 0, 1, 0.5f, 0.0f},
      /* TomLow */ {130, 90, 0.09f, 0.32f, 0.85f, 0.03f, 0.1f, 3000, false, 0, 1, 0.6f, -0.3f},
  };
  return kRecipes[static_cast<int>(kind)];
}

}  // namespace

DrumSound RenderDrum(DrumKind kind, float velocity, uint32_t seed) {
  const DrumRecipe& r = Recipe(kind);
  DrumSound d;
  d.pan = r.pan;
  const size_t count = static_cast<size_t>(r.length * kSampleRate);
  d.samples.resize(count);
  Rng rng(seed);
  StateVariableFilter noiseFilter;
  static const float kMetal[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
  double tonePhase = 0;
  double metalPhase[6] = {};
  const float burstGap = 0.011f;
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float s = 0;
    if (r.toneLevel > 0) {
      // The frequency glides from toneStart toward toneEnd. For the kick at t = 0.035 s it is 45 +
      // 125·e⁻¹ ≈ 91 Hz.
      double f = r.toneEnd + (r.toneStart - r.toneEnd) * std::exp(-t / r.toneSweep);
      tonePhase += f / kSampleRate;
      s += r.toneLevel * static_cast<float>(std::sin(2.0 * kPi * tonePhase) * std::exp(-t / r.toneDecay));
    }
    float noise = rng.Bipolar();
    if (r.metalLevel > 0) {
      float metal = 0;
      for (int m = 0; m < 6; ++m) {
        metalPhase[m] += kMetal[m] * 1.7 / kSampleRate;
        metalPhase[m] -= std::floor(metalPhase[m]);
        metal += metalPhase[m] < 0.5 ? 1.0f : -1.0f;
      }
      // The six square waves average to the range -1..1. metalLevel crossfades the noise toward
      // them, boosted four times.
      noise = noise * (1.0f - r.metalLevel) + metal / 6.0f * r.metalLevel * 4.0f;
    }
    auto f = noiseFilter.Process(noise, r.noiseCutoff, r.noiseBand ? 0.5f : 0.2f);
    float shaped = r.noiseBand ? f.band : f.high;
    double onset = t;
    if (r.bursts > 1) {
      // Each clap burst restarts the noise decay every 11 ms. With 3 bursts, t = 0.015 gives burst
      // 1 and onset 0.004. From 0.022 s the last burst decays without restarting.
      int burst = static_cast<int>(t / burstGap);
      if (burst < r.bursts - 1) onset = t - burst * burstGap;
      else onset = t - (r.bursts - 1) * burstGap;
    }
    s += r.noiseLevel * shaped * static_cast<float>(std::exp(-onset / r.noiseDecay));
    // A short fade at the end so that a cut never clicks.
    double fade = std::min(1.0, (r.length - t) / 0.01);
    // fade reaches 1 from 10 ms before the end. It is 0.5 at 5 ms before the end and falls to near
    // 0 at the last sample.
    d.samples[i] = s * velocity * static_cast<float>(fade);
  }
  return d;
}

}  // namespace audio
