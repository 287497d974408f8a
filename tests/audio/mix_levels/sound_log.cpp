/*
 * Reads the sound calls of a recorded run from a text log and replays them, frame by frame, into a
 * mixer. ReadSoundLog turns each line into a SoundCall. RecordedVolume scans those calls for the
 * game's volume settings. SoundLogPlayer keeps a cursor into the calls and a map from recorded
 * handles to the mixer's handles. RunFrame must be called once per frame, starting at frame 0, and
 * the log must be in frame order: a call whose frame is already past is never reached, and every
 * call after it stalls too.
 */
#include "sound_log.h"

#include <fstream>
#include <sstream>

namespace mix_test {

std::vector<SoundCall> ReadSoundLog(const std::string& path) {
  std::vector<SoundCall> calls;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    SoundCall c;
    // A line missing any of the five leading fields is skipped whole; the path is optional, so "12
    // play 3 1 1" is kept with an empty path.
    if (fields >> c.frame >> c.op >> c.handle >> c.value >> c.fromStart) {
      fields >> c.path;
      calls.push_back(c);
    }
  }
  return calls;
}

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool IsSong(const std::string& path) { return EndsWith(path, ".ogg"); }

int RecordedVolume(const std::vector<SoundCall>& calls, const std::string& extension) {
  std::map<int, std::string> files;
  for (const SoundCall& c : calls) {
    if (c.op == "load") files[c.handle] = c.path;
    // Only a load seen earlier ties a handle to its file, and the first matching volume call wins.
    if (c.op == "volume" && files.count(c.handle) && EndsWith(files[c.handle], extension)) return c.value;
  }
  return -1;
}

SoundLogPlayer::SoundLogPlayer(audio::Mixer& mixer, const std::vector<SoundCall>& calls,
                               Options options)
    : mixer_(mixer), calls_(calls), options_(std::move(options)) {}

void SoundLogPlayer::RunFrame() {
  for (; next_ < calls_.size() && calls_[next_].frame == frame_; ++next_) {
    const SoundCall& c = calls_[next_];
    // A handle with no recorded load is passed on as -1.
    const int h = handles_.count(c.handle) ? handles_[c.handle] : -1;
    // A file the keep filter rejects maps to -1, so its later calls name nothing.
    if (c.op == "load") handles_[c.handle] = options_.keep(c.path) ? mixer_.Load(c.path.c_str(), c.value) : -1;
    else if (c.op == "play") mixer_.Play(h, c.value, c.fromStart);
    else if (c.op == "stop") mixer_.Stop(h);
    else if (c.op == "volume") mixer_.SetVolume(options_.volume > 0 ? options_.volume : c.value, h);
    else if (c.op == "loopstart") mixer_.SetLoopStart(c.value, h);
    else if (c.op == "free") mixer_.Free(h);
  }
  // Advances even on frames without calls, so frame_ keeps counting game frames.
  ++frame_;
}

}  // namespace mix_test
