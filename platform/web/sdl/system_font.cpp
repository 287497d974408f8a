// The font in a browser: IPA Gothic, the face the game's layouts were
// measured with, shipped with the page (fonts/ipag.ttf beside the game's
// data, licence text included) since a page cannot read the system's fonts.
#include <sys/stat.h>

#include <string>

#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

constexpr const char* kBundledFace = "/fonts/ipag.ttf";

}  // namespace

std::string FindSystemFontFile() {
  struct stat info {};
  return stat(kBundledFace, &info) == 0 && S_ISREG(info.st_mode) ? kBundledFace : "";
}

}  // namespace sdlkit
