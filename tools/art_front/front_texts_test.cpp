// The text sources of the manual and profile panels: a good source keeps its
// order and splits, and each kind of slip is refused with the line it is on.
#include <gtest/gtest.h>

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

std::string Character(const std::string& name, bool guest) {
  return "[character]\nname = " + name + "\nreading = R\n" + (guest ? "guest = G\n" : "") +
         "shot = S\nspecial = X\n";
}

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

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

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

TEST(FrontTexts, TheShippedSourcesLoad) {
  art::FrontTexts t;
  std::string error;
  EXPECT_TRUE(art::LoadFrontTexts(PELLUNATO_FRONT_TEXTS_DIR, &t, &error)) << error;
  EXPECT_TRUE(art::LoadFrontTexts(std::string(PELLUNATO_FRONT_TEXTS_DIR) + "/en", &t, &error)) << error;
  EXPECT_FALSE(art::LoadFrontTexts("/nonexistent", &t, &error));
  EXPECT_NE(error.find("manual.txt: cannot be opened"), std::string::npos) << error;
}

}  // namespace
