/*
 * Creates blank canvases sized from the cut table and writes finished sheets as BMP files. Either
 * step ends the program with status 1 on failure.
 */
#include <cstdio>
#include <cstdlib>

#include "art.h"

namespace stage_art {

Canvas NewSheet(const std::string& name) {
  Rect size = SheetExtent(name);
  // A zero extent means the table has no cut for this name.
  if (size.w == 0 || size.h == 0) {
    std::fprintf(stderr, "gen_stage_art: no cuts are known for %s\n", name.c_str());
    std::exit(1);
  }
  return Canvas(size.w, size.h);
}

void SaveSheet(const Canvas& canvas, const std::string& dir, const std::string& name, bool opaque24) {
  const std::string path = dir + "/" + name;
  bool ok = opaque24 ? canvas.SaveBmp24(path) : canvas.SaveBmp32(path);
  if (!ok) {
    std::fprintf(stderr, "gen_stage_art: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace stage_art
