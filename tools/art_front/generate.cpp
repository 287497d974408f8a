#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "front_art.h"

namespace art {

namespace {

bool LoadTexts(const std::string& textsDir, FrontTexts* texts) {
  std::string error;
  if (LoadFrontTexts(textsDir, texts, &error)) return true;
  std::fprintf(stderr, "gen_front_art: %s\n", error.c_str());
  return false;
}

struct Step {
  const char* what;
  std::function<bool(const std::string&)> make;
};

bool RunSteps(const std::vector<Step>& steps, const std::string& dataDir) {
  bool ok = true;
  for (const Step& s : steps) {
    if (!s.make(dataDir)) {
      std::fprintf(stderr, "gen_front_art: could not write the %s into %s\n", s.what,
                   dataDir.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool MakeFrontArt(const std::string& textsDir, const std::string& dataDir) {
  FrontTexts texts;
  if (!LoadTexts(textsDir, &texts)) return false;
  std::error_code ec;
  std::filesystem::create_directories(dataDir + "/song", ec);
  return RunSteps({
      {"data marker", MakeDataMarker},
      {"font sheets", MakeFontSheets},
      {"title pictures", MakeTitlePictures},
      {"manual", [&](const std::string& dir) { return MakeManual(dir, texts.manual); }},
      {"character select pictures",
       [&](const std::string& dir) { return MakeCharacterSelectPictures(dir, texts.profiles); }},
      {"menu pictures", MakeMenuPictures},
      {"results picture", MakeResultsPicture},
      {"story window pictures", MakeStoryWindowPictures},
      {"song pictures", MakeSongPictures},
  }, dataDir);
}

bool MakeWordedFrontArt(const std::string& textsDir, const std::string& dataDir) {
  FrontTexts texts;
  if (!LoadTexts(textsDir, &texts)) return false;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  return RunSteps({
      {"manual", [&](const std::string& dir) { return MakeManual(dir, texts.manual); }},
      {"profile panels", [&](const std::string& dir) { return MakeProfiles(dir, texts.profiles); }},
  }, dataDir);
}

}  // namespace art
