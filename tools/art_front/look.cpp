/*
 * Draws the shared pieces of the front-end screens onto a cairo context: backdrops built from
 * gradients, glows and scattered stars and notes, framed panels and caption tabs, bullet lists,
 * key caps and ring ornaments. It also defines the text styles the screens letter with. Scattered
 * pieces take all their positions and sizes from a Scatter made from the seed they are given. Fits
 * is the one width check: DrawFitting and PanelTab draw their text whatever its width and then
 * return that verdict, so an oversized word is both drawn and reported on stderr.
 */
#include "look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace art {

// Each star uses four draws. A size draw above 0.93, about one in fourteen, makes a four-pointed
// star with a cyan glow; above 0.6 it makes a dot of radius 1.1, and otherwise 0.7. Small dots are
// drawn at 0.8 of their brightness.
void StarField(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed) {
  Scatter rnd(seed);
  for (int i = 0; i < count; ++i) {
    double sx = x + rnd.Uniform(0, w), sy = y + rnd.Uniform(0, h);
    double big = rnd.Uniform(0, 1);
    double bright = rnd.Uniform(0.35, 1.0);
    if (big > 0.93) {
      RadialGlow(cr, sx, sy, 7, WithAlpha(palette::kCyan, 0.5 * bright));
      SetColour(cr, WithAlpha(palette::kPaper, bright));
      StarPath(cr, sx, sy, 4.5, 0.25, 4, 0);
      cairo_fill(cr);
    } else {
      SetColour(cr, WithAlpha(palette::kPaper, bright * 0.8));
      cairo_arc(cr, sx, sy, big > 0.6 ? 1.1 : 0.7, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

void NightSky(cairo_t* cr, int w, int h, uint32_t seed, const Rgba& top, const Rgba& bottom) {
  VerticalGradient(cr, 0, 0, w, h, top, bottom);
  Scatter rnd(seed * 7919 + 1);
  const Rgba glows[3] = {palette::kDusk, palette::kIndigo, Hex(0x2E5C9A)};
  for (int i = 0; i < 5; ++i) {
    double gx = rnd.Uniform(0, w), gy = rnd.Uniform(0, h);
    // The five glows cycle through the three colours as 0, 1, 2, 0, 1, each with a radius of a
    // fifth to nearly half the width.
    RadialGlow(cr, gx, gy, rnd.Uniform(w * 0.2, w * 0.45), WithAlpha(glows[i % 3], 0.35));
  }
  // One star per 1400 square pixels: 640 by 480 gives 307200 / 1400 = 219 after integer division.
  StarField(cr, 0, 0, w, h, w * h / 1400, seed);
}

void NoteDrift(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed,
               const Rgba& colour) {
  Scatter rnd(seed);
  for (int i = 0; i < count; ++i) {
    double nx = x + rnd.Uniform(0, w), ny = y + rnd.Uniform(0, h);
    double size = rnd.Uniform(10, 26);
    SetColour(cr, WithAlpha(colour, rnd.Uniform(0.15, 0.4)));
    cairo_new_path(cr);
    NotePath(cr, nx, ny, size);
    cairo_fill(cr);
  }
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double opacity) {
  cairo_save(cr);
  // The shadow comes first, offset 3 right and 4 down at 0.35 of the opacity, then the gradient
  // face over it. fill_preserve keeps the face's outline for the border stroke.
  RoundedRectPath(cr, x + 3, y + 4, w, h, 10);
  SetColour(cr, WithAlpha(Hex(0x000000), 0.35 * opacity));
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.10, 0.08, 0.24, opacity);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.04, 0.14, opacity);
  RoundedRectPath(cr, x, y, w, h, 10);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, WithAlpha(Hex(0xC8BEFF), 0.85));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundedRectPath(cr, x + 4, y + 4, w - 8, h - 8, 7);
  SetColour(cr, WithAlpha(Hex(0xC8BEFF), 0.18));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

bool Fits(cairo_t* cr, const std::string& text, const TextStyle& s, double room) {
  const double width = TextWidth(cr, text, s);
  if (width <= room) return true;
  std::fprintf(stderr, "gen_front_art: \"%s\" is %.0f pixels wide, its place holds %.0f\n",
               text.c_str(), width, room);
  return false;
}

bool DrawFitting(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s,
                 double room) {
  DrawText(cr, text, x, y, s);
  return Fits(cr, text, s, room);
}

bool PanelTab(cairo_t* cr, double x, double y, const std::string& text, double room) {
  constexpr double kPadding = 24;
  TextStyle s = Body(14);
  s.fill = palette::kInk;
  s.outline = {0, 0, 0, 0};
  // The bar is the text width plus the padding, so the text itself may be at most room - 24 wide.
  // The manual's controls tab has room 276, so it fits text up to 252 pixels.
  const bool fits = Fits(cr, text, s, room - kPadding);
  double w = TextWidth(cr, text, s) + kPadding;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 22);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.68, 0.28);
  RoundedRectPath(cr, x, y, w, 22, 11);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  DrawText(cr, text, x + kPadding / 2, y + 3, s);
  return fits;
}

double BulletList(cairo_t* cr, double x, double y, double width,
                  const std::vector<std::string>& items, double size, double gap) {
  TextStyle s = Body(size);
  // Text starts one size to the right of x to leave space for the star bullet, so it wraps one
  // size short of width. At size 13 in a 268-pixel column it wraps at 255.
  s.wrapWidth = int(width - size);
  s.lineSpacing = 2;
  for (const std::string& item : items) {
    SetColour(cr, palette::kGold);
    StarPath(cr, x + size * 0.35, y + size * 0.6, size * 0.38, 0.4, 4, 0);
    cairo_fill(cr);
    // Each item moves y down by the height DrawText reports plus gap; the returned y is how
    // callers learn where the list ends.
    y += DrawText(cr, item, x + size, y, s) + gap;
  }
  return y;
}

double KeyCap(cairo_t* cr, double x, double y, const std::string& label, double height) {
  TextStyle s = Latin(height * 0.6);
  s.fill = palette::kInk;
  s.outline = {0, 0, 0, 0};
  // The cap is at least square; otherwise it is the label width plus 0.3 of the height on each
  // side. At height 19, a 10-pixel label gives 10 + 11.4 = 21.4.
  double w = std::max(height, TextWidth(cr, label, s) + height * 0.6);
  RoundedRectPath(cr, x, y + 2, w, height, 4);
  SetColour(cr, Hex(0x8C84B8));
  cairo_fill(cr);
  RoundedRectPath(cr, x, y, w, height, 4);
  SetColour(cr, Hex(0xF2EEFF));
  cairo_fill(cr);
  s.align = Align::kCentre;
  DrawText(cr, label, x + w / 2, y + height * 0.16, s);
  return w;
}

void MagicCircle(cairo_t* cr, double cx, double cy, double r, int points, int step, int variant) {
  cairo_save(cr);
  cairo_set_line_width(cr, std::max(1.5, r / 60));
  const Rgba line = variant == 0 ? palette::kCyan : palette::kRose;
  SetColour(cr, WithAlpha(line, 0.9));
  for (double f : {1.0, 0.86, 0.5}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * f, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // The loop runs to points inclusive so the last vertex returns to the first. step skips
  // vertices, so points 5 with step 2 joins every second corner into a pentagram.
  for (int i = 0; i <= points; ++i) {  // a star polygon inside the rings
    double a = -M_PI / 2 + i * 2 * M_PI * step / points;
    double x = cx + r * 0.86 * std::cos(a), y = cy + r * 0.86 * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
  const int marks = variant == 0 ? 12 : 16;
  for (int i = 0; i < marks; ++i) {  // notes and dots between the outer rings
    double a = i * 2 * M_PI / marks;
    double x = cx + r * 0.93 * std::cos(a), y = cy + r * 0.93 * std::sin(a);
    SetColour(cr, WithAlpha(palette::kPaper, 0.85));
    cairo_new_path(cr);
    // Even marks are notes and odd ones are dots, so variant 0 gets six notes and variant 1 gets
    // eight.
    if (i % 2 == 0) {
      NotePath(cr, x - r * 0.02, y + r * 0.03, r * 0.09);
    } else {
      cairo_arc(cr, x, y, r * 0.02, 0, 2 * M_PI);
    }
    cairo_fill(cr);
  }
  RadialGlow(cr, cx, cy, r * 0.5, WithAlpha(line, 0.35));
  cairo_restore(cr);
}

TextStyle Heading(double size) {
  TextStyle s;
  s.family = "IPAGothic";
  s.size = size;
  // Edge, shadow and thickening grow with the size above their floors. At 32 the outline is max(2,
  // 3.2) = 3.2 and the shadow offset max(2, 2.29) ≈ 2.29.
  s.thicken = size / 18;
  s.outline = palette::kInk;
  s.outlineWidth = std::max(2.0, size / 10);
  s.shadow = WithAlpha(Hex(0x000000), 0.45);
  s.shadowOffset = std::max(2.0, size / 14);
  return s;
}

TextStyle Body(double size) {
  TextStyle s;
  s.family = "IPAGothic";
  s.size = size;
  s.fill = palette::kPaper;
  s.outline = WithAlpha(palette::kInk, 0.9);
  s.outlineWidth = 1.2;
  return s;
}

TextStyle Latin(double size, bool bold) {
  TextStyle s;
  s.family = "DejaVu Sans";
  s.bold = bold;
  s.size = size;
  s.fill = palette::kPaper;
  s.outline = palette::kInk;
  s.outlineWidth = std::max(1.2, size / 12);
  return s;
}

TextStyle Accent(double size) {
  TextStyle s = Body(size);
  s.fill = palette::kGold;
  s.thicken = size / 24;
  return s;
}

}  // namespace art
