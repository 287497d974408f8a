// A thin drawing layer over Cairo and Pango shared by every picture of the
// stage side: colours, a picture buffer that writes BMP files, cell scopes,
// shaded vector shapes, soft glows, outlined text and a seeded random source.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cairo_canvas.h"
#include "sheet_cuts.h"

namespace stage_art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rrggbb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white
Rgb Darker(Rgb c, double t);   // toward black
uint32_t Argb(Rgb c, double alpha = 1.0);

struct Point {
  double x = 0, y = 0;
};

// A small deterministic random source (xorshift), so every run writes the
// same bytes.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    if (state_ == 0) state_ = 1;
  }
  uint32_t Next();
  double Uniform();                       // 0..1
  double Range(double lo, double hi);     // lo..hi
  int Int(int lo, int hi);                // lo..hi inclusive

 private:
  uint32_t state_;
};

// Smooth value noise that wraps with the given periods (in lattice cells), so
// textures can repeat seamlessly.
class TileNoise {
 public:
  TileNoise(uint32_t seed, int periodX, int periodY);
  double At(double x, double y) const;                     // 0..1
  double Fractal(double x, double y, int octaves) const;   // 0..1

 private:
  int px_, py_;
  uint32_t seed_;
  double Lattice(int x, int y, int px, int py, int octave) const;
};

// A picture being painted, with Cairo's good antialiasing, and pixel access
// for the textures computed point by point.
class Canvas : public gen::CairoCanvas {
 public:
  Canvas(int width, int height) : CairoCanvas(width, height, CAIRO_ANTIALIAS_GOOD) {}

  void SetPixel(int x, int y, uint32_t argb);
  // Sets every pixel of the rectangle from a function of its picture
  // coordinates returning straight-alpha 0xAARRGGBB.
  void FillPixels(const Rect& area, const std::function<uint32_t(int, int)>& argbAt);
};

// Saves the context, clips to a cell and puts the origin at its centre, so
// a cell's art is drawn around (0, 0) whatever its place on the sheet.
class CellScope {
 public:
  CellScope(cairo_t* cr, const Rect& cell);
  ~CellScope();
  CellScope(const CellScope&) = delete;
  CellScope& operator=(const CellScope&) = delete;

 private:
  cairo_t* cr_;
};

// Saves and restores the context around a block.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (the current path is replaced).
void PolygonPath(cairo_t* cr, const std::vector<Point>& pts);
// A shape symmetric about x = 0 from its right half, listed from the top
// centre down to the bottom centre.
void MirroredPath(cairo_t* cr, const std::vector<Point>& rightHalf);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path with a body colour lit from the upper left, then
// strokes a dark outline and a thin light rim. The path is consumed.
// `extent` is the rough radius of the shape, for the gradient span.
void ShadeFill(cairo_t* cr, Rgb body, double extent, double outline = 1.5);
// The same lit from the centre: a rounded, domed look.
void DomeFill(cairo_t* cr, Rgb body, double cx, double cy, double radius, double outline = 1.5);

// A soft round light: `core` at the centre fading through `halo` to nothing.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb core, Rgb halo, double alpha = 1.0);

// Text centred at (x, y) in the given family and pixel size, filled with a
// vertical gradient from `top` to `bottom`, with an outline of `edge`.
struct TextStyle {
  std::string family = "DejaVu Sans";
  bool bold = true;
  bool italic = false;
  double size = 24;
  Rgb top{1, 1, 1};
  Rgb bottom{0.7, 0.7, 0.7};
  Rgb edge{0, 0, 0};
  double edgeWidth = 3;
  double letterSpacing = 0;  // extra pixels between letters
  double glow = 0;           // radius of a soft halo in `glowColor`, 0 for none
  Rgb glowColor{1, 1, 1};
};
void DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
// Width and height of the text's ink at this style.
Point TextSize(cairo_t* cr, const std::string& text, const TextStyle& style);
// The style, shrunk if needed so that the text's ink is at most `maxWidth` wide.
TextStyle Fitted(cairo_t* cr, const std::string& text, TextStyle style, double maxWidth);

constexpr double kPi = 3.14159265358979323846;

}  // namespace stage_art
