// The window's icon, decoded by the shared BMP reader like every picture.
#include <string>

#include "platform/common/bmp_image.h"
#include "platform/common/data_files.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"

int SetWindowIcon(const char* path) {
  SDL_Window* window = sdlkit::Window();
  std::string bytes;
  RgbaImage icon;
  if (window == nullptr || !ReadWholeDataFile(path, &bytes) ||
      !DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &icon)) {
    return -1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return -1;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  return 0;
}
