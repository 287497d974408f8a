/*
 * Turns a song's text source into a Song, or into an error message naming the line at fault.
 * Parser reads the text line by line, stripping comments and splitting words. A line that starts
 * with a keyword is handled at once and closes any open pattern or section block; any other line
 * is a step row of the open pattern or a track of the open section. The free helpers read step
 * tokens into notes, chord pitch classes or drum hits. Cross-references, bar counts and the loop
 * point are checked only after the whole text is read, and every failure is a ParseError, which
 * ParseSong turns into a result with ok false.
 */
#include "song_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace audio {
namespace {

// Carries the source line in its message as "line N: ...". ParseSong catches only this type, so
// every input error has to be raised as one.
struct ParseError : std::runtime_error {
  ParseError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// A line whose first word is in this set is a command, and any other line is content for the open
// block. This is why instrument names may not be keywords: a track line starts with one.
const std::set<std::string> kKeywords = {"title", "file", "tempo", "meter", "grid", "loopstart", "tail",
                                         "gain", "instrument", "pattern", "section", "play", "loop"};

// Splits on any run of whitespace, so spaces and tabs count once and a blank line gives no words.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// A comment is a word that starts with '#'; inside a word '#' is a sharp.
std::string StripComment(const std::string& line) {
  // In "c#4 # lead" the first '#' follows 'c' and stays, while the second follows a space and cuts
  // the line to "c#4 ".
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
  return line;
}

// The whole text must be used and the value must be finite, so "1.5x", "inf" and "nan" fail. The
// exceptions stod throws for bad or out-of-range text are caught and reported as the same error.
double ParseNumber(const std::string& text, int line, const std::string& what) {
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  throw ParseError(line, what + " is not a number: '" + text + "'");
}

// Accepts any whole value written as a number, so "2.0" gives 2 while "2.5" fails.
int ParseInteger(const std::string& text, int line, const std::string& what) {
  double v = ParseNumber(text, line, what);
  if (v != std::floor(v)) throw ParseError(line, what + " must be a whole number: '" + text + "'");
  return static_cast<int>(v);
}

// Pitch class of a letter with an optional sharp or flat; returns the
// number of characters used, 0 when the text does not start with a pitch.
int ParsePitchClass(const std::string& t, size_t pos, bool upper, int& pc) {
  // Pitch classes of the letters a to g, with c as 0.
  static const int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  if (pos >= t.size()) return 0;
  char c = t[pos];
  char base = upper ? 'A' : 'a';
  // Only the seven letters in the requested case count, so lower case reads a note and upper case
  // a chord root.
  if (c < base || c > base + 6) return 0;
  pc = kLetter[c - base];
  if (pos + 1 < t.size() && (t[pos + 1] == '#' || t[pos + 1] == 'b')) {
    pc += t[pos + 1] == '#' ? 1 : -1;
    // Wraps at both ends: "cb" gives 11 and "b#" gives 0.
    pc = (pc + 12) % 12;
    return 2;
  }
  return 1;
}

// Reads a lower-case note with a one-digit octave, where octave 4 starts at MIDI 60: "c4" gives 12
// * 5 + 0 = 60 and "a#3" gives 12 * 4 + 10 = 58.
bool ParseNote(const std::string& t, int& midi) {
  int pc = 0;
  int used = ParsePitchClass(t, 0, false, pc);
  // "b" alone is a flat sign only when an octave follows it ("bb4").
  if (used == 2 && t[1] == 'b' && (t.size() == 2 || !std::isdigit(static_cast<unsigned char>(t[2])))) used = 1;
  // Rejects a bare letter such as "c", and a letter whose octave is not a single digit, so "bb"
  // alone and "c10" are not notes.
  if (used == 0 || used >= static_cast<int>(t.size())) return false;
  std::string octave = t.substr(used);
  if (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0]))) return false;
  midi = 12 * (octave[0] - '0' + 1) + pc;
  return true;
}

// Reads an upper-case root and a quality suffix, giving pitch classes without octave. "Am7" is
// root 9 plus 0, 3, 7 and 10, which gives 9, 0, 4, 7 after the modulo.
bool ParseChord(const std::string& t, std::vector<int>& pitchClasses) {
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},     {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},     {"add9", {0, 4, 7, 14}},  {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},
      {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"madd9", {0, 3, 7, 14}}, {"5", {0, 7}}};
  int root = 0;
  int used = ParsePitchClass(t, 0, true, root);
  if (used == 0) return false;
  // The suffix must match a quality exactly. An empty suffix is the major triad, and an unlisted
  // suffix such as "maj9" fails.
  auto q = kQualities.find(t.substr(used));
  if (q == kQualities.end()) return false;
  pitchClasses.clear();
  // Intervals above an octave fold back, so the 14 of add9 becomes 2: "Cadd9" gives 0, 4, 7, 2.
  for (int interval : q->second) pitchClasses.push_back((root + interval) % 12);
  return true;
}

bool ParseDrum(const std::string& t, DrumKind& kind) {
  static const std::map<std::string, DrumKind> kDrums = {
      {"k", DrumKind::Kick},     {"s", DrumKind::Snare},     {"h", DrumKind::ClosedHat},
      {"o", DrumKind::OpenHat},  {"x", DrumKind::Crash},     {"r", DrumKind::Ride},
      {"p", DrumKind::Clap},     {"t1", DrumKind::TomHigh},  {"t2", DrumKind::TomMid},
      {"t3", DrumKind::TomLow}};
  auto d = kDrums.find(t);
  if (d == kDrums.end()) return false;
  kind = d->second;
  return true;
}

// "." is a rest and "-" holds the previous sound. Any other token is one or more parts joined by
// '+', optionally ending in '!' (velocity 1.0) or '?' (0.5); without a mark the velocity stays
// 0.8.
Step ParseStep(std::string token, int line) {
  Step step;
  if (token == ".") return step;
  if (token == "-") {
    step.kind = Step::Hold;
    return step;
  }
  step.kind = Step::Play;
  if (token.back() == '!' || token.back() == '?') {
    step.velocity = token.back() == '!' ? 1.0f : 0.5f;
    token.pop_back();
  }
  std::istringstream parts(token);
  std::string part;
  int partCount = 0;
  // Each part is tried as a note, then a drum, then a chord. The forms cannot collide: notes need
  // an octave digit, the drum codes are not the letters a to g, and chord roots are upper case.
  // "c4+e4+g4!" gives notes 60, 64 and 67 at velocity 1.0.
  while (std::getline(parts, part, '+')) {
    ++partCount;
    int midi = 0;
    DrumKind drum{};
    std::vector<int> pcs;
    if (ParseNote(part, midi)) {
      step.notes.push_back(midi);
    } else if (ParseDrum(part, drum)) {
      step.drums.push_back(drum);
    } else if (ParseChord(part, pcs)) {
      step.notes = pcs;
      step.chord = true;
    } else {
      throw ParseError(line, "unknown note, chord or drum '" + part + "'");
    }
  }
  // Reached when the token was only a velocity mark such as "!", which leaves an empty string with
  // no parts.
  if (partCount == 0) throw ParseError(line, "empty step '" + token + "'");
  // A chord replaces any notes gathered before it, so a chord combined with other parts is
  // refused.
  if (step.chord && partCount > 1) throw ParseError(line, "a chord symbol stands alone: '" + token + "'");
  if (!step.drums.empty() && !step.notes.empty()) throw ParseError(line, "notes and drums mixed in '" + token + "'");
  return step;
}

Wave ParseWave(const std::string& name, int line) {
  static const std::map<std::string, Wave> kWaves = {
      {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"sine", Wave::Sine},
      {"fm", Wave::Fm},         {"pad", Wave::Pad}, {"drums", Wave::Drums}};
  auto w = kWaves.find(name);
  if (w == kWaves.end()) throw ParseError(line, "unknown wave '" + name + "'");
  return w->second;
}

// Settings come as key=value. adsr takes four numbers split on '/', as in "0.01/0.2/0.7/0.1".
void SetInstrumentParameter(Instrument& ins, const std::string& key, const std::string& value, int line) {
  auto number = [&] { return static_cast<float>(ParseNumber(value, line, key)); };
  if (key == "adsr") {
    std::vector<float> v;
    std::istringstream parts(value);
    std::string p;
    while (std::getline(parts, p, '/')) v.push_back(static_cast<float>(ParseNumber(p, line, "adsr")));
    if (v.size() != 4) throw ParseError(line, "adsr needs attack/decay/sustain/release");
    // Attack and release get floors of 2 ms and 10 ms; decay and sustain are stored as given.
    ins.attack = std::max(v[0], 0.002f);
    ins.decay = v[1];
    ins.sustain = v[2];
    ins.release = std::max(v[3], 0.01f);
    return;
  }
  // Maps each plain numeric setting to the Instrument field it writes, through a pointer to
  // member.
  static const std::map<std::string, float Instrument::*> kFloats = {
      {"vol", &Instrument::volume},          {"pan", &Instrument::pan},
      {"duty", &Instrument::duty},           {"cutoff", &Instrument::cutoff},
      {"res", &Instrument::resonance},       {"fenv", &Instrument::filterEnv},
      {"fdecay", &Instrument::filterDecay},  {"ratio", &Instrument::fmRatio},
      {"index", &Instrument::fmIndex},       {"idecay", &Instrument::fmDecay},
      {"detune", &Instrument::detune},       {"vib", &Instrument::vibratoDepth},
      {"vibrate", &Instrument::vibratoRate}, {"reverb", &Instrument::reverb},
      {"delay", &Instrument::delay}};
  if (auto f = kFloats.find(key); f != kFloats.end()) {
    ins.*(f->second) = number();
  } else if (key == "unison") {
    // An out-of-range unison or octave is clamped to 1..7, not rejected.
    ins.unison = std::clamp(ParseInteger(value, line, key), 1, 7);
  } else if (key == "octave") {
    ins.octave = std::clamp(ParseInteger(value, line, key), 1, 7);
  } else {
    throw ParseError(line, "unknown instrument setting '" + key + "'");
  }
}

class Parser {
 public:
  // State such as the song and the open block carries over from line to line, so each text needs a
  // fresh Parser.
  Song Parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
      ++line;
      lastLine_ = line;
      std::vector<std::string> words = SplitWords(StripComment(raw));
      if (words.empty()) continue;
      if (kKeywords.count(words[0])) {
        // A keyword closes any open pattern or section. Content lines must therefore follow their
        // header with no command between them.
        block_ = Block::None;
        Keyword(words, line);
      } else {
        Content(words, line);
      }
    }
    // Checks that need the whole text are made only here, so a section may name a pattern defined
    // later.
    Validate();
    return song_;
  }

 private:
  enum class Block { None, Pattern, Section };

  // Requires the exact word count, keyword included.
  void Expect(const std::vector<std::string>& w, size_t count, int line, const char* usage) {
    if (w.size() != count) throw ParseError(line, std::string("expected: ") + usage);
  }

  void Keyword(const std::vector<std::string>& w, int line) {
    const std::string& k = w[0];
    if (k == "title" || k == "file") {
      // Text commands take the rest of the line, rejoined with single spaces.
      if (w.size() < 2) throw ParseError(line, "expected: " + k + " <text>");
      std::string text = w[1];
      for (size_t i = 2; i < w.size(); ++i) text += " " + w[i];
      (k == "title" ? song_.title : song_.file) = text;
    } else if (k == "tempo") {
      Expect(w, 2, line, "tempo <beats per minute>");
      song_.tempo = ParseNumber(w[1], line, "tempo");
      if (song_.tempo < 20 || song_.tempo > 400) throw ParseError(line, "tempo must be 20..400");
    } else if (k == "meter") {
      Expect(w, 2, line, "meter <beats per bar>");
      song_.beatsPerBar = ParseInteger(w[1], line, "meter");
      if (song_.beatsPerBar < 1 || song_.beatsPerBar > 16) throw ParseError(line, "meter must be 1..16");
    } else if (k == "grid") {
      Expect(w, 2, line, "grid <steps per beat>");
      song_.stepsPerBeat = ParseGrid(w[1], line);
    } else if (k == "loopstart") {
      Expect(w, 2, line, "loopstart <milliseconds>");
      song_.loopStartMs = ParseInteger(w[1], line, "loopstart");
      if (song_.loopStartMs < 0) throw ParseError(line, "loopstart cannot be negative");
      // The stored line marks that loopstart was given, and it is the line ValidateOrder reports.
      loopStartLine_ = line;
    } else if (k == "tail") {
      Expect(w, 2, line, "tail <seconds>");
      song_.tail = ParseNumber(w[1], line, "tail");
      if (song_.tail < 0 || song_.tail > 30) throw ParseError(line, "tail must be 0..30 seconds");
    } else if (k == "gain") {
      Expect(w, 2, line, "gain <dB>");
      song_.gainDb = static_cast<float>(ParseNumber(w[1], line, "gain"));
    } else if (k == "instrument") {
      InstrumentLine(w, line);
    } else if (k == "pattern") {
      PatternHeader(w, line);
    } else if (k == "section") {
      SectionHeader(w, line);
    } else if (k == "play" || k == "loop") {
      OrderLine(w, line);
    }
  }

  int ParseGrid(const std::string& value, int line) {
    int g = ParseInteger(value, line, "grid");
    if (g < 1 || g > 12) throw ParseError(line, "grid must be 1..12 steps per beat");
    return g;
  }

  void InstrumentLine(const std::vector<std::string>& w, int line) {
    if (w.size() < 3) throw ParseError(line, "expected: instrument <name> <wave> [key=value ...]");
    // A track line starts with the instrument name, so a keyword name would make that line read as
    // a command.
    if (kKeywords.count(w[1])) throw ParseError(line, "'" + w[1] + "' is a keyword, not a name");
    // Runs before the new instrument is added, so it only sees earlier definitions.
    if (song_.FindInstrument(w[1])) throw ParseError(line, "instrument '" + w[1] + "' defined twice");
    Instrument ins;
    ins.name = w[1];
    ins.wave = ParseWave(w[2], line);
    for (size_t i = 3; i < w.size(); ++i) {
      // The key and the value must both be non-empty, so "vol=", "=0.5" and "vol" fail.
      size_t eq = w[i].find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].size())
        throw ParseError(line, "expected key=value, got '" + w[i] + "'");
      SetInstrumentParameter(ins, w[i].substr(0, eq), w[i].substr(eq + 1), line);
    }
    song_.instruments.push_back(ins);
  }

  void PatternHeader(const std::vector<std::string>& w, int line) {
    // A pattern takes the song's grid in force at its header, unless it gives its own grid=N.
    if (w.size() < 2 || w.size() > 3) throw ParseError(line, "expected: pattern <name> [grid=N]");
    if (song_.patterns.count(w[1])) throw ParseError(line, "pattern '" + w[1] + "' defined twice");
    Pattern p;
    p.name = w[1];
    p.line = line;
    p.stepsPerBeat = song_.stepsPerBeat;
    if (w.size() == 3) {
      if (w[2].rfind("grid=", 0) != 0) throw ParseError(line, "expected grid=N, got '" + w[2] + "'");
      p.stepsPerBeat = ParseGrid(w[2].substr(5), line);
    }
    // Pointers to std::map elements stay valid when later patterns are inserted, so current_
    // remains usable for the block's content lines.
    current_ = &(song_.patterns[p.name] = p);
    block_ = Block::Pattern;
  }

  void SectionHeader(const std::vector<std::string>& w, int line) {
    Expect(w, 3, line, "section <name> <bars>");
    if (song_.sections.count(w[1])) throw ParseError(line, "section '" + w[1] + "' defined twice");
    Section s;
    s.name = w[1];
    s.line = line;
    s.bars = ParseInteger(w[2], line, "bars");
    if (s.bars < 1) throw ParseError(line, "a section needs at least one bar");
    // As with current_, the section's address holds while more sections are added.
    section_ = &(song_.sections[s.name] = s);
    block_ = Block::Section;
  }

  void OrderLine(const std::vector<std::string>& w, int line) {
    if (w.size() < 2) throw ParseError(line, "expected: " + w[0] + " <section> ...");
    // All play lines must come before any loop line. Repeated play or loop lines append to the
    // intro or the body, and a section may appear more than once.
    if (w[0] == "play" && !song_.body.empty()) throw ParseError(line, "'play' after 'loop': the loop must come last");
    for (size_t i = 1; i < w.size(); ++i) {
      // Only the last line that names each section is kept, for the unknown-section report.
      orderLines_[w[i]] = line;
      (w[0] == "play" ? song_.intro : song_.body).push_back(w[i]);
    }
    if (w[0] == "loop") loopLine_ = line;
  }

  void Content(const std::vector<std::string>& w, int line) {
    if (block_ == Block::Pattern) {
      PatternLine(w, line);
    } else if (block_ == Block::Section) {
      TrackLine(w, line);
    } else {
      throw ParseError(line, "unknown keyword '" + w[0] + "'");
    }
  }

  void PatternLine(const std::vector<std::string>& w, int line) {
    // Steps in one bar of this pattern. Meter 4 with grid 4 gives 16, so a '|' after 12 steps
    // fails with "after 12 of 16".
    const size_t perBar = static_cast<size_t>(song_.beatsPerBar * current_->stepsPerBeat);
    for (const std::string& token : w) {
      // Bar lines only check the count and add no step, so they can be left out entirely.
      if (token == "|") {
        if (current_->steps.size() % perBar != 0)
          throw ParseError(line, "bar line after " + std::to_string(current_->steps.size() % perBar) + " of " +
                                     std::to_string(perBar) + " steps in pattern '" + current_->name + "'");
        continue;
      }
      Step s = ParseStep(token, line);
      // These flags let ValidateSections match each pattern to a drum or pitched instrument; rests
      // and holds set neither flag.
      current_->hasDrums |= !s.drums.empty();
      current_->hasNotes |= !s.notes.empty();
      current_->steps.push_back(s);
    }
  }

  void TrackLine(const std::vector<std::string>& w, int line) {
    if (w.size() < 2 || w.size() > 3) throw ParseError(line, "expected: <instrument> <pattern> [+/-semitones]");
    Track t;
    t.instrument = w[0];
    t.pattern = w[1];
    t.line = line;
    if (w.size() == 3) {
      // An explicit sign is required, so "+3" and "-12" pass and "3" fails; stod itself accepts
      // the leading '+'.
      if (w[2][0] != '+' && w[2][0] != '-') throw ParseError(line, "transpose must start with + or -: '" + w[2] + "'");
      t.transpose = ParseInteger(w[2], line, "transpose");
    }
    section_->tracks.push_back(t);
  }

  void ValidatePatterns() {
    for (auto& [name, p] : song_.patterns) {
      const size_t perBar = static_cast<size_t>(song_.beatsPerBar * p.stepsPerBeat);
      // Requiring whole bars rules out a pattern of zero bars. ValidateSections relies on this
      // when it divides by a pattern's bar count.
      if (p.steps.empty()) throw ParseError(p.line, "pattern '" + name + "' has no steps");
      if (p.steps.size() % perBar != 0)
        throw ParseError(p.line, "pattern '" + name + "' has " + std::to_string(p.steps.size()) +
                                     " steps, not a whole number of bars of " + std::to_string(perBar));
    }
  }

  void ValidateSections() {
    for (auto& [name, s] : song_.sections) {
      if (s.tracks.empty()) throw ParseError(s.line, "section '" + name + "' has no tracks");
      for (const Track& t : s.tracks) {
        const Instrument* ins = song_.FindInstrument(t.instrument);
        if (!ins) throw ParseError(t.line, "unknown instrument '" + t.instrument + "'");
        auto p = song_.patterns.find(t.pattern);
        if (p == song_.patterns.end()) throw ParseError(t.line, "unknown pattern '" + t.pattern + "'");
        // The division is exact and non-zero because ValidatePatterns has already run.
        const int perBar = song_.beatsPerBar * p->second.stepsPerBeat;
        const int bars = static_cast<int>(p->second.steps.size()) / perBar;
        // The pattern must repeat a whole number of times. A 2-bar pattern fills an 8-bar section
        // four times, while a 3-bar pattern fails.
        if (s.bars % bars != 0)
          throw ParseError(t.line, "pattern '" + t.pattern + "' (" + std::to_string(bars) +
                                       " bars) does not fill section '" + name + "' (" + std::to_string(s.bars) +
                                       " bars) a whole number of times");
        // Drum instruments take only drum patterns and others only note patterns. A pattern of
        // only rests and holds fits either.
        const bool drums = ins->wave == Wave::Drums;
        if (drums && p->second.hasNotes)
          throw ParseError(t.line, "pattern '" + t.pattern + "' has notes but '" + t.instrument + "' is drums");
        if (!drums && p->second.hasDrums)
          throw ParseError(t.line, "pattern '" + t.pattern + "' has drum hits but '" + t.instrument + "' is not drums");
      }
    }
  }

  void ValidateOrder() {
    // lastLine_ is the last line read, used when no single line is to blame.
    if (song_.intro.empty() && song_.body.empty()) throw ParseError(lastLine_, "no 'play' or 'loop' line");
    // Runs before Song::Bars, whose at() would throw an exception that ParseSong does not catch.
    for (const auto& [name, line] : orderLines_)
      if (!song_.sections.count(name)) throw ParseError(line, "unknown section '" + name + "'");
    // A song loops exactly when it has a loop line.
    song_.loops = !song_.body.empty();
    if (song_.loops && loopStartLine_ == 0)
      throw ParseError(loopLine_, "a looping song needs 'loopstart <milliseconds>'");
    if (!song_.loops && loopStartLine_ != 0) throw ParseError(loopStartLine_, "'loopstart' without a 'loop' line");
    if (song_.loops) {
      // The game jumps back to loopstart; the body must begin there (a
      // millisecond of slack covers the rounding of the table's times).
      double introMs = song_.Bars(song_.intro) * song_.BarSeconds() * 1000.0;
      // With tempo 120 and meter 4 a bar is 2 s, so a 4-bar intro needs a loopstart from 7999 to
      // 8001 ms; a song with no intro needs loopstart 0.
      if (std::fabs(introMs - song_.loopStartMs) > 1.0 + 1e-6)
        throw ParseError(loopStartLine_, "loopstart " + std::to_string(song_.loopStartMs) +
                                             " ms, but the loop begins at " + std::to_string(introMs) + " ms");
    }
    if (song_.file.empty()) throw ParseError(lastLine_, "no 'file' line");
  }

  // The order matters: sections divide by bar counts that ValidatePatterns proved non-zero.
  void Validate() {
    ValidatePatterns();
    ValidateSections();
    ValidateOrder();
  }

  Song song_;
  Block block_ = Block::None;
  Pattern* current_ = nullptr;
  Section* section_ = nullptr;
  // Zero means the line was never seen, since lines are numbered from 1.
  int loopStartLine_ = 0, loopLine_ = 0, lastLine_ = 0;
  std::map<std::string, int> orderLines_;
};

}  // namespace

// Total bars of an order list. at() throws std::out_of_range for a name that is not a section.
int Song::Bars(const std::vector<std::string>& order) const {
  int bars = 0;
  for (const std::string& name : order) bars += sections.at(name).bars;
  return bars;
}

// Linear search by name. The pointer stays valid only until instruments next grows.
const Instrument* Song::FindInstrument(const std::string& name) const {
  for (const Instrument& i : instruments)
    if (i.name == name) return &i;
  return nullptr;
}

// Catches only ParseError. On failure ok stays false and song keeps its default values.
SongParseResult ParseSong(const std::string& text) {
  SongParseResult result;
  try {
    result.song = Parser().Parse(text);
    result.ok = true;
  } catch (const ParseError& e) {
    result.error = e.what();
  }
  return result;
}

// A file that cannot be opened gives ok false without parsing. Parse errors get the path in front,
// as "path: line N: ...".
SongParseResult ParseSongFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    SongParseResult r;
    r.error = "cannot open " + path;
    return r;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  SongParseResult r = ParseSong(buffer.str());
  if (!r.ok) r.error = path + ": " + r.error;
  return r;
}

}  // namespace audio
