// gen_story_art <story source dir> <story data dir>: draws the busts of the
// dialogue scenes and the ending's text strips.
#include <filesystem>
#include <iostream>

#include "story_art.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_story_art <story source dir> <story data dir>\n";
    return 2;
  }
  const std::string sourceDir = argv[1], storyDir = argv[2];
  std::filesystem::create_directories(storyDir);
  const std::string endingPath = sourceDir + "/ending.txt";
  story::EndingText ending;
  std::string error;
  if (!story::ReadEndingText(endingPath, &ending, &error)) {
    std::cerr << endingPath << ":" << error << "\n";
    return 1;
  }
  bool ok = story::DrawBusts(storyDir);
  ok = story::DrawEndingStrips(ending, storyDir) && ok;
  if (!ok) std::cerr << storyDir << ": a picture could not be written\n";
  return ok ? 0 : 1;
}
