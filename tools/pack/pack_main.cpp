// dxpack: packs a game folder (data or sound) into the archive the game reads
// in its place.
//   dxpack [--compress] [--key TEXT] <folder> <archive>
#include <cstdio>
#include <cstring>
#include <string>

#include "archive_writer.h"

int main(int argc, char** argv) {
  archive::PackOptions options;
  options.keyText = "8305";
  const char* folder = nullptr;
  const char* output = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--compress") == 0) {
      options.compress = true;
    } else if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      options.keyText = argv[++i];
    } else if (!folder) {
      folder = argv[i];
    } else if (!output) {
      output = argv[i];
    }
  }
  if (!folder || !output) {
    std::fprintf(stderr, "usage: dxpack [--compress] [--key TEXT] <folder> <archive>\n");
    return 2;
  }
  std::string error;
  if (!archive::PackFolder(folder, output, options, &error)) {
    std::fprintf(stderr, "dxpack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
