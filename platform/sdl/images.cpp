// Pictures: BMP files read through the kit's file layer and decoded by the
// shared BMP reader (alpha channel, or pure black as the transparent colour)
// become textures ("sheets"); every image handle is a rectangle of a sheet. Handles start at
// 1 because the game keeps 0 in table slots that hold no picture.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/common/bmp_image.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

// The video memory the kit reports: a fixed budget less the sheets held.
constexpr int64_t kVideoMemoryBudget = 256LL * 1024 * 1024;

struct Sheet {
  SDL_Texture* texture = nullptr;  // nullptr once its owning handle was freed
  int width = 0;
  int height = 0;
  int users = 0;  // live handles that point at it
};

struct Image {
  int sheet = 0;
  SDL_Rect rect{};
  bool ownsSheet = false;  // a LoadImage handle: freeing it frees the texture
};

struct ImageTable {
  std::unordered_map<int, Sheet> sheets;
  std::unordered_map<int, Image> images;
  int nextSheet = 1;
  int nextHandle = 1;
  int64_t bytesHeld = 0;
};

ImageTable table;

std::vector<unsigned char> ReadWholeFile(const char* path) {
  std::vector<unsigned char> bytes;
  int file = OpenDataFile(path);
  if (file < 0) return bytes;
  int64_t size = DataFileSize(file);
  if (size > 0 && size < (1LL << 30)) {
    bytes.resize(static_cast<size_t>(size));
    int got = ReadData(bytes.data(), static_cast<int>(size), file);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  CloseDataFile(file);
  return bytes;
}

// Loads a picture into a new sheet; returns its id or 0.
int LoadSheet(const char* path) {
  SDL_Renderer* renderer = Renderer();
  if (renderer == nullptr || path == nullptr) return 0;
  std::vector<unsigned char> bytes = ReadWholeFile(path);
  RgbaImage picture;
  if (!DecodeBmp(bytes.data(), bytes.size(), &picture)) return 0;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (texture == nullptr) return 0;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
      picture.pixels.data(), picture.width, picture.height, 32, picture.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (pixels == nullptr) {
    SDL_DestroyTexture(texture);
    return 0;
  }
  PrepareTexturePixels(pixels);
  SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch);
  SDL_FreeSurface(pixels);
  Sheet sheet{texture, picture.width, picture.height, 0};
  int id = table.nextSheet++;
  table.sheets[id] = sheet;
  table.bytesHeld += static_cast<int64_t>(sheet.width) * sheet.height * 4;
  return id;
}

void DestroySheetTexture(Sheet& sheet) {
  if (sheet.texture == nullptr) return;
  FlushSprites();
  SDL_DestroyTexture(sheet.texture);
  sheet.texture = nullptr;
  table.bytesHeld -= static_cast<int64_t>(sheet.width) * sheet.height * 4;
}

int AddImage(int sheetId, SDL_Rect rect, bool ownsSheet) {
  table.sheets[sheetId].users += 1;
  int handle = table.nextHandle++;
  table.images[handle] = Image{sheetId, rect, ownsSheet};
  return handle;
}

// The sheet texture and source rectangle of a handle, or nullptr when the
// handle is unknown or its sheet has been freed.
SDL_Texture* Resolve(int handle, SDL_Rect* rect, int* texW, int* texH) {
  auto image = table.images.find(handle);
  if (image == table.images.end()) return nullptr;
  const Sheet& sheet = table.sheets[image->second.sheet];
  *rect = image->second.rect;
  *texW = sheet.width;
  *texH = sheet.height;
  return sheet.texture;
}

int DrawQuadOfImage(int image, int transparent, bool mirror, auto placeCorners) {
  SDL_Rect rect;
  int texW = 0;
  int texH = 0;
  SDL_Texture* texture = Resolve(image, &rect, &texW, &texH);
  if (texture == nullptr) return -1;
  QueueSprite(texture, TexRectOf(rect, texW, texH, mirror), placeCorners(rect),
              transparent != 0);
  return 0;
}

}  // namespace

void DestroyAllImages() {
  for (auto& entry : table.sheets) DestroySheetTexture(entry.second);
  table.sheets.clear();
  table.images.clear();
  table.bytesHeld = 0;
}

}  // namespace sdlkit

using namespace sdlkit;

int SetImageDivision(int /*mode*/) { return 0; }

int LoadImage(const char* path, int /*flag*/) {
  int sheetId = LoadSheet(path);
  if (sheetId == 0) return -1;
  const Sheet& sheet = table.sheets[sheetId];
  return AddImage(sheetId, SDL_Rect{0, 0, sheet.width, sheet.height}, true);
}

int LoadImageGrid(const char* path, int count, int across, int down, int w, int h, int* handles,
                  int /*flag*/) {
  if (handles == nullptr || count <= 0 || across <= 0 || down <= 0 || w <= 0 || h <= 0 ||
      count > across * down) {
    return -1;
  }
  int sheetId = LoadSheet(path);
  if (sheetId == 0) return -1;
  // The sheet has no handle of its own: it lives while any of its cells does.
  for (int i = 0; i < count; ++i) {
    handles[i] = AddImage(sheetId, SDL_Rect{(i % across) * w, (i / across) * h, w, h}, false);
  }
  return 0;
}

int CutSubImage(int x, int y, int w, int h, int image) {
  auto found = table.images.find(image);
  if (found == table.images.end() || w <= 0 || h <= 0) return -1;
  const Image& parent = found->second;
  return AddImage(parent.sheet, SDL_Rect{parent.rect.x + x, parent.rect.y + y, w, h}, false);
}

int GetImageSize(int image, int* w, int* h) {
  auto found = table.images.find(image);
  if (found == table.images.end()) return -1;
  if (w != nullptr) *w = found->second.rect.w;
  if (h != nullptr) *h = found->second.rect.h;
  return 0;
}

// Freeing the handle of a loaded picture releases its texture at once; views
// cut from it stay valid handles but draw nothing from then on.
int FreeImage(int image) {
  auto found = table.images.find(image);
  if (found == table.images.end()) return -1;
  int sheetId = found->second.sheet;
  bool ownsSheet = found->second.ownsSheet;
  table.images.erase(found);
  Sheet& sheet = table.sheets[sheetId];
  sheet.users -= 1;
  if (ownsSheet || sheet.users == 0) DestroySheetTexture(sheet);
  if (sheet.users == 0) table.sheets.erase(sheetId);
  return 0;
}

int FreeAllImages() {
  DestroyAllImages();
  return 0;
}

int GetVideoMemory(int* totalBytes, int* freeBytes) {
  if (totalBytes != nullptr) *totalBytes = static_cast<int>(kVideoMemoryBudget);
  if (freeBytes != nullptr) {
    *freeBytes = static_cast<int>(std::max<int64_t>(0, kVideoMemoryBudget - table.bytesHeld));
  }
  return 0;
}

int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                     int mirror) {
  return DrawQuadOfImage(image, transparent, mirror != 0, [&](const SDL_Rect& rect) {
    double hw = rect.w * scale / 2.0;
    double hh = rect.h * scale / 2.0;
    if (angle == 0.0) {
      // Unrotated sprites land on whole pixels so that cells stay sharp.
      float left = static_cast<float>(std::floor(x - hw + 0.5));
      float top = static_cast<float>(std::floor(y - hh + 0.5));
      float right = left + static_cast<float>(rect.w * scale);
      float bottom = top + static_cast<float>(rect.h * scale);
      return Quad{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    }
    double c = std::cos(angle);
    double s = std::sin(angle);
    auto at = [&](double dx, double dy) {
      return SDL_FPoint{static_cast<float>(x + dx * c - dy * s),
                        static_cast<float>(y + dx * s + dy * c)};
    };
    return Quad{{at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)}};
  });
}

int DrawImage(int x, int y, int image, int transparent) {
  return DrawQuadOfImage(image, transparent, false, [&](const SDL_Rect& rect) {
    float l = x, t = y, r = x + rect.w, b = y + rect.h;
    return Quad{{{l, t}, {r, t}, {r, b}, {l, b}}};
  });
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  return DrawQuadOfImage(image, transparent, false, [&](const SDL_Rect&) {
    float l = x1, t = y1, r = x2, b = y2;
    return Quad{{{l, t}, {r, t}, {r, b}, {l, b}}};
  });
}
