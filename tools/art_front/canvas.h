// A thin layer over Cairo and Pango: one RGBA canvas per picture, a colour
// type, the few path shapes every screen uses, and text set with Pango.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "cairo_canvas.h"

namespace art {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with a separate opacity, so palettes read like CSS colours.
Rgba Hex(uint32_t rgb, double a = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba WithAlpha(const Rgba& c, double a);

// Greyscale antialiasing: the front-end pictures and fonts are tuned to it.
class Canvas : public gen::CairoCanvas {
 public:
  Canvas(int width, int height) : CairoCanvas(width, height, CAIRO_ANTIALIAS_GRAY) {}
};

void SetColour(cairo_t* cr, const Rgba& c);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void FillRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c);
void VerticalGradient(cairo_t* cr, double x, double y, double w, double h,
                      const Rgba& top, const Rgba& bottom);
// A soft round light: full colour at the centre, transparent at the radius.
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c);
// A five- or more-pointed star outline (inner radius as a fraction of outer).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double innerRatio,
              int points, double rotation);
// A crescent: the disc (cx, cy, r) less the disc of radius cutR whose centre
// is offset by (dx, dy). The two circles must cross.
void CrescentPath(cairo_t* cr, double cx, double cy, double r, double dx, double dy, double cutR);
// An eighth note (the game's collectible) with its head at (x, y).
void NotePath(cairo_t* cr, double x, double y, double size);

enum class Align { kLeft, kCentre, kRight };

struct TextStyle {
  std::string family = "IPAGothic";
  double size = 16;  // pixels (em size)
  bool bold = false;
  Rgba fill = {1, 1, 1, 1};
  Rgba fillBottom = {0, 0, 0, 0};  // when its alpha > 0 the fill fades into it downwards
  Rgba outline = {0, 0, 0, 0};  // drawn under the fill when its alpha > 0
  double outlineWidth = 0;      // pixels around the glyph edge
  Rgba rim = {0, 0, 0, 0};      // a second, inner edge between outline and fill
  double rimWidth = 0;
  Rgba shadow = {0, 0, 0, 0};   // offset copy under everything
  double shadowOffset = 2;
  Align align = Align::kLeft;
  double scaleX = 1.0;  // horizontal squeeze, 1 = natural width
  double thicken = 0;   // strokes the fill colour too, for faces without a bold cut
  int wrapWidth = -1;   // pixels; wraps at word or character bounds
  double lineSpacing = 0;  // extra pixels between wrapped lines
};

// Draws UTF-8 text whose first line's top edge is at y; x is the left edge,
// the centre or the right edge depending on the alignment. Returns the
// height of the set text in pixels.
double DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s);
// Logical width of one line of text in pixels (after scaleX).
double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& s);
// Distance from the top of a line of text to its baseline, in pixels.
double TextBaseline(cairo_t* cr, const TextStyle& s);

// Small deterministic generator for scattered decoration (stars, sparkles):
// the same picture comes out of every run.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next();
  double Uniform(double lo, double hi);

 private:
  uint32_t state_;
};

}  // namespace art
