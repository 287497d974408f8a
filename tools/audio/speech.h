// The shop keeper's greetings, spoken by espeak-ng and brightened up.
#pragma once
#include <string>
#include <vector>

namespace audio {

struct Greeting {
  std::string file;  // name in the sound folder
  std::string text;  // what is said (UTF-8 Japanese)
};

const std::vector<Greeting>& Greetings();

// Runs espeak-ng into a scratch file next to `outputPath`, then resamples
// to 44100 Hz, raises the pitch a little, lifts the treble and normalises.
// Returns false with a message when espeak-ng is missing or fails.
bool SpeakGreeting(const Greeting& greeting, const std::string& outputPath, std::string& error);

}  // namespace audio
