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

// Subtraction needs a composed blend mode, which not every renderer offers
// (the software one does not); it falls back to darkening by modulation.
struct BlendModes {
  bool probed = false;
  SDL_BlendMode subtract = SDL_BLENDMODE_MOD;
};

struct Batch {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

DrawState state;
BlendModes modes;
Batch batch;

void ProbeBlendModes(SDL_Renderer* renderer) {
  if (modes.probed) return;
  modes.probed = true;
  SDL_BlendMode subtract = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  SDL_BlendMode old = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &old);
  if (SDL_SetRenderDrawBlendMode(renderer, subtract) == 0) modes.subtract = subtract;
  SDL_SetRenderDrawBlendMode(renderer, old);
}

SDL_BlendMode CurrentSdlBlend(bool transparent) {
  switch (state.blendMode) {
    case kBlendAlpha: return SDL_BLENDMODE_BLEND;
    case kBlendAdd: return SDL_BLENDMODE_ADD;
    case kBlendSub: return modes.subtract;
    case kBlendMul: return SDL_BLENDMODE_MUL;
    default: return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  }
}

// The vertex colour: brightness times the primitive's own colour, with the
// blend strength as alpha (the plain mode draws at full strength).
SDL_Color VertexColour(SDL_Color base) {
  auto scale = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
  Uint8 alpha = state.blendMode == kBlendNone ? 255 : static_cast<Uint8>(state.blendParam);
  return SDL_Color{scale(base.r, state.brightness.r), scale(base.g, state.brightness.g),
                   scale(base.b, state.brightness.b), alpha};
}

void QueueQuad(SDL_Texture* texture, SDL_BlendMode blend, const Quad& quad, const TexRect& tex,
               SDL_Color colour) {
  SDL_Renderer* renderer = Renderer();
  if (renderer == nullptr) return;
  ProbeBlendModes(renderer);
  if (texture != batch.texture || blend != batch.blend) {
    FlushSprites();
    batch.texture = texture;
    batch.blend = blend;
  }
  const SDL_FPoint uv[4] = {{tex.u0, tex.v0}, {tex.u1, tex.v0}, {tex.u1, tex.v1}, {tex.u0, tex.v1}};
  int first = static_cast<int>(batch.vertices.size());
  for (int i = 0; i < 4; ++i) batch.vertices.push_back(SDL_Vertex{quad.corner[i], colour, uv[i]});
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
  QueueQuad(nullptr, CurrentSdlBlend(true), quad, TexRect{0, 0, 0, 0}, VertexColour(ColourOf(colour)));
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
  QueueQuad(texture, CurrentSdlBlend(transparent), quad, tex,
            VertexColour(SDL_Color{255, 255, 255, 255}));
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
