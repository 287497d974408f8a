// The sound calls of a recorded run (replay_verify --sounds), played back
// into the game's mixer offline, one game frame at a time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/audio_mixer.h"

namespace mix_test {

constexpr int kFrameSamples = 750;  // one 17 ms frame at 44100 Hz

struct SoundCall {
  int frame;
  std::string op;
  int handle, value, fromStart;
  std::string path;  // loads only
};

std::vector<SoundCall> ReadSoundLog(const std::string& path);

// The volume every recorded call gives to a sound of this kind of file:
// the game's settings at the time of the recording. -1 if none does.
int RecordedVolume(const std::vector<SoundCall>& calls, const std::string& extension);

// Feeds the calls of each frame to a mixer, the recorded handles mapped to
// the mixer's own.
class SoundLogPlayer {
 public:
  struct Options {
    int volume = 0;  // every volume call sets this instead; 0: as recorded
    // Which loaded files sound; the others load as nothing and stay silent.
    std::function<bool(const std::string& path)> keep = [](const std::string&) { return true; };
  };
  SoundLogPlayer(audio::Mixer& mixer, const std::vector<SoundCall>& calls, Options options);
  // Applies the calls of the next frame.
  void RunFrame();
  int LastFrame() const { return calls_.empty() ? 0 : calls_.back().frame; }

 private:
  audio::Mixer& mixer_;
  const std::vector<SoundCall>& calls_;
  Options options_;
  std::map<int, int> handles_;
  size_t next_ = 0;
  int frame_ = 0;
};

bool IsSong(const std::string& path);

}  // namespace mix_test
