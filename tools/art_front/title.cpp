// The title screen: the backdrop, the two-part logo that zooms in, and the
// eight menu items as picture strips.
#include <algorithm>
#include <array>
#include <cmath>

#include "front_art.h"
#include "look.h"

namespace art {
namespace {

using namespace palette;

// Screen areas the title keeps clear for the menu strips (centred at x 192,
// y 192 + 32 i, 320 x 32 each) and the credit line at (430, 464).
constexpr int kMenuRight = 352;

void DrawHills(cairo_t* cr, int w, int h) {
  struct Layer {
    double base, amp, freq, phase;
    Rgba colour;
  };
  const Layer layers[] = {{392, 18, 0.011, 0.7, Hex(0x2A1F56)},
                          {414, 14, 0.017, 2.1, Hex(0x1B1540)},
                          {440, 10, 0.023, 4.0, Hex(0x100C28)}};
  for (const Layer& l : layers) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 4) {
      cairo_line_to(cr, x, l.base - l.amp * std::sin(x * l.freq + l.phase) -
                               l.amp * 0.5 * std::sin(x * l.freq * 2.7 + l.phase));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColour(cr, l.colour);
    cairo_fill(cr);
  }
  // Lit windows of a small town on the nearest hill.
  Scatter rnd(77);
  for (int i = 0; i < 26; ++i) {
    double x = rnd.Uniform(360, 630), y = rnd.Uniform(448, 474);
    SetColour(cr, WithAlpha(kGold, rnd.Uniform(0.4, 0.9)));
    cairo_rectangle(cr, std::floor(x), std::floor(y), 2, 3);
    cairo_fill(cr);
  }
}

void DrawStaffRibbon(cairo_t* cr, int w) {
  // Five curved staff lines sweeping up to the right, the game's motif.
  cairo_save(cr);
  cairo_set_line_width(cr, 1.2);
  for (int line = 0; line < 5; ++line) {
    cairo_new_path(cr);
    for (int x = -10; x <= w + 10; x += 5) {
      double y = 360 - x * 0.32 + 26 * std::sin(x * 0.012) + line * 7;
      if (x == -10) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    SetColour(cr, WithAlpha(kCyan, 0.22));
    cairo_stroke(cr);
  }
  Scatter rnd(5);
  for (int i = 0; i < 9; ++i) {
    double x = 380 + i * 30 + rnd.Uniform(-6, 6);
    double y = 360 - x * 0.32 + 26 * std::sin(x * 0.012) + rnd.Uniform(4, 26);
    SetColour(cr, WithAlpha(kPaper, 0.35));
    cairo_new_path(cr);
    NotePath(cr, x, y, 14);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

bool MakeBackground(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 1, kNight, Hex(0x3B2470));
  RadialGlow(cr, 112, 88, 150, WithAlpha(Hex(0xFFE9B0), 0.35));
  SetColour(cr, Hex(0xFFF3D6));
  cairo_arc(cr, 112, 88, 44, 0, 2 * M_PI);
  cairo_fill(cr);
  SetColour(cr, WithAlpha(Hex(0xE8D6B0), 0.6));  // a few soft craters
  for (auto [x, y, r] : {std::array<double, 3>{98, 76, 9}, {126, 104, 6}, {124, 72, 4}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  }
  cairo_fill(cr);
  DrawStaffRibbon(cr, 640);
  DrawHills(cr, 640, 480);
  // Unselected menu items are drawn faintly, so the menu column is darkened.
  cairo_save(cr);
  cairo_translate(cr, kMenuRight / 2.0, 304);
  cairo_scale(cr, 1.5, 1.0);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 60, 0, 0, 190);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.02, 0.01, 0.08, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.01, 0.08, 0);
  cairo_arc(cr, 0, 0, 190, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  return c.SaveBmp32(dataDir + "/title.bmp");
}

TextStyle LogoLetters(double size, const Rgba& top, const Rgba& bottom) {
  TextStyle s = Heading(size);
  s.fill = top;
  s.fillBottom = bottom;
  s.thicken = size / 12;
  s.rim = kPaper;
  s.rimWidth = size / 14;
  s.outlineWidth = size / 7;
  s.shadowOffset = size / 16;
  s.align = Align::kCentre;
  return s;
}

// Logo A (0,0) 512x256 and logo B (0,256) 448x192. The lettering keeps to the
// right of each part so that, placed at (384,256) and (416,384), it never
// covers the menu column, and logo A keeps to its upper 176 rows, which is
// where the two parts would otherwise overlap.
constexpr double kLogoWidth = 512;
constexpr double kLogoMenuEdge = kMenuRight - (384 - kLogoWidth / 2);  // in logo A's columns

// The widest word centred at x that stays inside logo A and off the menu.
double LogoRoom(double centre) {
  return 2 * std::min(kLogoWidth - centre, centre - kLogoMenuEdge);
}

bool MakeLogo(const std::string& dataDir, const Lettering::Title& words) {
  Canvas c(512, 448);
  cairo_t* cr = c.cr();
  const double aCentre = 368;
  RadialGlow(cr, aCentre, 96, 150, WithAlpha(kRose, 0.28));
  TextStyle big = LogoLetters(82, Hex(0xFFC4E6), Hex(0xB070FF));
  bool fits = DrawFitting(cr, words.logoTop, aCentre - 12, 2, big, LogoRoom(aCentre - 12));
  fits = DrawFitting(cr, words.logoMiddle, aCentre + 14, 84, big, LogoRoom(aCentre + 14)) && fits;
  for (auto [x, y, r] : {std::array<double, 3>{246, 30, 11}, {500, 150, 8}, {262, 168, 6}}) {
    RadialGlow(cr, x, y, r * 2.2, WithAlpha(kCyan, 0.6));
    SetColour(cr, kPaper);
    StarPath(cr, x, y, r, 0.22, 4, 0);
    cairo_fill(cr);
  }

  // Logo B: a ribbon banner with the second word.
  const double top = 256, bx0 = 172, bx1 = 440, by = top + 86;
  cairo_new_path(cr);
  cairo_move_to(cr, bx0, by);
  cairo_curve_to(cr, bx0 + 90, by - 22, bx1 - 90, by + 18, bx1, by - 4);
  cairo_line_to(cr, bx1 - 8, by + 34);
  cairo_line_to(cr, bx1, by + 70);
  cairo_curve_to(cr, bx1 - 90, by + 76, bx0 + 90, by + 50, bx0, by + 72);
  cairo_line_to(cr, bx0 + 10, by + 36);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, by, 0, by + 72);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.30, 0.85);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.13, 0.52);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextStyle word = LogoLetters(54, Hex(0xFFFFFF), Hex(0xFFE08A));
  // The ribbon's folded ends take 15 pixels on each side.
  fits = DrawFitting(cr, words.logoRibbon, (bx0 + bx1) / 2, by + 4, word, bx1 - bx0 - 30) && fits;
  SetColour(cr, WithAlpha(kGold, 0.9));
  cairo_new_path(cr);
  NotePath(cr, bx0 + 14, by - 8, 26);
  cairo_fill(cr);
  return c.SaveBmp32(dataDir + "/title_rogo.bmp") && fits;
}

// Eight strips of 320x32, strip i being menu item i: its name and, after
// it, a small caption.
bool MakeMenuStrips(const std::string& dataDir, const Lettering::Title& words) {
  constexpr double kStripWidth = 320, kLeft = 14, kGap = 10, kRight = 4;
  Canvas c(320, 256);
  cairo_t* cr = c.cr();
  TextStyle latin = Latin(23);
  latin.fill = Hex(0xFFFFFF);
  latin.fillBottom = Hex(0xCDEBFF);
  latin.outlineWidth = 2.6;
  TextStyle caption = Accent(14);
  caption.outlineWidth = 2;
  bool fits = true;
  for (int i = 0; i < 8; ++i) {
    const double top = i * 32;
    const auto& [name, small] = words.items[i];
    const double w = TextWidth(cr, name, latin);
    fits = DrawFitting(cr, name, kLeft, top + 3, latin, kStripWidth - kLeft - kRight) && fits;
    const double at = kLeft + w + kGap;
    fits = DrawFitting(cr, small, at, top + 10, caption, kStripWidth - kRight - at) && fits;
  }
  return c.SaveBmp32(dataDir + "/title_moji.bmp") && fits;
}

}  // namespace

bool MakeTitleBackdrop(const std::string& dataDir) { return MakeBackground(dataDir); }

bool MakeTitleLettering(const std::string& dataDir, const Lettering::Title& words) {
  bool ok = MakeLogo(dataDir, words);
  ok = MakeMenuStrips(dataDir, words) && ok;
  return ok;
}

}  // namespace art
