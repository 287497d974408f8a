// dxpack: packs a game folder (data or sound) into the archive the game reads
// in its place.
//   dxpack [--compress] [--key TEXT] <folder> <archive>
#include <cstdio>
#include <cstring>
#include <string>

#include "archive_writer.h"
#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  // The usage line's first word, dxpack, names the program in failure messages.
  const cli::Arguments args(argc, argv, "dxpack [--compress] [--key TEXT] <folder> <archive>");
  archive::PackOptions options;
  // A built-in key text used when --key is not given.
  options.keyText = "8305";
  const char* folder = nullptr;
  const char* output = nullptr;
  // Options and the two positional words may be mixed in any order; --key takes the next word even
  // if it starts with '-'.
  for (int i = 0; i < args.Count(); ++i) {
    const char* word = args[i];
    if (std::strcmp(word, "--compress") == 0) {
      options.compress = true;
    } else if (std::strcmp(word, "--key") == 0) {
      if (i + 1 >= args.Count()) args.Fail("--key needs a text");
      options.keyText = args[++i];
    } else if (word[0] == '-') {
      args.Fail(std::string("unknown option ") + word);
    } else if (!folder) {
      folder = word;
    } else if (!output) {
      output = word;
    } else {
      args.Fail(std::string("unexpected argument \"") + word + "\"");
    }
  }
  if (!folder || !output) args.Fail("a folder and an archive are needed");
  std::string error;
  // A failed pack exits with 1; bad arguments have already exited with 2 through Fail.
  if (!archive::PackFolder(folder, output, options, &error)) {
    std::fprintf(stderr, "dxpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
