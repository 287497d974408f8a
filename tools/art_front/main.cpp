// gen_front_art <data folder>: writes the fonts, the data marker and the
// front-end pictures into the game's data folder.
#include <cstdio>

#include "front_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  return art::MakeFrontArt(argv[1]) ? 0 : 1;
}
