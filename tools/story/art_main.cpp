// gen_story_art <story source dir> <story data dir>: draws the busts of the
// dialogue scenes and the ending's text strips.
#include <filesystem>
#include <iostream>

#include "story_art.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "gen_story_art <story source folder> <story data folder>");
  args.ExpectCount(2, 2);
  const std::string sourceDir = args[0], storyDir = args[1];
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
