#include <cstdio>
#include <filesystem>

#include "front_art.h"

namespace art {

bool MakeFrontArt(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir + "/song", ec);
  struct Step {
    const char* what;
    bool (*make)(const std::string&);
  };
  const Step steps[] = {
      {"data marker", MakeDataMarker},
      {"font sheets", MakeFontSheets},
      {"title pictures", MakeTitlePictures},
      {"manual", MakeManual},
      {"character select pictures", MakeCharacterSelectPictures},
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
