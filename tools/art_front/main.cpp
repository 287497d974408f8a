// gen_front_art <data folder>: writes the fonts, the data marker and the
// front-end pictures into the game's data folder.
#include <cstdio>
#include <filesystem>

#include "front_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  const std::string dataDir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dataDir + "/song", ec);

  struct Step {
    const char* what;
    bool (*make)(const std::string&);
  };
  const Step steps[] = {
      {"data marker", art::MakeDataMarker},
      {"font sheets", art::MakeFontSheets},
      {"title pictures", art::MakeTitlePictures},
      {"manual", art::MakeManual},
      {"character select pictures", art::MakeCharacterSelectPictures},
      {"menu pictures", art::MakeMenuPictures},
      {"results picture", art::MakeResultsPicture},
      {"story window pictures", art::MakeStoryWindowPictures},
      {"song pictures", art::MakeSongPictures},
  };
  int failures = 0;
  for (const Step& s : steps) {
    if (!s.make(dataDir)) {
      std::fprintf(stderr, "gen_front_art: could not write the %s\n", s.what);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
