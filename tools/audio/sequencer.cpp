/*
 * Turns a song's sections into timed NoteEvents, one part at a time. Sequence runs a fresh
 * PartSequencer for the intro and for the body, so each part's times start at 0 and no held note
 * crosses from intro to body. Run walks the part's section names and advances time by each
 * section's bars. PlayTrack expands each track's pattern step by step through Add, which appends
 * to the shared output. Held notes are tracked in open_ per instrument slot, so a hold can carry
 * across sections.
 */
#include "sequencer.h"

#include <map>
#include <string>

#include "dsp.h"

namespace audio {
namespace {

int InstrumentIndex(const Song& song, const std::string& name) {
  for (size_t i = 0; i < song.instruments.size(); ++i)
    if (song.instruments[i].name == name) return static_cast<int>(i);
  return -1;
}

// Chord tones sit within half an octave of the instrument's centre (the E
// of its octave), so that successive chords move by the smallest steps.
std::vector<int> VoiceChord(const std::vector<int>& pitchClasses, int transpose, int octave) {
  // For octave 4 the centre is 64, and notes are kept in 58..69. With transpose 5, pitch classes
  // 0, 4 and 7 become 65, 69 and 60.
  const int centre = 12 * (octave + 1) + 4;
  std::vector<int> notes;
  for (int pc : pitchClasses) {
    int n = ((pc + transpose) % 12 + 12) % 12 + 12 * (octave + 1);
    while (n < centre - 6) n += 12;
    while (n >= centre + 6) n -= 12;
    notes.push_back(n);
  }
  return notes;
}

class PartSequencer {
 public:
  PartSequencer(const Song& song, std::vector<NoteEvent>& out) : song_(song), out_(out) {}

  // Returns the part's length in seconds.
  double Run(const std::vector<std::string>& order) {
    double time = 0;
    for (const std::string& name : order) {
      const Section& section = song_.sections.at(name);
      std::map<std::string, int> uses;
      for (const Track& track : section.tracks) {
        // The second track on the same instrument within a section gets key "name#1". Matching
        // tracks in later sections share an open-note list in this way.
        std::string voiceKey = track.instrument + "#" + std::to_string(uses[track.instrument]++);
        PlayTrack(track, section.bars, time, open_[voiceKey]);
      }
      time += section.bars * song_.BarSeconds();
    }
    return time;
  }

 private:
  void PlayTrack(const Track& track, int bars, double sectionStart, std::vector<size_t>& open) {
    const Pattern& pattern = song_.patterns.at(track.pattern);
    const int instrument = InstrumentIndex(song_, track.instrument);
    const Instrument& ins = song_.instruments[instrument];
    // At tempo 120 with 4 steps per beat, a step lasts 0.125 s.
    const double stepSeconds = 60.0 / song_.tempo / pattern.stepsPerBeat;
    const int totalSteps = bars * song_.beatsPerBar * pattern.stepsPerBeat;
    // A hold at the start of a section continues the note only if it
    // ended exactly here.
    if (!open.empty() && out_[open.front()].start + out_[open.front()].length < sectionStart - 1e-6) open.clear();
    for (int i = 0; i < totalSteps; ++i) {
      // The modulo repeats a pattern that is shorter than the section. A longer pattern is cut
      // off.
      const Step& step = pattern.steps[i % pattern.steps.size()];
      const double t = sectionStart + i * stepSeconds;
      if (step.kind == Step::Hold) {
        for (size_t idx : open) out_[idx].length += stepSeconds;
        continue;
      }
      // Any step that is not a hold ends the notes it was extending. Drum hits are never added to
      // open, so a hold after a drum step does nothing.
      open.clear();
      if (step.kind == Step::Rest) continue;
      if (!step.drums.empty()) {
        for (DrumKind d : step.drums) Add(instrument, t, stepSeconds, 0, true, d, step.velocity);
        continue;
      }
      std::vector<int> notes = step.notes;
      if (step.chord) {
        notes = VoiceChord(step.notes, track.transpose, ins.octave);
      } else {
        for (int& n : notes) n += track.transpose;
      }
      for (int n : notes) open.push_back(Add(instrument, t, stepSeconds, n, false, DrumKind::Kick, step.velocity));
    }
  }

  size_t Add(int instrument, double t, double length, int midi, bool drum, DrumKind kind, float velocity) {
    NoteEvent e;
    e.instrument = instrument;
    e.start = t;
    e.length = length;
    e.midi = midi;
    e.drum = drum;
    e.drumKind = kind;
    e.velocity = velocity;
    // The seed depends only on the event's index in its part and on instrument and pitch, so
    // rendering the same song again gives the same seeds.
    e.seed = HashSeed(static_cast<uint32_t>(out_.size()), static_cast<uint32_t>(instrument * 131 + midi));
    out_.push_back(e);
    return out_.size() - 1;
  }

  const Song& song_;
  std::vector<NoteEvent>& out_;
  std::map<std::string, std::vector<size_t>> open_;
};

}  // namespace

Arrangement Sequence(const Song& song) {
  Arrangement a;
  a.introSeconds = PartSequencer(song, a.intro).Run(song.intro);
  a.bodySeconds = PartSequencer(song, a.body).Run(song.body);
  return a;
}

}  // namespace audio
