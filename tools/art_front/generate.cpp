#include <cstdio>
#include <filesystem>
#include <functional>

#include "front_art.h"

namespace art {

bool MakeFrontArt(const std::string& textsDir, const std::string& dataDir) {
  FrontTexts texts;
  std::string error;
  if (!LoadFrontTexts(textsDir, &texts, &error)) {
    std::fprintf(stderr, "gen_front_art: %s\n", error.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir + "/song", ec);
  struct Step {
    const char* what;
    std::function<bool(const std::string&)> make;
  };
  const Step steps[] = {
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
  };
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

}  // namespace art
