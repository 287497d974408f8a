// Small signal-processing pieces shared by the effect recipes and the song
// synthesiser. Everything is deterministic: noise comes from a seeded
// generator, never from the clock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// xorshift32; a zero seed is replaced so that the generator never sticks.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

 private:
  uint32_t state_;
};

uint32_t HashSeed(uint32_t a, uint32_t b);

double MidiToHz(double midi);

// Band-limited oscillators (polyBLEP), phase in cycles [0, 1).
float PolyBlep(double phase, double step);
float SawWave(double phase, double step);
float PulseWave(double phase, double step, double duty);
float TriangleWave(double phase);

// Chamberlin state-variable filter, stable up to about a sixth of the rate.
class StateVariableFilter {
 public:
  struct Out { float low, band, high; };
  Out Process(float in, float cutoffHz, float resonance);

 private:
  float low_ = 0, band_ = 0;
};

class OnePoleLowpass {
 public:
  float Process(float in, float cutoffHz);

 private:
  float state_ = 0;
};

// Takes away what lies below a few hertz (an offset, a slow drift) and
// leaves silence silent: y[n] = x[n] - x[n-1] + r * y[n-1].
class DcBlocker {
 public:
  float Process(float in);

 private:
  float lastIn_ = 0, lastOut_ = 0;
};

// Attack / decay / sustain while the note is held, then release from the
// level reached. The release time is where the level is about -40 dB.
struct Adsr {
  float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.1f;
  float LevelAt(double t, double noteLength) const;
  double TotalLength(double noteLength) const { return noteLength + release; }
};

// A stereo reverb of parallel combs and serial allpasses (Schroeder /
// Moorer shape) with slightly different lengths per side for width.
class Reverb {
 public:
  Reverb(float roomSize, float damping);
  void Process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> buffer;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buffer;
    size_t pos = 0;
  };
  float ProcessSide(float in, std::vector<Comb>& combs, std::vector<Allpass>& allpasses);
  std::vector<Comb> combsLeft_, combsRight_;
  std::vector<Allpass> allpassLeft_, allpassRight_;
  float feedback_, damping_;
};

// Ping-pong echo with a darkening feedback path.
class PingPongDelay {
 public:
  PingPongDelay(double delaySeconds, float feedback);
  void Process(float inLeft, float inRight, float& outLeft, float& outRight);

 private:
  std::vector<float> left_, right_;
  size_t pos_ = 0;
  float feedback_;
  OnePoleLowpass toneLeft_, toneRight_;
};

// Memoryless soft ceiling: transparent below the knee, approaching the
// ceiling smoothly above it. Being memoryless it keeps loops seamless.
float SoftLimit(float x, float knee, float ceiling);

struct Levels {
  float peak = 0;  // linear
  float rms = 0;   // linear
  static Levels Measure(const std::vector<float>& samples);
  static float ToDb(float linear);
};

}  // namespace audio
