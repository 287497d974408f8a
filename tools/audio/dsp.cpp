/*
 * Implements the helpers declared in dsp.h as small, stateful building blocks. Oscillators take a
 * phase in cycles and the per-sample phase step, and they keep no state. Filters, the DC blocker,
 * the reverb and the delay keep their memory in members, so each signal needs its own instance,
 * fed one sample per call in time order. The reverb and the delay use ring buffers that advance
 * one slot per call.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace audio {

uint32_t HashSeed(uint32_t a, uint32_t b) {
  // Folds b into a, then runs xor-shift and multiply rounds so that neighbouring pairs such as (1,
  // 2) and (1, 3) give widely different seeds.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// Equal temperament around note 69 at 440 Hz: 81 gives 880 Hz and 60 gives about 261.6 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0;
}

float SawWave(double phase, double step) {
  return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, step);
}

float PulseWave(double phase, double step, double duty) {
  float v = phase < duty ? 1.0f : -1.0f;
  v += PolyBlep(phase, step);
  // The falling edge at duty is corrected like a wrap by shifting the phase so that the edge sits
  // at 0: duty 0.25 and phase 0.1 give 0.85.
  double shifted = phase - duty;
  if (shifted < 0) shifted += 1.0;
  v -= PolyBlep(shifted, step);
  return v;
}

float TriangleWave(double phase) {
  return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

StateVariableFilter::Out StateVariableFilter::Process(float in, float cutoffHz, float resonance) {
  // The cutoff is capped at rate / 6.5, about 6785 Hz, to stay inside the stable range. Resonance
  // is clamped so that the damping q never drops below 0.05. The band and low outputs are updated
  // in that order, each using the newest value.
  float f = 2.0f * std::sin(static_cast<float>(kPi) * std::min(cutoffHz, kSampleRate / 6.5f) / kSampleRate);
  float q = 1.0f - std::clamp(resonance, 0.0f, 0.95f);  // damping
  float high = in - low_ - q * band_;
  band_ += f * high;
  low_ += f * band_;
  return {low_, band_, high};
}

float OnePoleLowpass::Process(float in, float cutoffHz) {
  // At 3500 Hz the coefficient a is 1 - e^-0.4987, about 0.393 of the gap closed per sample.
  float a = 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * cutoffHz / kSampleRate);
  state_ += a * (in - state_);
  return state_;
}

float DcBlocker::Process(float in) {
  // A pole at 1 - 2 pi 5 Hz / rate: -3 dB at about 5 Hz, nothing audible lost.
  static const float kPole = 1.0f - 2.0f * static_cast<float>(kPi) * 5.0f / kSampleRate;
  lastOut_ = in - lastIn_ + kPole * lastOut_;
  lastIn_ = in;
  return lastOut_;
}

float Adsr::LevelAt(double t, double noteLength) const {
  auto held = [this](double u) {
    if (u < attack) return static_cast<float>(u / attack);
    double d = u - attack;
    // The decay is an exponential fall toward sustain with time constant decay, floored at 1e-4 to
    // avoid dividing by zero.
    return static_cast<float>(sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4f)));
  };
  if (t < noteLength) return held(t);
  double r = t - noteLength;
  // A release of zero returns 0 at once, so the division below never sees it.
  if (r >= release) return 0;
  // -40 dB at the end of the release, then a short linear fade to zero.
  float fade = static_cast<float>(std::exp(-4.6 * r / release) * (1.0 - r / release));
  return held(noteLength) * fade;
}

namespace {
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllpassTuning[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * roomSize), damping_(damping) {
  for (int len : kCombTuning) {
    combsLeft_.push_back({std::vector<float>(len, 0.0f)});
    combsRight_.push_back({std::vector<float>(len + kStereoSpread, 0.0f)});
  }
  for (int len : kAllpassTuning) {
    allpassLeft_.push_back({std::vector<float>(len, 0.0f)});
    allpassRight_.push_back({std::vector<float>(len + kStereoSpread, 0.0f)});
  }
}

float Reverb::ProcessSide(float in, std::vector<Comb>& combs, std::vector<Allpass>& allpasses) {
  float out = 0;
  for (Comb& c : combs) {
    float y = c.buffer[c.pos];
    // A one-pole lowpass sits inside each comb's loop, so a higher damping darkens each
    // recirculation more.
    c.store = y * (1.0f - damping_) + c.store * damping_;
    c.buffer[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.buffer.size()) c.pos = 0;
    out += y;
  }
  for (Allpass& a : allpasses) {
    float buffered = a.buffer[a.pos];
    float y = buffered - out;
    a.buffer[a.pos] = out + buffered * 0.5f;
    if (++a.pos == a.buffer.size()) a.pos = 0;
    out = y;
  }
  return out;
}

void Reverb::Process(float in, float& outLeft, float& outRight) {
  // The input is scaled down because the six comb outputs are summed and each of them recirculates
  // at high feedback.
  float scaled = in * 0.03f;
  outLeft = ProcessSide(scaled, combsLeft_, allpassLeft_);
  outRight = ProcessSide(scaled, combsRight_, allpassRight_);
}

PingPongDelay::PingPongDelay(double delaySeconds, float feedback)
    : left_(std::max<size_t>(1, static_cast<size_t>(delaySeconds * kSampleRate)), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(feedback) {}

void PingPongDelay::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
  // Both sides are read before being overwritten, so the output lags the input by exactly the
  // buffer length.
  float dl = left_[pos_];
  float dr = right_[pos_];
  // Each echo crosses to the other side and loses some top end.
  left_[pos_] = inLeft + toneLeft_.Process(dr, 3500.0f) * feedback_;
  right_[pos_] = inRight + toneRight_.Process(dl, 3500.0f) * feedback_;
  if (++pos_ == left_.size()) pos_ = 0;
  outLeft = dl;
  outRight = dr;
}

float SoftLimit(float x, float knee, float ceiling) {
  float a = std::fabs(x);
  if (a <= knee) return x;
  float range = ceiling - knee;
  // Requires a ceiling above the knee. For knee 0.8, ceiling 1 and x 1: 0.8 + 0.2·tanh(1) ≈ 0.952.
  float y = knee + range * std::tanh((a - knee) / range);
  return x < 0 ? -y : y;
}

Levels Levels::Measure(const std::vector<float>& samples) {
  Levels l;
  double sum = 0;
  for (float s : samples) {
    l.peak = std::max(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  if (!samples.empty()) l.rms = static_cast<float>(std::sqrt(sum / samples.size()));
  return l;
}

// Values below 1e-9 (-180 dB) return -180 instead of the log of zero; 0.5 gives about -6.02.
float Levels::ToDb(float linear) { return linear > 1e-9f ? 20.0f * std::log10(linear) : -180.0f; }

}  // namespace audio
