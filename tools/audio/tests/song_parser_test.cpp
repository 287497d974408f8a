// The song notation: what a well-formed source turns into, and that every
// kind of mistake is reported with its line instead of crashing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sequencer.h"
#include "song_parser.h"

namespace audio {
namespace {

// A small but complete looping song; the cases below change single lines.
const std::string kGood = R"(title Test song
file test.ogg
tempo 150
meter 4
grid 4
loopstart 3200
instrument lead square vol=0.4 adsr=0.01/0.1/0.5/0.1
instrument keys pad octave=4
instrument drums drums
pattern tune
  c5 - - e5  g5 - . .  bb4 - - -  c#5 d5 eb5! f5? |
pattern chords grid=1
  Am - F G |
pattern beat
  k . h . s . h . k+h . k . s . o . |
section intro 2
  keys chords
section main 2
  lead tune +2
  keys chords
  drums beat
play intro
loop main
)";

// Replaces only the first occurrence of `from`. If `from` is absent, it records a non-fatal
// failure naming it and returns the text unchanged, so a case whose edit misses kGood fails
// visibly instead of quietly testing the good song.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SongParser, ReadsAWellFormedSong) {
  SongParseResult r = ParseSong(kGood);
  ASSERT_TRUE(r.ok) << r.error;
  const Song& s = r.song;
  EXPECT_EQ(s.title, "Test song");
  EXPECT_TRUE(s.loops);
  // Tempo 150 gives 0.4 s per beat, and meter 4 makes a bar 4 × 0.4 = 1.6 s.
  EXPECT_DOUBLE_EQ(s.BarSeconds(), 1.6);
  EXPECT_EQ(s.Bars(s.intro), 2);
  const Pattern& tune = s.patterns.at("tune");
  // With grid 4 and meter 4, the one-bar tune has 4 × 4 = 16 steps.
  ASSERT_EQ(tune.steps.size(), 16u);
  EXPECT_EQ(tune.steps[0].notes, std::vector<int>{72});
  EXPECT_EQ(tune.steps[1].kind, Step::Hold);
  EXPECT_EQ(tune.steps[6].kind, Step::Rest);
  EXPECT_EQ(tune.steps[8].notes, std::vector<int>{70});   // bb4 is B flat, not a drum or a chord
  EXPECT_EQ(tune.steps[12].notes, std::vector<int>{73});  // c#5
  // Counting the tune's tokens, steps 14 and 15 are eb5! and f5?, so the trailing mark sets
  // velocity: ! gives 1.0 and ? gives 0.5.
  EXPECT_FLOAT_EQ(tune.steps[14].velocity, 1.0f);
  EXPECT_FLOAT_EQ(tune.steps[15].velocity, 0.5f);
  EXPECT_EQ(s.patterns.at("chords").stepsPerBeat, 1);
  EXPECT_TRUE(s.patterns.at("chords").steps[0].chord);
  // Step 8 of the beat is k+h, which holds two drum hits in one step.
  EXPECT_EQ(s.patterns.at("beat").steps[8].drums.size(), 2u);
}

TEST(SongParser, SequencesHoldsTransposeAndChordVoicing) {
  SongParseResult r = ParseSong(kGood);
  ASSERT_TRUE(r.ok) << r.error;
  Arrangement a = Sequence(r.song);
  // Both sections last two bars, so each is 2 × 1.6 = 3.2 s.
  EXPECT_NEAR(a.introSeconds, 3.2, 1e-9);
  EXPECT_NEAR(a.bodySeconds, 3.2, 1e-9);
  // There are 60/150 s per beat split into 4 grid steps, giving 0.1 s per step.
  const double step = 60.0 / 150 / 4;
  // The tune is transposed up two semitones; c5 is held for three steps.
  const NoteEvent* first = nullptr;
  int leadNotes = 0;
  for (const NoteEvent& e : a.body)
    if (r.song.instruments[e.instrument].name == "lead") {
      if (!first) first = &e;
      ++leadNotes;
    }
  ASSERT_NE(first, nullptr);
  // c5 is MIDI 72, and the section's +2 makes it 74.
  EXPECT_EQ(first->midi, 74);
  EXPECT_NEAR(first->length, 3 * step, 1e-9);
  // The tune sounds at steps 0, 3, 4, 8, 12, 13, 14 and 15, which makes 8 notes per bar.
  EXPECT_EQ(leadNotes, 2 * 8);  // the one-bar tune fills the two-bar section twice
  // Chord tones lie within half an octave of E4 and spell A minor.
  std::vector<int> am;
  // Only the keys play chords in the intro, so every event at time 0 belongs to the Am chord.
  for (const NoteEvent& e : a.intro)
    if (e.start == 0) am.push_back(e.midi);
  std::sort(am.begin(), am.end());
  EXPECT_EQ(am, (std::vector<int>{60, 64, 69}));
}

struct BadCase {
  const char* what;
  std::string text;
  // The 1-based line of kGood, after the edit, on which the error must be reported.
  int line;
  const char* message;  // part of the expected error
};

TEST(SongParser, ReportsMistakesWithTheirLine) {
  // Each case edits a single spot of kGood. The expected line follows from where that edit lands,
  // for example 11 for the tune's note row and 19 for "lead tune +2".
  const BadCase cases[] = {
      {"unknown note", Replace(kGood, "c5 - - e5", "c5 - - h9"), 11, "unknown note"},
      {"short bar", Replace(kGood, "c5 - - e5  g5", "c5 - e5 |  g5"), 11, "bar line after 3 of 16"},
      {"pattern not whole bars", Replace(kGood, "Am - F G |", "Am - F"), 12, "not a whole number of bars"},
      {"unknown instrument", Replace(kGood, "  lead tune +2", "  lede tune +2"), 19, "unknown instrument 'lede'"},
      {"unknown pattern", Replace(kGood, "  drums beat", "  drums bet"), 21, "unknown pattern 'bet'"},
      {"drums on a melody", Replace(kGood, "  drums beat", "  lead beat"), 21, "has drum hits"},
      {"notes on drums", Replace(kGood, "  lead tune +2", "  drums tune"), 19, "has notes"},
      {"pattern does not fill",
       Replace(Replace(kGood, "Am - F G |", "Am - F G | C - - - |"), "section main 2", "section main 3"), 20,
       "does not fill"},
      {"loop start off the bar", Replace(kGood, "loopstart 3200", "loopstart 3000"), 6, "loop begins at 3200"},
      {"loop without loopstart", Replace(kGood, "loopstart 3200", ""), 23, "needs 'loopstart"},
      {"play after loop", kGood + "play intro\n", 24, "'play' after 'loop'"},
      {"unknown section", Replace(kGood, "loop main", "loop mian"), 23, "unknown section 'mian'"},
      {"bad tempo", Replace(kGood, "tempo 150", "tempo fast"), 3, "not a number"},
      {"bad setting", Replace(kGood, "vol=0.4", "volume=0.4"), 7, "unknown instrument setting"},
      {"bad adsr", Replace(kGood, "adsr=0.01/0.1/0.5/0.1", "adsr=0.01/0.1"), 7, "adsr needs"},
      {"chord combined", Replace(kGood, "Am - F G", "Am+c4 - F G"), 13, "stands alone"},
      {"notes and drums", Replace(kGood, "k+h . k", "k+c4 . k"), 15, "mixed"},
      {"stray text", Replace(kGood, "title Test song", "title Test song\nhello"), 2, "unknown keyword"},
      {"duplicate pattern", Replace(kGood, "pattern beat", "pattern tune"), 14, "defined twice"},
      {"keyword as name", Replace(kGood, "instrument keys pad", "instrument loop pad"), 8, "is a keyword"},
      {"one-shot with loopstart", Replace(kGood, "loop main", "play main"), 6, "without a 'loop'"},
      {"empty section", Replace(kGood, "  keys chords\nsection main", "section main"), 16, "has no tracks"},
  };
  for (const BadCase& c : cases) {
    SongParseResult r = ParseSong(c.text);
    EXPECT_FALSE(r.ok) << c.what;
    // The message must carry the "line N:" prefix and the expected text. Both are checked as
    // substrings, so any further wording in the message does not matter.
    EXPECT_NE(r.error.find("line " + std::to_string(c.line) + ":"), std::string::npos)
        << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
  }
}

TEST(SongParser, SurvivesTruncatedAndGarbledInput) {
  // Every prefix of a good song either parses or fails with a line number.
  for (size_t n = 0; n <= kGood.size(); n += 7) {
    // Stepping through the prefixes 7 characters at a time cuts the text in the middle of
    // keywords, notes and names, as well as at line ends.
    SongParseResult r = ParseSong(kGood.substr(0, n));
    if (!r.ok) {
      // An rfind starting at position 0 can only match at the beginning, so this requires the
      // error to start with "line ".
      EXPECT_EQ(r.error.rfind("line ", 0), 0u) << r.error;
    }
  }
  // Each malformed token replaces the final drum hit "o" of the beat pattern, so every other line
  // of the song stays valid and only the token itself can cause the rejection.
  for (const char* junk : {"+", "!", "-!", "c", "C", "Cxyz", "t4", "b", "++", "c4+"}) {
    SongParseResult r = ParseSong(Replace(kGood, "o . |", std::string(junk) + " . |"));
    EXPECT_FALSE(r.ok) << junk;
  }
}

}  // namespace
}  // namespace audio
