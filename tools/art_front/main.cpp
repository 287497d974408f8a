// gen_front_art [--worded-only] <texts folder> <data folder>: writes the
// fonts, the data marker and the front-end pictures into the game's data
// folder, with the words the pictures carry read from the texts folder.
// --worded-only writes only the pictures that carry words: the English
// edition (assets/front/en into data/en) shares every other picture.
#include <cstdio>
#include <cstring>

#include "front_art.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "gen_front_art [--worded-only] <texts folder> <data folder>");
  const bool wordedOnly = args.Count() == 3 && std::strcmp(args[0], "--worded-only") == 0;
  if (!wordedOnly) args.ExpectCount(2, 2);
  const char* texts = args[args.Count() - 2];
  const char* data = args[args.Count() - 1];
  const bool ok = wordedOnly ? art::MakeWordedFrontArt(texts, data) : art::MakeFrontArt(texts, data);
  return ok ? 0 : 1;
}
