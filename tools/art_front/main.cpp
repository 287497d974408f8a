// gen_front_art <texts folder> <data folder>: writes the fonts, the data
// marker and the front-end pictures into the game's data folder, with the
// words of the manual and profile panels read from the texts folder.
#include <cstdio>

#include "front_art.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <texts folder> <data folder>\n", argv[0]);
    return 2;
  }
  return art::MakeFrontArt(argv[1], argv[2]) ? 0 : 1;
}
