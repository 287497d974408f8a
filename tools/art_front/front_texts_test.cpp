// The text sources of the worded pictures: a good source keeps its order and
// splits, each kind of slip is refused with the line it is on, and the
// English sources carry no Japanese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "front_texts.h"

namespace {

const char kManual[] =
    "# comment\n"
    "[page]\n"
    "heading = H\n"
    "subheading = S\n"
    "back = B\n"
    "[controls]\n"
    "tab = T\n"
    "key = Q / Enter | pause\n"
    "key = Z | shot = fire\n"
    "pad = P\n"
    "[rules]\n"
    "tab = R\n"
    "rule = one\n"
    "rule = two\n"
    "[scoring]\n"
    "tab = Sc\n"
    "left = l\n"
    "right = r1\n"
    "right = r2\n";

// One [character] section; only guests get a "guest" line, and the others parse without one.
std::string Character(const std::string& name, bool guest) {
  return "[character]\nname = " + name + "\nreading = R\n" + (guest ? "guest = G\n" : "") +
         "shot = S\nspecial = X\n";
}

// A [labels] section followed by count characters named c0, c1, and so on. From index 4 on they
// are guests, so Profiles(8) gives four of the own cast and four guests, while 7 and 9 exercise
// the count check.
std::string Profiles(int count) {
  std::string text = "[labels]\nspeed = a\nlives = b\nshot = c\n";
  for (int i = 0; i < count; ++i) text += Character("c" + std::to_string(i), i >= 4);
  return text;
}

TEST(FrontTexts, ManualKeepsOrderAndSplitsKeyRows) {
  art::ManualTexts t;
  std::string error;
  ASSERT_TRUE(art::ParseManualTexts(kManual, "m", &t, &error)) << error;
  EXPECT_EQ(t.heading, "H");
  ASSERT_EQ(t.keys.size(), 2u);
  EXPECT_EQ(t.keys[0].first, "Q / Enter");
  EXPECT_EQ(t.keys[0].second, "pause");
  EXPECT_EQ(t.keys[1].second, "shot = fire");  // only the first '=' separates
  EXPECT_EQ(t.rules, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(t.scoringRight, (std::vector<std::string>{"r1", "r2"}));
}

TEST(FrontTexts, ProfilesFollowTheCharacterOrder) {
  art::ProfileTexts t;
  std::string error;
  ASSERT_TRUE(art::ParseProfileTexts(Profiles(8), "p", &t, &error)) << error;
  EXPECT_EQ(t.cast[0].name, "c0");
  EXPECT_EQ(t.cast[7].name, "c7");
  EXPECT_EQ(t.cast[3].guest, "");
  EXPECT_EQ(t.cast[4].guest, "G");
  EXPECT_EQ(t.shotLabel, "c");
}

// Replaces the first occurrence only. It fails the running test when from is absent, so a case
// whose pattern no longer matches its source is reported instead of silently testing unchanged
// good text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each case only requires its text to appear inside the error, so cases written without a
// name:line prefix, such as the short key row, match wherever the parser reports them.
TEST(FrontTexts, ManualSlipsAreRefusedWithTheirLine) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"heading = H\n" + std::string(kManual), "m:1: \"heading\" comes before any [section]"},
      {Replace(kManual, "heading = H", "heading H"), "m:3: expected \"key = value\""},
      {Replace(kManual, "[page]", "[page"), "m:2: a section heading is written [name]"},
      {Replace(kManual, "[rules]", "[rulez]"), "m:11: unknown section [rulez]"},
      {Replace(kManual, "[scoring]", "[rules]"), "m:15: a second [rules]"},
      {Replace(kManual, "back = B\n", ""), "m:2: [page] has no \"back\""},
      {Replace(kManual, "back = B\n", "back = B\nback = C\n"), "m:2: [page] has \"back\" twice"},
      {Replace(kManual, "pad = P", "pad = P\ncolour = red"), "m:11: unknown key \"colour\""},
      {Replace(kManual, "tab = R", "tab ="), "m:12: \"tab\" is empty"},
      {Replace(kManual, "key = Z | shot = fire", "key = Z"), "a key is written"},
      {Replace(kManual, "rule = one\nrule = two\n", ""), "m:11: [rules] has no \"rule\""},
  };
  for (const auto& c : cases) {
    art::ManualTexts t;
    std::string error;
    EXPECT_FALSE(art::ParseManualTexts(c.text, "m", &t, &error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
  // A source that ends before [controls] fails at the end of the text, so its message carries the
  // source name but no line.
  art::ManualTexts t;
  std::string error;
  EXPECT_FALSE(art::ParseManualTexts("[page]\nheading = H\n", "m", &t, &error));
  EXPECT_EQ(error, "m: no [controls] section");
}

TEST(FrontTexts, ProfilesNeedExactlyTheEightCharacters) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {Profiles(7), "p: 7 [character] sections, the game has 8"},
      {Profiles(9), "more than 8 [character] sections"},
      {Replace(Profiles(8), "[labels]\nspeed = a\nlives = b\nshot = c\n", ""), "p: no [labels] section"},
      {Replace(Profiles(8), "reading = R\n", ""), "[character] has no \"reading\""},
      {Replace(Profiles(8), "guest = G", "guest = "), "\"guest\" is empty"},
  };
  for (const auto& c : cases) {
    art::ProfileTexts t;
    std::string error;
    EXPECT_FALSE(art::ParseProfileTexts(c.text, "p", &t, &error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

// Both the default and the en sources are loaded as shipped, so a slip in either file fails here.
// A folder that does not exist must fail with manual.txt named as the file that cannot be opened.
TEST(FrontTexts, TheShippedSourcesLoad) {
  art::FrontTexts t;
  std::string error;
  EXPECT_TRUE(art::LoadFrontTexts(PELLUNATO_FRONT_TEXTS_DIR, &t, &error)) << error;
  EXPECT_TRUE(art::LoadFrontTexts(std::string(PELLUNATO_FRONT_TEXTS_DIR) + "/en", &t, &error)) << error;
  EXPECT_FALSE(art::LoadFrontTexts("/nonexistent", &t, &error));
  EXPECT_NE(error.find("manual.txt: cannot be opened"), std::string::npos) << error;
}

// Reads a shipped source as raw bytes; a file that cannot be opened yields an empty string.
std::string ReadSource(const std::string& name) {
  std::ifstream in(std::string(PELLUNATO_FRONT_TEXTS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(FrontTexts, LetteringKeepsOrderAndUnits) {
  art::Lettering t;
  std::string error;
  ASSERT_TRUE(art::ParseLettering(ReadSource("en/lettering.txt"), "l", &t, &error)) << error;
  EXPECT_EQ(t.title.items[0], (art::WordPair{"START", "new game"}));
  EXPECT_EQ(t.title.items[7].first, "QUIT");
  EXPECT_EQ(t.results.records[0].second, "") << "a unit written - stays empty";
  EXPECT_EQ(t.results.records[7], (art::WordPair{"Score", "pts"}));
  EXPECT_EQ(t.songs.titles[14], "Stage 6 song");
}

// The cases edit the default lettering.txt by its exact lines, so changing one of those lines in
// the shipped file makes Replace report the missing pattern.
TEST(FrontTexts, LetteringSlipsAreRefusedWithTheirLine) {
  const std::string good = ReadSource("lettering.txt");
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {Replace(good, "item = QUIT | オシマイ\n", ""), "[title] has 7 \"item\", it takes 8"},
      {Replace(good, "item = QUIT | オシマイ", "item = QUIT | オシマイ\nitem = MORE | もっと"),
       "[title] has 9 \"item\", it takes 8"},
      {Replace(good, "item = SHOP | ショップ", "item = SHOP"), "an item is written"},
      {Replace(good, "title = ６面の歌\n", ""), "[songs] has 14 \"title\", it takes 15"},
      {Replace(good, "record = スコア | 点", "record = | 点"), "a record is written"},
      {Replace(good, "skip = スキップ\n", ""), "[story] has no \"skip\""},
      {Replace(good, "[continue]", "[continue screen]"), "unknown section [continue screen]"},
      {Replace(good, "price tab = 価格", "price tab = 価格\ncolour = red"), "unknown key \"colour\""},
      {Replace(good, "[music]\n", ""), "l: no [music] section"},
  };
  for (const auto& c : cases) {
    art::Lettering t;
    std::string error;
    EXPECT_FALSE(art::ParseLettering(c.text, "l", &t, &error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

// Kana, kanji and full-width forms: what an English picture must not show.
bool IsJapanese(char32_t c) {
  // The ranges are U+3000–U+30FF (CJK punctuation, hiragana, katakana), U+4E00–U+9FFF (common
  // kanji) and U+FF01–U+FF9F, which also takes in half-width katakana.
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF9F);
}

// Decodes UTF-8 without validating it. The lead byte fixes how many continuation bytes follow and
// keeps its low payload bits, and each continuation adds six more. For "é", bytes C3 A9 give extra
// 1, c = 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9. A sequence cut short at the end of the string
// keeps the bits read so far.
std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = utf8[i];
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) c = c << 6 | (utf8[i + k] & 0x3F);
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

TEST(FrontTexts, TheEnglishSourcesCarryNoJapanese) {
  int sources = 0;
  // Every file in the en folder is scanned, not only the three known sources, and each offending
  // character is reported with its file and line.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PELLUNATO_FRONT_TEXTS_DIR) + "/en")) {
    const std::string name = "en/" + entry.path().filename().string();
    std::istringstream lines(ReadSource(name));
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
      // Lines starting with '#' are comments and may hold Japanese; only the other lines are
      // checked.
      if (line.rfind('#', 0) == 0) continue;
      for (char32_t c : Decode(line)) EXPECT_FALSE(IsJapanese(c)) << name << ":" << n << ": " << line;
    }
    ++sources;
  }
  EXPECT_GE(sources, 3) << "manual, profiles and lettering at least";
}

}  // namespace
