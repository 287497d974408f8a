// The words the front-end pictures carry, read from the readable sources in
// assets/front: the manual page, the character select's profile panels and
// the lettering of the other worded pictures (title, shop, results, ...).
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace art {

struct ManualTexts {
  std::string heading, subheading, back;
  std::string controlsTab;
  std::vector<std::pair<std::string, std::string>> keys;  // key label, what it does
  std::string pad;
  std::string rulesTab;
  std::vector<std::string> rules;
  std::string scoringTab;
  std::vector<std::string> scoringLeft, scoringRight;
};

struct Profile {
  std::string name;     // as the shop and the story write it
  std::string reading;  // a small Latin caption under the name
  std::string guest;    // the game a guest comes from; empty for the game's own cast
  std::string shot;
  std::string special;
};

struct ProfileTexts {
  std::string speedLabel, livesLabel, shotLabel;
  std::array<Profile, 8> cast;
};

// A word with a small second word beside or after it: a title item's name
// and caption, a results row's label and unit.
using WordPair = std::pair<std::string, std::string>;

// The lettering of the title, menu, results, story window and song pictures.
// A unit written "-" in the source stays empty.
struct Lettering {
  struct Title {
    std::string logoTop, logoMiddle, logoRibbon;
    std::array<WordPair, 8> items;  // name | caption, in menu order
  } title;
  struct Shop {
    std::string welcome, heading, itemTab, priceTab;
  } shop;
  struct Music {
    std::string keys, note;
  } music;
  struct Continue {
    std::string adviceTab;
  } continueScreen;
  struct Results {
    std::string bonusTab, lives, notes, points, recordTab;
    std::array<WordPair, 8> records;  // label | unit
    std::string livesAtClear, livesToMoney, money, moneyUnit, noShot, noSpecial;
  } results;
  struct Story {
    std::string next, skip;
  } story;
  struct Songs {
    std::array<std::string, 15> titles;  // in the order of the song pictures
    std::string coinSign;
  } songs;
};

struct FrontTexts {
  ManualTexts manual;
  ProfileTexts profiles;
  Lettering lettering;
};

// Parses the text of manual.txt / profiles.txt; on a fault returns false
// with "<name>:<line>: <what>" in *error.
bool ParseManualTexts(const std::string& text, const std::string& name, ManualTexts* out,
                      std::string* error);
bool ParseProfileTexts(const std::string& text, const std::string& name, ProfileTexts* out,
                       std::string* error);

bool ParseLettering(const std::string& text, const std::string& name, Lettering* out,
                    std::string* error);

// Reads <dir>/manual.txt, <dir>/profiles.txt and <dir>/lettering.txt.
bool LoadFrontTexts(const std::string& dir, FrontTexts* out, std::string* error);

}  // namespace art
