/*
 * Turns three text sources into the front-end word structures. SplitSections cuts a source into
 * named sections of "key = value" entries, each keeping its line number. CheckSectionNames and
 * OnlySection then check which sections are present. A SectionReader pulls values out of one
 * section by key and records only the first fault in the shared error string; its Finish rejects
 * any entry no call asked for. LoadFrontTexts reads and parses manual.txt, profiles.txt and
 * lettering.txt in that order and stops at the first failure, reporting it as "file:line: message"
 * or "file: message".
 */
#include "front_texts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace art {
namespace {

// line is kept only so error messages can point back into the file.
struct Entry {
  std::string key, value;
  int line;
};

struct Section {
  std::string name;
  int line;
  std::vector<Entry> entries;
};

// Strips spaces, tabs and CR, which also removes the CR of CRLF files. An all-blank string gives
// "". Example: "  a b \r" gives "a b".
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Example: ("manual.txt", 12, "x") gives "manual.txt:12: x".
std::string At(const std::string& file, int line, const std::string& what) {
  return file + ":" + std::to_string(line) + ": " + what;
}

// Splits a source into its sections: "[name]" lines open one, "key = value"
// lines fill it, blank lines and lines starting with '#' are skipped.
bool SplitSections(const std::string& text, const std::string& file, std::vector<Section>* out,
                   std::string* error) {
  std::istringstream in(text);
  std::string raw;
  // Line numbers start at 1 and count skipped lines too, so they match the file as written.
  for (int line = 1; std::getline(in, raw); ++line) {
    const std::string s = Trim(raw);
    if (s.empty() || s[0] == '#') continue;
    if (s[0] == '[') {
      // "[]" is refused as too short, while "[a]" passes. The name is trimmed, so "[ title ]"
      // opens "title".
      if (s.back() != ']' || s.size() < 3) {
        *error = At(file, line, "a section heading is written [name]");
        return false;
      }
      out->push_back({Trim(s.substr(1, s.size() - 2)), line, {}});
      continue;
    }
    // The split is at the first '=', so a value may itself contain '='. For example, "a = b = c"
    // gives key "a" and value "b = c". An empty value passes here and is reported later by Take.
    const size_t eq = s.find('=');
    if (eq == std::string::npos || Trim(s.substr(0, eq)).empty()) {
      *error = At(file, line, "expected \"key = value\"");
      return false;
    }
    if (out->empty()) {
      *error = At(file, line, "\"" + Trim(s.substr(0, eq)) + "\" comes before any [section]");
      return false;
    }
    // Repeated keys are kept in the order written; the readers decide whether repeats are allowed.
    out->back().entries.push_back({Trim(s.substr(0, eq)), Trim(s.substr(eq + 1)), line});
  }
  return true;
}

// Takes the values out of one section, keeping the first fault; Finish()
// refuses any key nobody asked for, so a misspelt key is caught.
class SectionReader {
 public:
  // Holds references to the section and the file name, so both must outlive the reader. used_
  // keeps one flag per entry.
  SectionReader(const Section& section, const std::string& file, std::string* error)
      : section_(section), file_(file), error_(error), used_(section.entries.size(), false) {}

  // A key that must appear exactly once (or at most once when optional).
  std::string One(const std::string& key, bool required = true) {
    std::vector<std::string> values = Take(key);
    if (values.size() > 1) Fail(section_.line, "[" + section_.name + "] has \"" + key + "\" twice");
    if (values.empty() && required) Fail(section_.line, "[" + section_.name + "] has no \"" + key + "\"");
    // On a duplicate key the first value is returned; on a missing key the result is an empty
    // string.
    return values.empty() ? std::string() : values.front();
  }

  // A key that lists one or more values in the order written.
  std::vector<std::string> Many(const std::string& key) {
    std::vector<std::string> values = Take(key);
    if (values.empty()) Fail(section_.line, "[" + section_.name + "] has no \"" + key + "\"");
    return values;
  }

  // A key listed exactly N times, in the order written.
  template <size_t N>
  std::array<std::string, N> Exactly(const std::string& key) {
    std::array<std::string, N> out;
    std::vector<std::string> values = Take(key);
    if (values.size() != N) {
      Fail(section_.line, "[" + section_.name + "] has " + std::to_string(values.size()) + " \"" +
                              key + "\", it takes " + std::to_string(N));
    }
    // When the count is off, the values are copied as far as they fit and the rest are left empty.
    // For example, 6 "item" lines for N = 8 leave out[6] and out[7] empty, with the fault already
    // recorded.
    std::copy_n(values.begin(), std::min(N, values.size()), out.begin());
    return out;
  }

  // Splits "word | second word".
  WordPair Pair(const std::string& row, const std::string& key) {
    const size_t bar = row.find('|');
    // Without a '|', substr(0, npos) takes the whole row and the second word is "". Either half
    // being empty is a fault.
    WordPair pair{Trim(row.substr(0, bar)), bar == std::string::npos ? "" : Trim(row.substr(bar + 1))};
    if (pair.first.empty() || pair.second.empty()) {
      // The article follows the key's first letter: "item" gives "an item", "key" gives "a key".
      const char* article = std::string("aeiou").find(key[0]) == std::string::npos ? "a " : "an ";
      Fail(section_.line, article + key + " is written \"" + key + " = word | second word\"");
    }
    return pair;
  }

  // Exactly N pairs; a second word "-" stands for none.
  template <size_t N>
  std::array<WordPair, N> ExactlyPairs(const std::string& key) {
    std::array<WordPair, N> out;
    const std::array<std::string, N> rows = Exactly<N>(key);
    for (size_t i = 0; i < N; ++i) {
      // Rows left empty by a short count are skipped, so Exactly's fault is the one reported. Pair
      // refuses an empty second word, so "-" is how a row says it has none; it is cleared
      // afterwards.
      if (!rows[i].empty()) out[i] = Pair(rows[i], key);
      if (out[i].second == "-") out[i].second.clear();
    }
    return out;
  }

  bool Finish() {
    // Reports keys no One, Many or Exactly call took, such as a misspelt key. It returns false as
    // well when any earlier call recorded a fault.
    for (size_t i = 0; i < used_.size(); ++i) {
      if (!used_[i]) Fail(section_.entries[i].line, "unknown key \"" + section_.entries[i].key + "\"");
    }
    return ok_;
  }

  void Fail(int line, const std::string& what) {
    // Only the first fault is written into *error; later faults just keep ok_ false.
    if (ok_) *error_ = At(file_, line, what);
    ok_ = false;
  }

 private:
  std::vector<std::string> Take(const std::string& key) {
    std::vector<std::string> values;
    for (size_t i = 0; i < section_.entries.size(); ++i) {
      if (section_.entries[i].key != key) continue;
      // An empty value is reported but still marked used, so Finish does not report it again as an
      // unknown key.
      if (section_.entries[i].value.empty()) Fail(section_.entries[i].line, "\"" + key + "\" is empty");
      values.push_back(section_.entries[i].value);
      used_[i] = true;
    }
    return values;
  }

  const Section& section_;
  const std::string& file_;
  std::string* error_;
  std::vector<bool> used_;
  bool ok_ = true;
};

// Refuses a section whose name is not one of `known`.
bool CheckSectionNames(const std::vector<Section>& sections, std::initializer_list<const char*> known,
                       const std::string& file, std::string* error) {
  // Stops at the first section whose name is not in the list.
  for (const Section& s : sections) {
    bool found = false;
    for (const char* k : known) found = found || s.name == k;
    if (!found) {
      *error = At(file, s.line, "unknown section [" + s.name + "]");
      return false;
    }
  }
  return true;
}

// The one section of a name that must appear exactly once.
const Section* OnlySection(const std::vector<Section>& sections, const std::string& name,
                          const std::string& file, std::string* error) {
  const Section* found = nullptr;
  for (const Section& s : sections) {
    if (s.name != name) continue;
    // A duplicate is reported at the second heading's line. A missing section has no line, so only
    // the file is named.
    if (found) {
      *error = At(file, s.line, "a second [" + name + "]");
      return nullptr;
    }
    found = &s;
  }
  if (!found) *error = file + ": no [" + name + "] section";
  return found;
}

bool ReadFile(const std::string& path, std::string* text, std::string* error) {
  // Binary mode keeps CR bytes; Trim removes them later.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

}  // namespace

bool ParseManualTexts(const std::string& text, const std::string& file, ManualTexts* out,
                      std::string* error) {
  std::vector<Section> sections;
  if (!SplitSections(text, file, &sections, error) ||
      !CheckSectionNames(sections, {"page", "controls", "rules", "scoring"}, file, error)) {
    return false;
  }
  const Section* page = OnlySection(sections, "page", file, error);
  // Each lookup runs only if the previous one succeeded, because OnlySection overwrites *error.
  // This way the reported error is the first missing or repeated section.
  const Section* controls = page ? OnlySection(sections, "controls", file, error) : nullptr;
  const Section* rules = controls ? OnlySection(sections, "rules", file, error) : nullptr;
  const Section* scoring = rules ? OnlySection(sections, "scoring", file, error) : nullptr;
  if (!scoring) return false;

  // The readers share *error and each section is finished before the next one starts, so parsing
  // stops at the first section with a fault. Fields already assigned stay filled.
  SectionReader p(*page, file, error);
  out->heading = p.One("heading");
  out->subheading = p.One("subheading");
  out->back = p.One("back");
  if (!p.Finish()) return false;

  SectionReader c(*controls, file, error);
  out->controlsTab = c.One("tab");
  // Cleared so that parsing into a struct used before does not append to its old keys.
  out->keys.clear();
  for (const std::string& row : c.Many("key")) out->keys.push_back(c.Pair(row, "key"));
  out->pad = c.One("pad");
  if (!c.Finish()) return false;

  SectionReader r(*rules, file, error);
  out->rulesTab = r.One("tab");
  out->rules = r.Many("rule");
  if (!r.Finish()) return false;

  SectionReader s(*scoring, file, error);
  out->scoringTab = s.One("tab");
  out->scoringLeft = s.Many("left");
  out->scoringRight = s.Many("right");
  return s.Finish();
}

bool ParseProfileTexts(const std::string& text, const std::string& file, ProfileTexts* out,
                       std::string* error) {
  std::vector<Section> sections;
  if (!SplitSections(text, file, &sections, error) ||
      !CheckSectionNames(sections, {"labels", "character"}, file, error)) {
    return false;
  }
  const Section* labels = OnlySection(sections, "labels", file, error);
  if (!labels) return false;
  SectionReader l(*labels, file, error);
  out->speedLabel = l.One("speed");
  out->livesLabel = l.One("lives");
  out->shotLabel = l.One("shot");
  if (!l.Finish()) return false;

  // [character] sections fill the fixed-size cast array in file order. An extra section fails
  // before it would be written past the end, and too few sections fail after the loop.
  size_t count = 0;
  for (const Section& s : sections) {
    if (s.name != "character") continue;
    if (count == out->cast.size()) {
      *error = At(file, s.line, "more than " + std::to_string(out->cast.size()) + " [character] sections");
      return false;
    }
    SectionReader c(s, file, error);
    Profile& p = out->cast[count++];
    p.name = c.One("name");
    p.reading = c.One("reading");
    // Optional: when absent, guest is left as an empty string.
    p.guest = c.One("guest", false);
    p.shot = c.One("shot");
    p.special = c.One("special");
    if (!c.Finish()) return false;
  }
  if (count != out->cast.size()) {
    *error = file + ": " + std::to_string(count) + " [character] sections, the game has " +
             std::to_string(out->cast.size());
    return false;
  }
  return true;
}

bool ParseLettering(const std::string& text, const std::string& file, Lettering* out,
                    std::string* error) {
  std::vector<Section> sections;
  // found keeps the order of this list, so found[0] is [title] and found[6] is [songs].
  const auto names = {"title", "shop", "music", "continue", "results", "story", "songs"};
  if (!SplitSections(text, file, &sections, error) ||
      !CheckSectionNames(sections, names, file, error)) {
    return false;
  }
  std::vector<const Section*> found;
  for (const char* name : names) {
    found.push_back(OnlySection(sections, name, file, error));
    if (!found.back()) return false;
  }

  SectionReader title(*found[0], file, error);
  out->title.logoTop = title.One("logo top");
  out->title.logoMiddle = title.One("logo middle");
  out->title.logoRibbon = title.One("logo ribbon");
  out->title.items = title.ExactlyPairs<8>("item");
  if (!title.Finish()) return false;

  SectionReader shop(*found[1], file, error);
  out->shop.welcome = shop.One("welcome");
  out->shop.heading = shop.One("heading");
  out->shop.itemTab = shop.One("item tab");
  out->shop.priceTab = shop.One("price tab");
  if (!shop.Finish()) return false;

  SectionReader music(*found[2], file, error);
  out->music.keys = music.One("keys");
  out->music.note = music.One("note");
  if (!music.Finish()) return false;

  SectionReader cont(*found[3], file, error);
  out->continueScreen.adviceTab = cont.One("advice tab");
  if (!cont.Finish()) return false;

  SectionReader results(*found[4], file, error);
  Lettering::Results& r = out->results;
  r.bonusTab = results.One("bonus tab");
  r.lives = results.One("lives");
  r.notes = results.One("notes");
  r.points = results.One("points");
  r.recordTab = results.One("record tab");
  r.records = results.ExactlyPairs<8>("record");
  r.livesAtClear = results.One("lives at clear");
  r.livesToMoney = results.One("lives to money");
  r.money = results.One("money");
  r.moneyUnit = results.One("money unit");
  r.noShot = results.One("no shot");
  r.noSpecial = results.One("no special");
  if (!results.Finish()) return false;

  SectionReader story(*found[5], file, error);
  out->story.next = story.One("next");
  out->story.skip = story.One("skip");
  if (!story.Finish()) return false;

  SectionReader songs(*found[6], file, error);
  out->songs.titles = songs.Exactly<15>("title");
  out->songs.coinSign = songs.One("coin sign");
  return songs.Finish();
}

bool LoadFrontTexts(const std::string& dir, FrontTexts* out, std::string* error) {
  std::string manual, profiles, lettering;
  // Short-circuits at the first file that cannot be read or parsed; the parts parsed before it
  // stay filled in *out.
  return ReadFile(dir + "/manual.txt", &manual, error) &&
         ParseManualTexts(manual, dir + "/manual.txt", &out->manual, error) &&
         ReadFile(dir + "/profiles.txt", &profiles, error) &&
         ParseProfileTexts(profiles, dir + "/profiles.txt", &out->profiles, error) &&
         ReadFile(dir + "/lettering.txt", &lettering, error) &&
         ParseLettering(lettering, dir + "/lettering.txt", &out->lettering, error);
}

}  // namespace art
