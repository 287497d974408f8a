// gen_icon <icon folder> <data folder>: the desktop icons and the window icon.
#include <cstdio>

#include "icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_icon <icon folder> <data folder>\n");
    return 2;
  }
  if (!icon::WriteIcons(argv[1], argv[2])) {
    std::fprintf(stderr, "gen_icon: cannot write the icons\n");
    return 1;
  }
  return 0;
}
