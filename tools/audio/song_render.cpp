#include "song_render.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "instruments.h"
#include "loudness.h"
#include "sequencer.h"

namespace audio {
namespace {

// Every song's file sits at this programme loudness (plus its own offset).
// The mixer plays the default music volume 2 dB under a file's own level,
// so the player hears the songs near -18 LUFS, where game music is usually
// mastered, and the loudest setting less than 2 LU above that.
constexpr double kSongLoudness = -16.0;
// The soft ceiling only rounds off the rare peak: below -1.5 dBFS, which
// leaves room for the peaks between samples and for the codec's overshoot.
constexpr float kLimiterKnee = 0.55f;
constexpr float kLimiterCeiling = 0.84f;
constexpr float kReverbReturn = 1.0f;
constexpr float kDelayReturn = 0.5f;
constexpr float kDelayFeedback = 0.35f;
constexpr double kStartFadeSeconds = 0.005;

struct Bus {
  explicit Bus(size_t frames)
      : dryL(frames), dryR(frames), reverbIn(frames), delayL(frames), delayR(frames) {}
  std::vector<float> dryL, dryR, reverbIn, delayL, delayR;

  void Add(const std::vector<float>& mono, size_t at, float pan, float reverb, float delay) {
    // Constant-power pan.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * static_cast<float>(kPi);
    const float gl = std::cos(angle) * 1.41421356f, gr = std::sin(angle) * 1.41421356f;
    const size_t n = std::min(mono.size(), dryL.size() > at ? dryL.size() - at : 0);
    for (size_t i = 0; i < n; ++i) {
      const float s = mono[i];
      dryL[at + i] += s * gl;
      dryR[at + i] += s * gr;
      reverbIn[at + i] += s * reverb;
      delayL[at + i] += s * delay * gl;
      delayR[at + i] += s * delay * gr;
    }
  }

  std::vector<float> Mix(double tempo) {
    Reverb reverb(0.78f, 0.35f);
    // Echoes on the dotted eighth, a whole number of frames so that a
    // loop's repetitions stay aligned to the sample.
    PingPongDelay echo(std::round(0.75 * 60.0 / tempo * kSampleRate) / kSampleRate, kDelayFeedback);
    // The instruments' uneven waveforms (pulses, plucks) leave the sum off
    // centre by as much as -0.05: wasted headroom, and a step from silence
    // where a song starts or ends. Filtering the whole performance keeps a
    // loop's steady state (taken from the second pass) seamless.
    DcBlocker centreLeft, centreRight;
    std::vector<float> out(dryL.size() * 2);
    for (size_t i = 0; i < dryL.size(); ++i) {
      float rl, rr, el, er;
      reverb.Process(reverbIn[i], rl, rr);
      echo.Process(delayL[i], delayR[i], el, er);
      out[2 * i] = centreLeft.Process(dryL[i] + kReverbReturn * rl + kDelayReturn * el);
      out[2 * i + 1] = centreRight.Process(dryR[i] + kReverbReturn * rr + kDelayReturn * er);
    }
    return out;
  }
};

void AddEvent(Bus& bus, const Song& song, const NoteEvent& e, const std::vector<size_t>& offsets) {
  const Instrument& ins = song.instruments[e.instrument];
  std::vector<float> samples;
  float pan = ins.pan;
  if (e.drum) {
    DrumSound d = RenderDrum(e.drumKind, e.velocity, e.seed);
    samples = std::move(d.samples);
    for (float& s : samples) s *= ins.volume;
    pan = std::clamp(pan + d.pan, -1.0f, 1.0f);
  } else {
    samples = RenderNote(ins, e.midi, e.length, e.velocity, e.seed);
  }
  for (size_t offset : offsets) bus.Add(samples, offset + FramesOf(e.start), pan, ins.reverb, ins.delay);
}

// Raised-cosine weight rising from 0 at i = 0 to 1 at i = n.
float Rise(size_t i, size_t n) {
  return 0.5f - 0.5f * std::cos(static_cast<float>(kPi) * static_cast<float>(i) / static_cast<float>(n));
}

void ApplyMaster(RenderedSong& r, float gainDb) {
  const double loudness = IntegratedLoudness(r.stereo);
  r.gain = static_cast<float>(std::pow(10.0, (kSongLoudness + gainDb - loudness) / 20.0));
  for (float& s : r.stereo) {
    float v = s * r.gain;
    if (std::fabs(v) > kLimiterKnee) ++r.limitedSamples;
    s = SoftLimit(v, kLimiterKnee, kLimiterCeiling);
  }
}

// Rises from silence over the first `frames` frames, so the first play of a
// song does not start with a click.
void FadeIn(std::vector<float>& stereo, size_t frames) {
  frames = std::min(frames, stereo.size() / 2);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) stereo[2 * i + c] *= Rise(i, frames);
}

// The last steps of every song: the common loudness, and the start faded in
// where the game never comes back to it (a song that loops from its very
// start returns to frame 0 on every pass).
void FinishSong(RenderedSong& r, float gainDb, size_t neverReplayedFrames) {
  ApplyMaster(r, gainDb);
  FadeIn(r.stereo, std::min(FramesOf(kStartFadeSeconds), neverReplayedFrames));
}

}  // namespace

size_t FramesOf(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

std::vector<float> RenderPerformance(const Song& song, int passes, double tailSeconds) {
  const Arrangement a = Sequence(song);
  const size_t introFrames = FramesOf(a.introSeconds), bodyFrames = FramesOf(a.bodySeconds);
  Bus bus(introFrames + passes * bodyFrames + FramesOf(tailSeconds));
  for (const NoteEvent& e : a.intro) AddEvent(bus, song, e, {0});
  std::vector<size_t> passStarts;
  for (int p = 0; p < passes; ++p) passStarts.push_back(introFrames + p * bodyFrames);
  for (const NoteEvent& e : a.body) AddEvent(bus, song, e, passStarts);
  return bus.Mix(song.tempo);
}

RenderedSong RenderSong(const Song& song) {
  RenderedSong r;
  const Arrangement a = Sequence(song);
  if (!song.loops) {
    std::vector<float> x = RenderPerformance(song, 1, song.tail);
    const size_t frames = x.size() / 2;
    const size_t fade = std::min(frames, FramesOf(std::min(song.tail, 0.5)));
    for (size_t i = 0; i < fade; ++i) {
      const float w = Rise(i, fade);
      x[2 * (frames - fade + i)] *= 1.0f - w;
      x[2 * (frames - fade + i) + 1] *= 1.0f - w;
    }
    r.stereo = std::move(x);
    FinishSong(r, song.gainDb, frames);
    return r;
  }
  const size_t introFrames = FramesOf(a.introSeconds);
  r.bodyFrames = FramesOf(a.bodySeconds);
  r.loopStartFrame = FramesOf(song.loopStartMs / 1000.0);
  const std::vector<float> x = RenderPerformance(song, 2, 0.0);
  // The steady loop: frame u of the body, as heard on the second pass.
  auto steady = [&](size_t u, int channel) { return x[2 * (introFrames + r.bodyFrames + u % r.bodyFrames) + channel]; };
  // A song that loops from its very first frame has no start of its own to
  // fade in: frame 0 is where every pass comes back to. It starts instead
  // at the quietest frame of the loop's first 10 ms, so that the first play
  // begins near silence; the music is the same, a few milliseconds on.
  if (introFrames == 0 && r.loopStartFrame == 0) {
    float quietest = 2.0f;
    for (size_t u = 0; u < FramesOf(kStartFadeSeconds * 2); ++u) {
      const float level = std::max(std::fabs(steady(u, 0)), std::fabs(steady(u, 1)));
      if (level < quietest) {
        quietest = level;
        r.startPhase = u;
      }
    }
  }
  const size_t frames = r.loopStartFrame + r.bodyFrames;
  r.stereo.resize(frames * 2);
  for (size_t i = introFrames; i < frames; ++i)
    for (int c = 0; c < 2; ++c) r.stereo[2 * i + c] = steady(i - introFrames + r.startPhase, c);
  // The last moments of the intro blend into the sound that leads into
  // the loop start on every later pass, so the first arrival there is as
  // smooth as every return.
  const size_t blend = std::min(introFrames, FramesOf(0.08));
  for (size_t i = 0; i < introFrames; ++i) {
    const size_t fromEnd = introFrames - i;
    const float w = fromEnd <= blend ? Rise(blend - fromEnd, blend) : 0.0f;
    for (int c = 0; c < 2; ++c)
      r.stereo[2 * i + c] = (1.0f - w) * x[2 * i + c] + w * steady(r.bodyFrames - fromEnd, c);
  }
  // Whatever lies before the loop start is heard only once, at the very
  // beginning; fading it in keeps a loop that starts mid-sound from clicking.
  if (introFrames == 0)
    for (size_t i = 0; i < r.loopStartFrame; ++i)
      for (int c = 0; c < 2; ++c) r.stereo[2 * i + c] *= Rise(i, r.loopStartFrame);
  FinishSong(r, song.gainDb, r.loopStartFrame);
  return r;
}

}  // namespace audio
