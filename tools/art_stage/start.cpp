// The start-up splash (drawn doubled by the game), the backdrop shared by the
// stage-start card and the menus (wall), and the two flight logos shown on
// the stage-start card.
#include <cmath>

#include "art.h"

namespace stage_art {
namespace {

// Paints the whole w by h area top to bottom, with the top colour at y 0 and the bottom colour at
// y h.
void SkyGradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Each star is a glow whose radius is 2.5 times a random 0.4 to 1.4, so 1 to 3.5 pixels, at
// brightness times a random 0.4 to 1.0.
void Stars(cairo_t* cr, double w, double h, int count, uint32_t seed, double brightness) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(0.4, 1.4);
    Glow(cr, x, y, r * 2.5, Rgb{1, 1, 1}, Hex(0x9AB8FF), brightness * rng.Range(0.4, 1.0));
  }
}

// Fourteen wide glows, with radii of 12 to 30 percent of the width, each tinted somewhere between
// a and b and faded to between half of alpha and all of it.
void Nebula(cairo_t* cr, double w, double h, uint32_t seed, Rgb a, Rgb b, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < 14; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(w * 0.12, w * 0.3);
    Glow(cr, x, y, r, Mix(a, b, rng.Uniform()), b, alpha * rng.Range(0.5, 1.0));
  }
}

void Moon(cairo_t* cr, double x, double y, double r, double alpha = 1.0) {
  // Drawn into a group and painted once with alpha, so that the halo, the disc and the craters
  // fade together as one picture instead of showing through each other.
  cairo_push_group(cr);
  Glow(cr, x, y, r * 2.2, Hex(0xFFF4D0), Hex(0x4A6AC0), 0.35);
  EllipsePath(cr, x, y, r, r);
  DomeFill(cr, Hex(0xF4ECCC), x, y, r, 0);
  Rng rng(77);
  for (int i = 0; i < 7; ++i) {
    // A crater centre lies at most 0.7 r out and its radius is at most 0.18 r, so it stays within
    // 0.88 r of the centre, on the disc; for r 24 that is 16.8 plus 4.32 pixels.
    double a = rng.Range(0, 2 * kPi), d = rng.Range(0, r * 0.7), cr2 = rng.Range(r * 0.06, r * 0.18);
    EllipsePath(cr, x + std::cos(a) * d, y + std::sin(a) * d, cr2, cr2);
    SetColor(cr, Hex(0xC8BC98), 0.55);
    cairo_fill(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void WriteSplashBack(const std::string& dir) {
  const char* name = "splash_back.bmp";
  Canvas c = NewSheet(name);
  cairo_t* cr = c.cr();
  SkyGradient(cr, c.width(), c.height(), Hex(0x070B22), Hex(0x2A2060));
  Nebula(cr, c.width(), c.height(), 3, Hex(0x6A3AB0), Hex(0x1A3A8A), 0.35);
  Stars(cr, c.width(), c.height(), 140, 4, 0.9);
  Moon(cr, 52, 46, 24);
  // Rolling hills at the bottom, behind the lower band.
  for (int layer = 0; layer < 2; ++layer) {
    // Each ridge path starts at the bottom-left corner, follows two summed sines sampled every 4
    // pixels and closes along the bottom. Layer 0 stays within y 178 to 222. Layer 1 lies 12 lower
    // and is filled later and darker, so it stands in front.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, c.height());
    for (int x = 0; x <= c.width(); x += 4) {
      double y = 200 + layer * 12 - 14 * std::sin(x * 0.02 + layer * 2) - 8 * std::sin(x * 0.051 + layer);
      cairo_line_to(cr, x, y);
    }
    // Closing at the bottom-right corner finishes the shape even when the width is not a multiple
    // of 4.
    cairo_line_to(cr, c.width(), c.height());
    cairo_close_path(cr);
    SetColor(cr, layer ? Hex(0x0C0A1E) : Hex(0x1A1638));
    cairo_fill(cr);
  }
  SaveSheet(c, dir, name);
}

TextStyle TitleStyle(double size) {
  TextStyle t;
  t.size = size;
  t.italic = true;
  t.top = Hex(0xFFFBEA);
  t.bottom = Hex(0xF0B840);
  t.edge = Hex(0x2A1240);
  t.edgeWidth = 3;
  t.glow = 4;
  t.glowColor = Hex(0x9A6AFF);
  return t;
}

// The title that rises into place: the game's name over a crescent.
void WriteSplashTitle(const std::string& dir) {
  const char* name = "splash_aho.bmp";
  Canvas c = NewSheet(name);
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  Glow(cr, cx, cy, 60, Hex(0xB0A0FF), Hex(0x4A3AB0), 0.5);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + 4, 40, 0, 2 * kPi);
  // The second circle is a separate sub-path, so no line joins it to the first, and it runs the
  // opposite way, which changes the winding where the circles overlap.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx + 16, cy - 4, 34, 2 * kPi, 0);
  DomeFill(cr, Hex(0xF4E6A0), cx, cy, 40, 1.5);
  // The width limit is the sheet width less 12, 6 pixels per side.
  DrawText(cr, "pellunato", cx, cy, Fitted(cr, "pellunato", TitleStyle(50), c.width() - 12));
  SaveSheet(c, dir, name);
}

// The band at the bottom: a subtitle on a soft ribbon.
void WriteSplashBand(const std::string& dir) {
  const char* name = "splash_sita.bmp";
  Canvas c = NewSheet(name);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.width(), 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.2, 0.15, 0.45, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0.2, 0.15, 0.45, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.15, 0.45, 0);
  cairo_set_source(cr, g);
  // The ribbon spans y 18 to 46 and clears toward both ends; the text below is given y 32, the
  // middle of that span.
  cairo_rectangle(cr, 0, 18, c.width(), 28);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  TextStyle t;
  t.size = 12;
  t.top = Hex(0xF0F0FF);
  t.bottom = Hex(0xB8C8FF);
  t.edge = Hex(0x100828);
  t.edgeWidth = 2;
  t.letterSpacing = 2;
  DrawText(cr, "A SHOOTING STAR FANTASY", c.width() / 2.0, 32, t);
  SaveSheet(c, dir, name);
}

// The backdrop of the stage-start card and the menus: calm and dark, so
// texts drawn over it stay readable.
void WriteWall(const std::string& dir) {
  const char* name = "wall.bmp";
  Canvas c = NewSheet(name);
  cairo_t* cr = c.cr();
  SkyGradient(cr, c.width(), c.height(), Hex(0x0A0E26), Hex(0x18123A));
  Nebula(cr, c.width(), c.height(), 9, Hex(0x3A2A8A), Hex(0x10204A), 0.3);
  Stars(cr, c.width(), c.height(), 160, 10, 0.55);
  SetColor(cr, Hex(0x6A8AD0), 0.07);
  cairo_set_line_width(cr, 1);
  // The half-pixel offset centres each 1-pixel line on a pixel row or column, and stroking the
  // whole grid at once keeps the crossings from being painted twice.
  for (int x = 0; x <= c.width(); x += 32) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, c.height());
  }
  for (int y = 0; y <= c.height(); y += 32) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, c.width(), y + 0.5);
  }
  cairo_stroke(cr);
  // Only a pale trace of a moon: ranking dates, the name grid and the score
  // breakdown's totals all pass over this corner in white text.
  Moon(cr, 560, 96, 46, 0.16);
  SaveSheet(c, dir, name, true);
}

// The flight logos: a crest with the flight's sign and its name.
void WriteLogo(const std::string& dir, const char* name, const char* title, bool sun) {
  Canvas c = NewSheet(name);
  cairo_t* cr = c.cr();
  const double h = c.height();
  const Rgb color = sun ? Hex(0xFFA040) : Hex(0x7AB8FF);
  // The panel is inset 6 pixels at the sides and 10 at the top and bottom; the gradient spans the
  // same y 10 to h - 10, and fill_preserve keeps the path for the coloured outline.
  RoundRectPath(cr, 6, 10, c.width() - 12, h - 20, 14);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, h - 10);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.12, 0.25, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.03, 0.04, 0.1, 0.85);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, color, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  const double ex = 52, ey = h / 2;
  if (sun) {
    Glow(cr, ex, ey, 34, Rgb{1, 1, 1}, color, 0.8);
    // Twelve triangles reaching from radius 18 to 30, each turned k times 30 degrees about the
    // emblem centre.
    for (int k = 0; k < 12; ++k) {
      Saved s(cr);
      cairo_translate(cr, ex, ey);
      cairo_rotate(cr, k * kPi / 6);
      PolygonPath(cr, {{-4, -18}, {0, -30}, {4, -18}});
      SetColor(cr, Hex(0xFFD070));
      cairo_fill(cr);
    }
    EllipsePath(cr, ex, ey, 16, 16);
    DomeFill(cr, Hex(0xFFC040), ex, ey, 16, 1.5);
  } else {
    Glow(cr, ex, ey, 34, Hex(0xE0F0FF), color, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, ex, ey, 24, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, ex + 10, ey - 5, 20, 2 * kPi, 0);
    DomeFill(cr, Hex(0xF4ECCC), ex, ey, 24, 1.5);
  }
  TextStyle t;
  t.size = 34;
  t.italic = true;
  t.top = Rgb{1, 1, 1};
  t.bottom = Lighter(color, 0.2);
  t.edge = Hex(0x080A18);
  t.edgeWidth = 3;
  t.letterSpacing = 2;
  // The title is centred between x 96 and width - 10; the limit, width - 116, is 10 pixels
  // narrower than that span.
  DrawText(cr, title, (96 + c.width() - 10) / 2.0, h / 2, Fitted(cr, title, t, c.width() - 116));
  SaveSheet(c, dir, name);
}

}  // namespace

void WriteStartPictures(const std::string& dir) {
  WriteSplashBack(dir);
  WriteSplashTitle(dir);
  WriteSplashBand(dir);
  WriteWall(dir);
  // The two logos share one routine; the sun flag picks the orange rayed disc or the blue moon
  // shape and the text tint.
  WriteLogo(dir, "rogo_qev.bmp", "LUNA FLIGHT", false);
  WriteLogo(dir, "rogo_kors.bmp", "SOL FLIGHT", true);
}

}  // namespace stage_art
