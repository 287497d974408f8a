/*
 * Turns a texts folder into the front-end pictures of a data folder. The texts are loaded first,
 * and a load fault stops the run before the folder is created or any picture is drawn. After that,
 * each picture group is a Step: a name plus a writer that takes the data folder. RunSteps runs
 * every step even after one fails, so all faults are reported in one run. A full run draws the
 * unworded pictures and then the worded ones. The worded-only run draws just the worded ones and
 * then checks WordedPictures against the folder.
 */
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

// The pictures that carry words, lettered from one language's texts.
std::vector<Step> WordedSteps(const FrontTexts& texts) {
  // The lambdas hold texts by reference, so the returned steps must run while the caller's
  // FrontTexts is alive; both callers run them within their own scope.
  return {
      {"title lettering", [&](const std::string& dir) { return MakeTitleLettering(dir, texts.lettering.title); }},
      {"manual", [&](const std::string& dir) { return MakeManual(dir, texts.manual); }},
      {"profile panels", [&](const std::string& dir) { return MakeProfiles(dir, texts.profiles); }},
      {"menu pictures", [&](const std::string& dir) { return MakeMenuPictures(dir, texts.lettering); }},
      {"results picture", [&](const std::string& dir) { return MakeResultsPicture(dir, texts.lettering.results); }},
      {"story window buttons", [&](const std::string& dir) { return MakeStoryButtons(dir, texts.lettering.story); }},
      {"song pictures", [&](const std::string& dir) { return MakeSongPictures(dir, texts.lettering.songs); }},
  };
}

}  // namespace

std::vector<std::string> WordedPictures() {
  std::vector<std::string> files = {"title_rogo.bmp", "title_moji.bmp", "manual.bmp", "syoukai.bmp",
                                    "shop.bmp",       "music.bmp",      "continue.bmp", "kekka.bmp",
                                    "botan1.bmp",     "botan2.bmp"};
  for (const std::string& song : SongPictures()) files.push_back(song);
  return files;
}

bool MakeFrontArt(const std::string& textsDir, const std::string& dataDir) {
  FrontTexts texts;
  if (!LoadTexts(textsDir, &texts)) return false;
  std::error_code ec;
  // The error is not checked here; a folder that cannot be made shows up later as steps that fail
  // to write into it.
  std::filesystem::create_directories(dataDir, ec);
  std::vector<Step> steps = {
      {"data marker", MakeDataMarker},
      {"font sheets", MakeFontSheets},
      {"title backdrop", MakeTitleBackdrop},
      {"character select pictures", MakeCharacterSelectPictures},
      {"story window pictures", MakeStoryWindowPictures},
  };
  // Unworded steps stay first and the worded steps follow in the order WordedSteps lists them.
  for (Step& s : WordedSteps(texts)) steps.push_back(std::move(s));
  return RunSteps(steps, dataDir);
}

bool MakeWordedFrontArt(const std::string& textsDir, const std::string& dataDir) {
  FrontTexts texts;
  if (!LoadTexts(textsDir, &texts)) return false;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // When any step fails, the list check below is skipped and the step faults are the ones
  // reported.
  if (!RunSteps(WordedSteps(texts), dataDir)) return false;
  // The list the other edition is checked against must name what was drawn.
  bool ok = true;
  // Every listed name must exist in the data folder after the steps, whether it came from the
  // fixed names or from SongPictures.
  for (const std::string& file : WordedPictures()) {
    if (std::filesystem::exists(dataDir + "/" + file)) continue;
    std::fprintf(stderr, "gen_front_art: %s is listed as worded but was not drawn\n", file.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace art
