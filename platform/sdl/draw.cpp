// Drawing: every sprite, text and primitive becomes two triangles in a batch
// that is sent to the renderer in one SDL_RenderGeometry call per run of the
// same texture and blend mode. A busy stage frame has over a thousand sprites
// from a handful of sheets, so this keeps it to a few dozen renderer calls.
#include <algorithm>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

struct DrawState {
  int blendMode = kBlendNone;
  int blendParam = 255;
  SDL_Color brightness = {255, 255, 255, 255};
};

// Where the renderer can compose blend modes (the OpenGL ones can, the
// software one cannot), textures hold premultiplied colours: then alpha and
// additive drawing are one blend mode told apart by the vertex alpha, and
// a stage's effects, which switch between the two from sprite to sprite,
// still go out in one batch. Otherwise each mode is its own SDL mode, and
// subtraction, which SDL cannot do there, darkens like a shadow instead.
struct BlendModes {
  bool probed = false;
  bool premultiplied = false;
  SDL_BlendMode over = SDL_BLENDMODE_BLEND;  // alpha and additive when premultiplied
  SDL_BlendMode subtract = SDL_BLENDMODE_BLEND;
};

struct Batch {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// How one quad is blended: the SDL mode and the vertex colour.
struct Style {
  SDL_BlendMode blend;
  SDL_Color colour;
};

DrawState state;
BlendModes modes;
Batch batch;

void ProbeBlendModes() {
  SDL_Renderer* renderer = Renderer();
  if (modes.probed || renderer == nullptr) return;
  modes.probed = true;
  SDL_BlendMode over = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  SDL_BlendMode subtract = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
  // (The OpenGL renderers take a composed mode only when colour and alpha
  // use the same operation, hence the alpha subtraction of nothing above.)
  SDL_BlendMode old = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &old);
  bool composable = SDL_SetRenderDrawBlendMode(renderer, over) == 0 &&
                    SDL_SetRenderDrawBlendMode(renderer, subtract) == 0;
  SDL_SetRenderDrawBlendMode(renderer, old);
  if (composable) {
    modes.premultiplied = true;
    modes.over = over;
    modes.subtract = subtract;
  }
}

Uint8 Scale(int a, int b) { return static_cast<Uint8>((a * b + 127) / 255); }

// `base` is the quad's own colour (white for pictures), before brightness.
Style StyleOf(bool transparent, SDL_Color base) {
  ProbeBlendModes();
  SDL_Color lit{Scale(base.r, state.brightness.r), Scale(base.g, state.brightness.g),
                Scale(base.b, state.brightness.b), 255};
  auto withStrength = [&](Uint8 alpha) {
    Uint8 p = static_cast<Uint8>(state.blendParam);
    if (!modes.premultiplied) return SDL_Color{lit.r, lit.g, lit.b, p};
    return SDL_Color{Scale(lit.r, p), Scale(lit.g, p), Scale(lit.b, p), alpha};
  };
  Uint8 param = static_cast<Uint8>(state.blendParam);
  switch (state.blendMode) {
    case kBlendAlpha: return {modes.over, withStrength(param)};
    case kBlendAdd:
      if (modes.premultiplied) return {modes.over, withStrength(0)};
      return {SDL_BLENDMODE_ADD, withStrength(param)};
    case kBlendSub:
      if (modes.premultiplied) return {modes.subtract, withStrength(255)};
      return {SDL_BLENDMODE_BLEND, SDL_Color{0, 0, 0, param}};
    case kBlendMul: return {SDL_BLENDMODE_MUL, withStrength(param)};
    default: return {transparent ? modes.over : SDL_BLENDMODE_NONE, lit};
  }
}

void QueueQuad(SDL_Texture* texture, const Style& style, const Quad& quad, const TexRect& tex) {
  if (Renderer() == nullptr) return;
  if (texture != batch.texture || style.blend != batch.blend) {
    FlushSprites();
    batch.texture = texture;
    batch.blend = style.blend;
  }
  const SDL_FPoint uv[4] = {{tex.u0, tex.v0}, {tex.u1, tex.v0}, {tex.u1, tex.v1}, {tex.u0, tex.v1}};
  int first = static_cast<int>(batch.vertices.size());
  for (int i = 0; i < 4; ++i) batch.vertices.push_back(SDL_Vertex{quad.corner[i], style.colour, uv[i]});
  for (int offset : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(first + offset);
}

SDL_Color ColourOf(uint32_t colour) {
  return SDL_Color{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                   static_cast<Uint8>(colour), 255};
}

Quad RectQuad(float x1, float y1, float x2, float y2) {
  return Quad{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}};
}

void QueueFill(const Quad& quad, uint32_t colour) {
  QueueQuad(nullptr, StyleOf(true, ColourOf(colour)), quad, TexRect{0, 0, 0, 0});
}

}  // namespace

TexRect TexRectOf(const SDL_Rect& source, int texW, int texH, bool mirror) {
  float u0 = static_cast<float>(source.x) / texW;
  float u1 = static_cast<float>(source.x + source.w) / texW;
  float v0 = static_cast<float>(source.y) / texH;
  float v1 = static_cast<float>(source.y + source.h) / texH;
  if (mirror) std::swap(u0, u1);
  return TexRect{u0, v0, u1, v1};
}

void QueueSprite(SDL_Texture* texture, const TexRect& tex, const Quad& quad, bool transparent) {
  QueueQuad(texture, StyleOf(transparent, SDL_Color{255, 255, 255, 255}), quad, tex);
}

void FlushSprites() {
  if (batch.indices.empty()) return;
  SDL_Renderer* renderer = Renderer();
  if (renderer != nullptr) {
    if (batch.texture != nullptr) {
      SDL_SetTextureBlendMode(batch.texture, batch.blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, batch.blend);
    }
    SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                       static_cast<int>(batch.vertices.size()), batch.indices.data(),
                       static_cast<int>(batch.indices.size()));
  }
  batch.vertices.clear();
  batch.indices.clear();
}

void PrepareTexturePixels(SDL_Surface* surface) {
  ProbeBlendModes();
  const SDL_PixelFormat* f = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint32 p = row[x];
      Uint8 a = static_cast<Uint8>(p >> f->Ashift);
      if (a == 255 || (!modes.premultiplied && a != 0)) continue;
      auto channel = [&](Uint8 shift) { return static_cast<Uint32>(Scale(Uint8(p >> shift), a)) << shift; };
      row[x] = channel(f->Rshift) | channel(f->Gshift) | channel(f->Bshift) |
               static_cast<Uint32>(a) << f->Ashift;
    }
  }
}

void ResetDrawState() {
  batch.vertices.clear();
  batch.indices.clear();
  batch.texture = nullptr;
  modes = BlendModes{};
}

}  // namespace sdlkit

using namespace sdlkit;

int SetBlendMode(int mode, int param) {
  state.blendMode = (mode >= kBlendNone && mode <= kBlendMul) ? mode : kBlendNone;
  state.blendParam = std::clamp(param, 0, 255);
  return 0;
}

int SetDrawBrightness(int r, int g, int b) {
  auto level = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
  state.brightness = SDL_Color{level(r), level(g), level(b), 255};
  return 0;
}

uint32_t MakeColor(int r, int g, int b) {
  auto level = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (level(r) << 16) | (level(g) << 8) | level(b);
}

// Lines cover the pixels whose centres lie on the segment, end point
// excluded, as a band `thickness` pixels wide.
int DrawLine(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  float ax = x1 + 0.5f, ay = y1 + 0.5f, bx = x2 + 0.5f, by = y2 + 0.5f;
  float dx = bx - ax, dy = by - ay;
  float length = SDL_sqrtf(dx * dx + dy * dy);
  if (length == 0.0f) return 0;
  float half = std::max(thickness, 1) * 0.5f;
  float nx = -dy / length * half, ny = dx / length * half;
  // Pull the start back by half a pixel so a one-pixel line starts on x1.
  float sx = dx / length * 0.5f, sy = dy / length * 0.5f;
  Quad quad{{{ax - sx + nx, ay - sy + ny},
             {bx - sx + nx, by - sy + ny},
             {bx - sx - nx, by - sy - ny},
             {ax - sx - nx, ay - sy - ny}}};
  QueueFill(quad, colour);
  return 0;
}

// Boxes cover [x1, x2) x [y1, y2); the outline is that area's border pixels.
int DrawBox(int x1, int y1, int x2, int y2, uint32_t colour, int filled) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return 0;
  float l = x1, t = y1, r = x2, b = y2;
  if (filled) {
    QueueFill(RectQuad(l, t, r, b), colour);
    return 0;
  }
  QueueFill(RectQuad(l, t, r, t + 1), colour);
  if (b - t > 1) QueueFill(RectQuad(l, b - 1, r, b), colour);
  if (b - t > 2) {
    QueueFill(RectQuad(l, t + 1, l + 1, b - 1), colour);
    if (r - l > 1) QueueFill(RectQuad(r - 1, t + 1, r, b - 1), colour);
  }
  return 0;
}

int DrawPixel(int x, int y, uint32_t colour) {
  QueueFill(RectQuad(x, y, x + 1.0f, y + 1.0f), colour);
  return 0;
}
