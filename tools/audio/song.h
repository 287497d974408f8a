// A song as written in its text source: instruments, patterns on a step
// grid, sections that lay patterns side by side, and the order in which the
// sections play (an intro that plays once and a body that loops).
#pragma once
#include <map>
#include <string>
#include <vector>

namespace audio {

enum class Wave { Square, Saw, Triangle, Sine, Fm, Pad, Drums };

enum class DrumKind { Kick, Snare, ClosedHat, OpenHat, Crash, Ride, Clap, TomHigh, TomMid, TomLow };

struct Instrument {
  std::string name;
  Wave wave = Wave::Square;
  float volume = 0.5f;
  float pan = 0.0f;  // -1 left .. 1 right
  float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.08f;
  float duty = 0.5f;             // square
  float cutoff = 0.0f;           // Hz, 0 = no filter
  float resonance = 0.1f;
  float filterEnv = 0.0f;        // Hz added at the note start, fading
  float filterDecay = 0.15f;     // s
  float fmRatio = 1.0f, fmIndex = 0.0f, fmDecay = 0.3f;
  int unison = 1;
  float detune = 0.0f;           // cents between unison voices
  float vibratoDepth = 0.0f;     // semitones
  float vibratoRate = 5.0f;      // Hz
  float reverb = 0.15f, delay = 0.0f;
  int octave = 4;                // centre octave of chord voicings
};

// One grid step of a pattern.
struct Step {
  enum Kind { Rest, Hold, Play } kind = Rest;
  std::vector<int> notes;          // MIDI numbers (explicit notes)
  bool chord = false;              // notes are pitch classes of a chord symbol
  std::vector<DrumKind> drums;
  float velocity = 0.8f;
};

struct Pattern {
  std::string name;
  int line = 0;
  int stepsPerBeat = 4;
  bool hasDrums = false, hasNotes = false;
  std::vector<Step> steps;
};

struct Track {
  std::string instrument;
  std::string pattern;
  int transpose = 0;
  int line = 0;
};

struct Section {
  std::string name;
  int bars = 0;
  int line = 0;
  std::vector<Track> tracks;
};

struct Song {
  std::string title;
  std::string file;
  double tempo = 120;    // beats per minute
  int beatsPerBar = 4;
  int stepsPerBeat = 4;  // default grid of patterns
  bool loops = false;
  int loopStartMs = 0;   // where the game jumps back to at the end
  double tail = 2.0;     // seconds of ring-out after a one-shot song
  float gainDb = 0.0f;   // level offset against the common loudness
  std::vector<Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, Section> sections;
  std::vector<std::string> intro;  // plays once
  std::vector<std::string> body;   // loops (or plays once after the intro)

  double BarSeconds() const { return beatsPerBar * 60.0 / tempo; }
  int Bars(const std::vector<std::string>& order) const;
  const Instrument* FindInstrument(const std::string& name) const;
};

}  // namespace audio
