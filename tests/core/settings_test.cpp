// The settings file of our own (save/settings.txt) and the keyboard bindings
// kept in it: what survives a damaged or foreign file, what a restart reads
// back, and which keys drive which pad controls.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/common/key_bindings.h"
#include "platform/common/save_folder.h"
#include "platform/common/settings_store.h"
#include "platform/kit.h"
#include "tests/core/temp_game_folder.h"

namespace {

// One parse case holds the raw file text and the pairs ParseSettings should return; the pairs are
// compared in order, so the position a key keeps matters.
struct ParseCase {
  const char* what;
  std::string text;
  SettingLines lines;
};

TEST(SettingsText, ReadableLinesAreKeptAndTheRestDropped) {
  // Keys and values are trimmed of spaces, tabs and CR, and the split is at the first '=', so any
  // later '=' stays in the value. An empty key or a key with a space drops the whole line, while
  // an empty value is kept. The binary case has an explicit length of 5, so its leading NUL is
  // part of the text.
  const ParseCase cases[] = {
      {"plain", "a = 1\nb=2\n", {{"a", "1"}, {"b", "2"}}},
      {"CR LF and blanks", "  a\t=  1 \r\n\r\n", {{"a", "1"}}},
      {"comment", "# a = 1\nb = 2", {{"b", "2"}}},
      {"no equals sign", "garbage\nb = 2\n", {{"b", "2"}}},
      {"empty key", " = 3\n", {}},
      {"key with a space", "a b = 1\n", {}},
      {"equals sign in the value", "url = http://x/?a=b\n", {{"url", "http://x/?a=b"}}},
      {"empty value", "a =\n", {{"a", ""}}},
      {"UTF-8 value", "name = \xE3\x81\xBA\xE3\x82\x8B\n", {{"name", "\xE3\x81\xBA\xE3\x82\x8B"}}},
      {"repeated key: the last wins, in the first place", "a = 1\nb = 2\na = 3\n",
       {{"a", "3"}, {"b", "2"}}},
      {"binary junk", std::string("\0\xFF=\x01\n", 5), {}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParseSettings(c.text), c.lines) << c.what;
  }
}

// Each test gets its own game folder, so settings.txt is absent unless the test writes it.
class SettingsTest : public ::testing::Test {
 protected:
  // As a restart does: the file is read again on the next query.
  void Restart() {
    // Both caches are forgotten because the key bindings are kept in the same file as the other
    // settings.
    ForgetSettings();
    ForgetKeyBindings();
  }
  TempGameFolder folder;
};

TEST_F(SettingsTest, UnknownKeysSurviveAndDamagedLinesFallBackToDefaults) {
  folder.Write("save/settings.txt",
               "language = en\n"
               "window_width = wide\n"
               "this line is damaged\n"
               "window_height = 99999999999\n"
               "window_x = -40\n");
  // A value that is not a number, or is out of range like 99999999999, yields the caller's
  // default; a negative value is read as it stands.
  EXPECT_EQ(GetSettingInt(setting::kWindowWidth, 640), 640);
  EXPECT_EQ(GetSettingInt(setting::kWindowHeight, 480), 480) << "out of range";
  EXPECT_EQ(GetSettingInt(setting::kWindowX, 0), -40);
  EXPECT_EQ(GetSetting("language"), "en");
  SetSettingInt(setting::kWindowWidth, 1280);
  // Saving keeps the lines in their order and keeps the unknown language key and the unreadable
  // window_height text as they were. It replaces only window_width, in place, and drops the line
  // that has no '='.
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(folder.Read("save/settings.txt"),
            "language = en\n"
            "window_width = 1280\n"
            "window_height = 99999999999\n"
            "window_x = -40\n");
  // No temporary .new file is left behind after a successful save.
  EXPECT_FALSE(folder.Exists("save/settings.txt.new"));
}

TEST_F(SettingsTest, NothingIsWrittenUntilSomethingChanges) {
  EXPECT_EQ(GetSetting(setting::kFullScreen, "1"), "1");
  // Setting a key that has no stored entry counts as a change even when the value equals the
  // default passed to GetSetting, so the first save writes the file.
  SetSettingInt(setting::kFullScreen, 1);
  ASSERT_EQ(SaveSettings(), 0);
  const std::string first = folder.Read("save/settings.txt");
  EXPECT_EQ(first, "fullscreen = 1\n");
  folder.Remove("save/settings.txt");
  // With the file removed, the value held in memory is still 1, so SaveSettings has nothing to
  // write, returns 0 and does not recreate the file.
  SetSettingInt(setting::kFullScreen, 1);  // the same value: no change
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_FALSE(folder.Exists("save/settings.txt"));
}

TEST_F(SettingsTest, AValueCannotStartALineOfItsOwn) {
  // Only the text before the line break is kept, so the embedded "fullscreen = 0" never becomes a
  // line of its own, and the key with a space is not written at all.
  SetSetting("language", "en\nfullscreen = 0");
  SetSetting("bad key", "1");
  ASSERT_EQ(SaveSettings(), 0);
  EXPECT_EQ(folder.Read("save/settings.txt"), "language = en\n");
}

// A write function that fails every call with ENOSPC, as a full disk does.
ssize_t DiskIsFull(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndTheChange) {
  folder.Write("save/settings.txt", "fullscreen = 1\n");
  SetSettingInt(setting::kFullScreen, 0);
  // The failing write is installed only around this one save; the capture keeps the failure
  // message out of the test output.
  SetSaveWriteFunction(&DiskIsFull);
  testing::internal::CaptureStderr();
  EXPECT_EQ(SaveSettings(), -1);
  testing::internal::GetCapturedStderr();
  SetSaveWriteFunction(nullptr);
  EXPECT_EQ(folder.Read("save/settings.txt"), "fullscreen = 1\n");
  // The change stays pending after the failure, so the next save, with the normal write function,
  // writes it.
  ASSERT_EQ(SaveSettings(), 0) << "still to be written";
  EXPECT_EQ(folder.Read("save/settings.txt"), "fullscreen = 0\n");
}

// The player's language: stored as "ja" or "en"; without a readable value
// the locale decides.
TEST_F(SettingsTest, TheChosenLanguageIsStoredOrTheLocaleDecides) {
  struct LanguageCase {
    const char* file;  // save/settings.txt, nullptr for none
    const char* lang;  // LANG, with LC_ALL and LC_MESSAGES unset
    KitLanguage expected;
  };
  const LanguageCase cases[] = {
      {"language = en\n", "ja_JP.UTF-8", kLanguageEnglish},
      {"language = ja\n", "en_US.UTF-8", kLanguageJapanese},
      {nullptr, "ja_JP.UTF-8", kLanguageJapanese},
      {nullptr, "en_GB.UTF-8", kLanguageEnglish},
      {"language = fr\n", "ja_JP.UTF-8", kLanguageJapanese},
      {"language = EN\n", "en_US.UTF-8", kLanguageEnglish},
      {"language =\n", "ja_JP.UTF-8", kLanguageJapanese},
  };
  const std::string savedLang = std::getenv("LANG") ? std::getenv("LANG") : "";
  const std::string savedAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
  const std::string savedMessages = std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "";
  // LC_ALL and LC_MESSAGES override LANG in locale lookup, so both are unset to let LANG alone
  // decide the locale cases.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const LanguageCase& c : cases) {
    // The file is removed first so a case with no file does not read the previous case's file.
    folder.Remove("save/settings.txt");
    if (c.file != nullptr) folder.Write("save/settings.txt", c.file);
    setenv("LANG", c.lang, 1);
    // Restart makes ChosenLanguage read the new file and LANG afresh. Per the cases, "fr" and an
    // empty value leave the choice to the locale.
    Restart();
    EXPECT_EQ(ChosenLanguage(), c.expected) << (c.file ? c.file : "no file") << " " << c.lang;
  }
  setenv("LANG", savedLang.c_str(), 1);
  setenv("LC_ALL", savedAll.c_str(), 1);
  setenv("LC_MESSAGES", savedMessages.c_str(), 1);
}

TEST_F(SettingsTest, AChosenLanguageSurvivesARestartBesideTheOtherSettings) {
  folder.Write("save/settings.txt", "fullscreen = 0\n");
  for (KitLanguage language : {kLanguageEnglish, kLanguageJapanese}) {
    // ChooseLanguage both sets the current language and stores it in settings.txt.
    ASSERT_EQ(ChooseLanguage(language), 0);
    EXPECT_EQ(GetLanguage(), language);
    Restart();
    // Switching the current language after the restart leaves ChosenLanguage on the stored value,
    // and the fullscreen line written earlier survives each save.
    SetLanguage(language == kLanguageEnglish ? kLanguageJapanese : kLanguageEnglish);
    EXPECT_EQ(ChosenLanguage(), language);
    EXPECT_EQ(GetSettingInt(setting::kFullScreen, 1), 0);
  }
  // The language line is appended after the existing key, and the last pass of the loop leaves
  // "ja".
  EXPECT_EQ(folder.Read("save/settings.txt"), "fullscreen = 0\nlanguage = ja\n");
  SetLanguage(kLanguageEnglish);
  // KitLanguage(5) is no known language, so ChooseLanguage returns -1 and the file keeps its
  // earlier contents.
  EXPECT_EQ(ChooseLanguage(KitLanguage(5)), -1);
  EXPECT_EQ(GetLanguage(), kLanguageEnglish) << "an unknown language changes nothing";
  EXPECT_EQ(folder.Read("save/settings.txt"), "fullscreen = 0\nlanguage = ja\n");
  SetLanguage(kLanguageJapanese);
}

// ReadPadState's keyboard part on a set of held keys.
int PadBitsOf(std::set<int> held) {
  // The lambda has no captures, so it converts to the plain function pointer BoundPadBits takes;
  // the held set travels through the void* context and is looked up once per key code.
  return BoundPadBits([](int code, void* keys) { return static_cast<std::set<int>*>(keys)->count(code) > 0; },
                      &held);
}

struct HeldCase {
  std::set<int> held;
  int bits;
};

TEST_F(SettingsTest, ArrowsAndWasdBothSteerByDefault) {
  // By default, arrows and WASD both steer, and opposite directions held together set both bits
  // instead of cancelling. Z and J drive buttons, while Enter, Space and Esc are bound to no
  // control.
  const HeldCase cases[] = {
      {{kKeyUp}, kPadUp},
      {{kKeyW}, kPadUp},
      {{kKeyA, kKeyRight}, kPadLeft | kPadRight},
      {{kKeyS, kKeyDown}, kPadDown},
      {{kKeyZ}, kPadButton1},
      {{kKeyJ, kKeyK}, kPadButton1 | kPadButton2},
      {{kKeyQ}, kPadButton7},
      {{kKeyP}, kPadButton6},
      {{kKeyEnter, kKeySpace, kKeyEsc}, 0},
  };
  for (const HeldCase& c : cases) EXPECT_EQ(PadBitsOf(c.held), c.bits) << *c.held.begin();
}

TEST_F(SettingsTest, ABindingMadeNowSurvivesARestart) {
  // Control 3 drives kPadUp and control 4 drives kPadButton1, as the checks below show.
  constexpr int kUpControl = 3, kShotControl = 4;
  ASSERT_EQ(SetKeyBinding(kUpControl, 0, kKeyI), 0);
  // Key 0 empties slot 1, which removes W from up.
  ASSERT_EQ(SetKeyBinding(kUpControl, 1, 0), 0);
  ASSERT_EQ(SetKeyBinding(kShotControl, 1, kKeySpace), 0);
  EXPECT_EQ(PadBitsOf({kKeyI}), kPadUp) << "at once";
  ASSERT_EQ(SaveSettings(), 0);
  Restart();
  EXPECT_EQ(PadBitsOf({kKeyI}), kPadUp);
  EXPECT_EQ(PadBitsOf({kKeyUp, kKeyW}), 0) << "both old keys are gone";
  EXPECT_EQ(PadBitsOf({kKeySpace}), kPadButton1);
  // An empty slot is stored as "-", and each control's line lists slot 0 then slot 1.
  EXPECT_EQ(GetSetting("key_up"), "I -");
  EXPECT_EQ(GetSetting("key_button1"), "Z SPACE");
  // Reset restores both default keys and rewrites the stored line too.
  ResetKeyBindings();
  EXPECT_EQ(PadBitsOf({kKeyUp}), kPadUp);
  EXPECT_EQ(GetSetting("key_up"), "UP W");
}

TEST_F(SettingsTest, AControlWhoseLineCannotBeReadKeepsItsDefaults) {
  // Each line is taken whole or not at all: an unknown name or a third key leaves that control on
  // its defaults.
  folder.Write("save/settings.txt",
               "key_left = NOSUCHKEY\n"
               "key_right = D F G\n"
               "key_up = -\n"
               "key_button2 = KP8\n");
  EXPECT_EQ(PadBitsOf({kKeyLeft}), kPadLeft);
  EXPECT_EQ(PadBitsOf({kKeyRight}), kPadRight) << "three keys is one too many";
  // A single "-" clears up entirely, so neither default key drives it.
  EXPECT_EQ(PadBitsOf({kKeyUp, kKeyW}), 0) << "'-' is a deliberate blank";
  EXPECT_EQ(PadBitsOf({72}), kPadButton2);
  // The valid KP8 line replaces button 2's bindings, so the default X no longer drives it.
  EXPECT_EQ(PadBitsOf({kKeyX}), 0);
}

TEST_F(SettingsTest, OnlyRealControlsSlotsAndKeysCanBeBound) {
  // Control, slot and key are each range-checked. A rejected call returns -1 and leaves control
  // 0's first slot on its default down key, as the next checks show.
  EXPECT_EQ(SetKeyBinding(-1, 0, kKeyZ), -1);
  EXPECT_EQ(SetKeyBinding(kPadControls, 0, kKeyZ), -1);
  EXPECT_EQ(SetKeyBinding(0, kKeysPerControl, kKeyZ), -1);
  EXPECT_EQ(SetKeyBinding(0, 0, 84), -1) << "84 is no key";
  EXPECT_EQ(GetKeyBinding(0, 0), kKeyDown);
  // An out-of-range read returns 0, the same value that marks an empty slot.
  EXPECT_EQ(GetKeyBinding(kPadControls, 0), 0);
}

TEST(KeyNames, EveryNameIsUniqueAndLeadsBackToItsKey) {
  std::set<std::string> names;
  // kNamedKeys ends at an entry whose name is null.
  for (const NamedKey* key = kNamedKeys; key->name != nullptr; ++key) {
    EXPECT_TRUE(names.insert(key->name).second) << key->name;
    EXPECT_EQ(KeyCodeOfName(key->name), key->code) << key->name;
    // Keys on a settings line are separated by spaces, so a name containing a space could not be
    // read back.
    EXPECT_EQ(std::string(key->name).find(' '), std::string::npos) << "one word in the file";
  }
  // Lookup is case-sensitive: lower-case "z" is not a name.
  EXPECT_EQ(KeyCodeOfName("z"), -1) << "names are as shown";
}

}  // namespace
