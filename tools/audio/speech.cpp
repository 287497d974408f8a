#include "speech.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dsp.h"
#include "sound_effects.h"
#include "wav_file.h"

namespace audio {
namespace {

// A bright female variant, a little higher and quicker than the default:
// a shop keeper greeting a customer.
constexpr const char* kVoice = "ja+f3";
constexpr const char* kPitch = "72";
constexpr const char* kSpeed = "150";
constexpr double kPitchRaise = 1.05;   // resampling factor: +0.85 semitone
constexpr float kTreble = 0.35f;       // share of the high band added back
constexpr float kPeakDb = -2.0f;

// espeak-ng takes its voice data, voices and text decoding from the
// environment (ESPEAK_DATA_PATH, the home folder's espeak-ng-data, the
// locale): a build started from another shell could speak differently. It
// runs with nothing but the search path, and the text is declared UTF-8.
bool RunEspeak(const std::string& text, const std::string& wavPath, std::string& error) {
  const char* path = std::getenv("PATH");
  const std::string searchPath = std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin");
  pid_t pid = fork();
  if (pid < 0) {
    error = "cannot start espeak-ng";
    return false;
  }
  if (pid == 0) {
    char* const environment[] = {const_cast<char*>(searchPath.c_str()),
                                 const_cast<char*>("LC_ALL=C.UTF-8"), nullptr};
    const char* const arguments[] = {"espeak-ng", "-b", "1", "-v", kVoice, "-p", kPitch, "-s", kSpeed,
                                     "-w", wavPath.c_str(), text.c_str(), nullptr};
    execvpe("espeak-ng", const_cast<char* const*>(arguments), environment);
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "espeak-ng is not installed"
                                                             : "espeak-ng failed";
    return false;
  }
  return true;
}

// Linear interpolation is enough for speech; the images it leaves above the
// source's band are softened by the low-pass that follows it.
std::vector<float> Resample(const std::vector<float>& in, double ratio) {
  std::vector<float> out;
  if (in.size() < 2) return out;
  const size_t count = static_cast<size_t>((in.size() - 1) / ratio);
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    double pos = i * ratio;
    size_t a = static_cast<size_t>(pos);
    double f = pos - a;
    out.push_back(static_cast<float>(in[a] * (1 - f) + in[std::min(a + 1, in.size() - 1)] * f));
  }
  return out;
}

}  // namespace

const std::vector<Greeting>& Greetings() {
  static const std::vector<Greeting> kGreetings = {
      {"wav_irassyai.wav", "いらっしゃいませ！"},
      {"wav_arigatou.wav", "ありがとうございました！"},
  };
  return kGreetings;
}

bool SpeakGreeting(const Greeting& greeting, const std::string& outputPath, std::string& error) {
  const std::string scratch = outputPath + ".espeak.wav";
  if (!RunEspeak(greeting.text, scratch, error)) return false;
  PcmSound raw;
  const bool read = ReadWav16(scratch, raw);
  std::remove(scratch.c_str());
  if (!read || raw.channels != 1 || raw.samples.empty()) {
    error = "espeak-ng wrote no usable sound";
    return false;
  }
  // Reading the source faster than its rate raises the pitch with the tempo.
  std::vector<float> voice = Resample(raw.samples, kPitchRaise * raw.sampleRate / kSampleRate);
  StateVariableFilter presence;
  OnePoleLowpass smooth;
  float peak = 0;
  for (float& s : voice) {
    float bright = s + kTreble * presence.Process(s, 2500.0f, 0.1f).high;
    s = smooth.Process(bright, 10000.0f);
    peak = std::max(peak, std::fabs(s));
  }
  if (peak <= 0) {
    error = "espeak-ng wrote silence";
    return false;
  }
  const float gain = std::pow(10.0f, (kPeakDb + kEffectLevelDb) / 20.0f) / peak;
  for (float& s : voice) s *= gain;
  return WriteWav16(outputPath, {kSampleRate, 1, std::move(voice)});
}

}  // namespace audio
