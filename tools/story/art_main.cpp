// gen_story_art [--strips-only] <story source dir> <story data dir>: draws
// the busts of the dialogue scenes and the ending's text strips. The English
// edition has strips of its own and shares the busts: --strips-only.
#include <cstring>
#include <filesystem>
#include <iostream>

#include "story_art.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv,
                            "gen_story_art [--strips-only] <story source folder> <story data folder>");
  const bool stripsOnly = args.Count() == 3 && std::strcmp(args[0], "--strips-only") == 0;
  if (!stripsOnly) args.ExpectCount(2, 2);
  const std::string sourceDir = args[args.Count() - 2], storyDir = args[args.Count() - 1];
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
