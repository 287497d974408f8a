// The story scene's pictures: the backdrop, the message window frame drawn
// over the text, and the two pulsing button marks on its lower edge.
#include <cmath>

#include "front_art.h"
#include "look.h"

namespace art {
namespace {

using namespace palette;

// Five 24-pixel lines of text start at (44, 314); the window around them
// ends above the button marks (24 pixels high, centred on y = 466).
constexpr double kWinX = 20, kWinY = 298, kWinW = 600, kWinH = 148;

void Cloud(cairo_t* cr, double x, double y, double w, const Rgba& c) {
  for (int i = 0; i < 5; ++i) {
    double dx = (i - 2) * w * 0.18, r = w * (0.18 + 0.06 * (2 - std::abs(i - 2)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + dx, y - r * 0.4, r, 0, 2 * M_PI);
  }
  SetColour(cr, c);
  cairo_fill(cr);
}

bool MakeBackdrop(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  VerticalGradient(cr, 0, 0, 640, 480, Hex(0x2A2A6A), Hex(0xF0A0B8));
  RadialGlow(cr, 470, 250, 220, WithAlpha(Hex(0xFFE0A0), 0.5));
  StarField(cr, 0, 0, 640, 160, 70, 61);
  Cloud(cr, 140, 150, 220, WithAlpha(Hex(0xFFD8E8), 0.35));
  Cloud(cr, 520, 110, 180, WithAlpha(Hex(0xFFE8F0), 0.3));
  Cloud(cr, 360, 210, 260, WithAlpha(Hex(0xFFC8D8), 0.3));
  // Rolling hills with a small town of towers on the far one.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 480);
  for (int x = 0; x <= 640; x += 4) cairo_line_to(cr, x, 262 - 18 * std::sin(x * 0.01 + 1));
  cairo_line_to(cr, 640, 480);
  SetColour(cr, Hex(0x6A4A8A));
  cairo_fill(cr);
  for (int i = 0; i < 7; ++i) {
    double x = 380 + i * 26, h = 24 + (i * 37 % 30);
    double base = 262 - 18 * std::sin(x * 0.01 + 1);
    FillRect(cr, x, base - h, 14, h + 4, Hex(0x54396E));
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, base - h);
    cairo_line_to(cr, x + 7, base - h - 14);
    cairo_line_to(cr, x + 17, base - h);
    SetColour(cr, Hex(0x54396E));
    cairo_fill(cr);
    FillRect(cr, x + 5, base - h + 8, 4, 5, WithAlpha(kGold, 0.8));
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 480);
  for (int x = 0; x <= 640; x += 4) cairo_line_to(cr, x, 300 - 24 * std::sin(x * 0.008 + 3.5));
  cairo_line_to(cr, 640, 480);
  SetColour(cr, Hex(0x3E2A5E));
  cairo_fill(cr);
  // The message area stays dark so the white text reads over it.
  RoundedRectPath(cr, kWinX, kWinY, kWinW, kWinH, 12);
  SetColour(cr, WithAlpha(Hex(0x0C0820), 0.82));
  cairo_fill(cr);
  return c.SaveBmp32(dataDir + "/text_bg.bmp");
}

void CornerStar(cairo_t* cr, double x, double y) {
  RadialGlow(cr, x, y, 14, WithAlpha(kGold, 0.6));
  cairo_new_path(cr);
  StarPath(cr, x, y, 9, 0.3, 4, 0);
  SetColour(cr, Hex(0xFFF4D0));
  cairo_fill(cr);
}

// Transparent inside: the frame is drawn over the text.
bool MakeFrame(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  RoundedRectPath(cr, kWinX, kWinY, kWinW, kWinH, 12);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  RoundedRectPath(cr, kWinX, kWinY, kWinW, kWinH, 12);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kWinY, 0, kWinY + kWinH);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.55, 0.3);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  RoundedRectPath(cr, kWinX + 6, kWinY + 6, kWinW - 12, kWinH - 12, 8);
  SetColour(cr, WithAlpha(kPaper, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (double x : {kWinX, kWinX + kWinW}) {
    for (double y : {kWinY, kWinY + kWinH}) CornerStar(cr, x, y);
  }
  SetColour(cr, WithAlpha(kGold, 0.9));
  cairo_new_path(cr);
  NotePath(cr, kWinX + kWinW - 34, kWinY - 2, 22);
  cairo_fill(cr);
  return c.SaveBmp32(dataDir + "/waku_01.bmp");
}

bool MakeButtonMark(const std::string& path, const char* key, const std::string& label,
                    const Rgba& top, const Rgba& bottom) {
  constexpr double kLabelX = 38, kWidth = 160;
  Canvas c(kWidth, 28);
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 28);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  RoundedRectPath(cr, 2, 2, 156, 24, 12);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  KeyCap(cr, 10, 5, key, 17);
  TextStyle s = Body(14);
  s.fill = kInk;
  s.outline = WithAlpha(kPaper, 0.5);
  s.outlineWidth = 1;
  s.thicken = 0.4;
  // The label ends inside the rounded end of the mark.
  const bool fits = DrawFitting(cr, label, kLabelX, 6, s, kWidth - 10 - kLabelX);
  return c.SaveBmp32(path) && fits;
}

}  // namespace

bool MakeStoryWindowPictures(const std::string& dataDir) {
  bool ok = MakeBackdrop(dataDir);
  ok = MakeFrame(dataDir) && ok;
  return ok;
}

bool MakeStoryButtons(const std::string& dataDir, const Lettering::Story& words) {
  // Bright plates with dark lettering: they read over the dark hills.
  bool ok = MakeButtonMark(dataDir + "/botan1.bmp", "Z", words.next, Hex(0xFFD0E8), Hex(0xF08CC0));
  ok = MakeButtonMark(dataDir + "/botan2.bmp", "X", words.skip, Hex(0xD8E0FF), Hex(0x98A8F0)) && ok;
  return ok;
}

}  // namespace art
