// The words the front-end pictures carry, read from the readable sources in
// assets/front: the manual page and the character select's profile panels.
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

struct FrontTexts {
  ManualTexts manual;
  ProfileTexts profiles;
};

// Parses the text of manual.txt / profiles.txt; on a fault returns false
// with "<name>:<line>: <what>" in *error.
bool ParseManualTexts(const std::string& text, const std::string& name, ManualTexts* out,
                      std::string* error);
bool ParseProfileTexts(const std::string& text, const std::string& name, ProfileTexts* out,
                       std::string* error);

// Reads <dir>/manual.txt and <dir>/profiles.txt.
bool LoadFrontTexts(const std::string& dir, FrontTexts* out, std::string* error);

}  // namespace art
