// gen_front_art [--worded-only] <texts folder> <data folder>: writes the
// fonts, the data marker and the front-end pictures into the game's data
// folder, with the words of the manual and profile panels read from the texts
// folder. --worded-only writes only those two pictures: the English edition
// (assets/front/en into data/en) shares every other picture.
#include <cstdio>
#include <cstring>

#include "front_art.h"

int main(int argc, char** argv) {
  const bool wordedOnly = argc == 4 && std::strcmp(argv[1], "--worded-only") == 0;
  if (argc != 3 && !wordedOnly) {
    std::fprintf(stderr, "usage: %s [--worded-only] <texts folder> <data folder>\n", argv[0]);
    return 2;
  }
  const char* texts = argv[argc - 2];
  const char* data = argv[argc - 1];
  const bool ok = wordedOnly ? art::MakeWordedFrontArt(texts, data) : art::MakeFrontArt(texts, data);
  return ok ? 0 : 1;
}
