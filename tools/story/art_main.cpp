// gen_story_art [--strips-only] <story source dir> <story data dir>: draws
// the busts of the dialogue scenes and the ending's text strips. The English
// edition has strips of its own and shares the busts: --strips-only.
#include <cstring>
#include <filesystem>
#include <iostream>

#include "story_art.h"

int main(int argc, char** argv) {
  const bool stripsOnly = argc == 4 && std::strcmp(argv[1], "--strips-only") == 0;
  if (argc != 3 && !stripsOnly) {
    std::cerr << "usage: gen_story_art [--strips-only] <story source dir> <story data dir>\n";
    return 2;
  }
  const std::string sourceDir = argv[argc - 2], storyDir = argv[argc - 1];
  std::filesystem::create_directories(storyDir);
  const std::string endingPath = sourceDir + "/ending.txt";
  story::EndingText ending;
  std::string error;
  if (!story::ReadEndingText(endingPath, &ending, &error)) {
    std::cerr << endingPath << ":" << error << "\n";
    return 1;
  }
  bool ok = stripsOnly || story::DrawBusts(storyDir);
  ok = story::DrawEndingStrips(ending, storyDir) && ok;
  if (!ok) std::cerr << storyDir << ": a picture could not be written\n";
  return ok ? 0 : 1;
}
