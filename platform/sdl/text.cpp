// The system font: a Japanese TrueType font drawn with SDL_ttf. Each text is
// rendered once into a texture and kept in a small least-recently-used cache,
// because menus draw the same lines every frame.
//
// Edge colour: text is drawn with a one-pixel outline in the edge colour
// whenever the edge colour differs from the text colour, so the game's usual
// edge 0 gives white text a black rim that stays readable on any picture.
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

constexpr int kDefaultFontSize = 16;
constexpr size_t kCachedTexts = 256;
struct CachedText {
  std::string key;
  SDL_Texture* texture;
  int w, h;
};

struct SystemFont {
  bool started = false;
  std::string path;  // empty when no font was found: texts are invisible
  int size = kDefaultFontSize;
  std::map<int, TTF_Font*> bySize;
  std::list<CachedText> recent;  // most recently drawn first
  std::unordered_map<std::string, std::list<CachedText>::iterator> cache;
};

SystemFont font;

TTF_Font* FontOfSize(int size) {
  if (font.path.empty()) return nullptr;
  auto found = font.bySize.find(size);
  if (found != font.bySize.end()) return found->second;
  TTF_Font* opened = TTF_OpenFont(font.path.c_str(), size);
  font.bySize[size] = opened;
  return opened;
}

SDL_Color TextColour(uint32_t colour) {
  return SDL_Color{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                   static_cast<Uint8>(colour), 255};
}

constexpr int kOutline = 1;

// The text with its outline: the face is laid over the outline rendering,
// which is larger by the outline width on every side.
SDL_Surface* RenderText(TTF_Font* face, const std::string& utf8, uint32_t colour,
                        uint32_t edgeColour) {
  SDL_Surface* inner = TTF_RenderUTF8_Blended(face, utf8.c_str(), TextColour(colour));
  if (inner == nullptr || edgeColour == colour) return inner;
  TTF_SetFontOutline(face, kOutline);
  SDL_Surface* outer = TTF_RenderUTF8_Blended(face, utf8.c_str(), TextColour(edgeColour));
  TTF_SetFontOutline(face, 0);
  if (outer == nullptr) return inner;
  SDL_Rect place{kOutline, kOutline, inner->w, inner->h};
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(inner, nullptr, outer, &place);
  SDL_FreeSurface(inner);
  return outer;
}

void Evict(std::list<CachedText>::iterator entry) {
  FlushSprites();
  SDL_DestroyTexture(entry->texture);
  font.cache.erase(entry->key);
  font.recent.erase(entry);
}

const CachedText* TextTexture(const char* text, uint32_t colour, uint32_t edgeColour) {
  std::string key(text);
  key.push_back('\0');
  key += std::to_string(font.size) + ':' + std::to_string(colour) + ':' +
         std::to_string(edgeColour);
  auto found = font.cache.find(key);
  if (found != font.cache.end()) {
    font.recent.splice(font.recent.begin(), font.recent, found->second);
    return &*found->second;
  }
  TTF_Font* face = FontOfSize(font.size);
  if (face == nullptr || Renderer() == nullptr) return nullptr;
  SDL_Surface* surface = RenderText(face, SjisToUtf8(text), colour, edgeColour);
  if (surface == nullptr) return nullptr;
  PrepareTexturePixels(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(Renderer(), surface);
  CachedText made{key, texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture == nullptr) return nullptr;
  if (font.recent.size() >= kCachedTexts) Evict(std::prev(font.recent.end()));
  font.recent.push_front(made);
  font.cache[key] = font.recent.begin();
  return &font.recent.front();
}

}  // namespace

void OpenSystemFont() {
  if (font.started) return;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "pellunato: the font engine did not start, texts stay invisible: %s\n",
                 TTF_GetError());
    return;
  }
  font.started = true;
  font.path = FindSystemFontFile();
  if (font.path.empty()) {
    std::fprintf(stderr,
                 "pellunato: no Japanese font found (install fonts-ipafont-gothic), texts stay "
                 "invisible\n");
  }
}

void CloseSystemFont() {
  if (!font.started) return;
  while (!font.recent.empty()) Evict(font.recent.begin());
  for (auto& entry : font.bySize) {
    if (entry.second != nullptr) TTF_CloseFont(entry.second);
  }
  font.bySize.clear();
  font.path.clear();
  TTF_Quit();
  font.started = false;
}

}  // namespace sdlkit

using namespace sdlkit;

int SetFontSize(int size) {
  if (size <= 0) return -1;
  font.size = size;
  return 0;
}

int DrawText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour) {
  if (text == nullptr) return -1;
  if (text[0] == '\0') return 0;
  colour &= 0xFFFFFF;
  edgeColour &= 0xFFFFFF;
  const CachedText* drawn = TextTexture(text, colour, edgeColour);
  if (drawn == nullptr) return font.path.empty() ? 0 : -1;
  int inset = (edgeColour == colour) ? 0 : kOutline;
  float l = x - inset, t = y - inset, r = l + drawn->w, b = t + drawn->h;
  QueueSprite(drawn->texture, TexRect{0, 0, 1, 1}, Quad{{{l, t}, {r, t}, {r, b}, {l, b}}}, true);
  return 0;
}

int GetTextWidth(const char* text, int length) {
  if (text == nullptr) return -1;
  size_t bytes = std::strlen(text);
  if (length >= 0 && static_cast<size_t>(length) < bytes) bytes = static_cast<size_t>(length);
  TTF_Font* face = FontOfSize(font.size);
  // Without a font, assume the usual half-width cell per byte.
  if (face == nullptr) return static_cast<int>(bytes) * font.size / 2;
  int w = 0;
  if (TTF_SizeUTF8(face, SjisToUtf8(text, bytes).c_str(), &w, nullptr) != 0) return -1;
  return w;
}
