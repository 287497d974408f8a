// gen_front_art <texts folder> <data folder>: writes the fonts, the data
// marker and the front-end pictures into the game's data folder, with the
// words of the manual and profile panels read from the texts folder.
#include <cstdio>

#include "front_art.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "gen_front_art <texts folder> <data folder>");
  args.ExpectCount(2, 2);
  return art::MakeFrontArt(args[0], args[1]) ? 0 : 1;
}
