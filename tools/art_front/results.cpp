// The stage results picture: a 640x480 screen laid out for the numbers the
// results scene prints in the 16-pixel font, with the two bonus badges below
// it at (0,480) and (144,480), 144x24 each.
#include <cmath>

#include "front_art.h"
#include "look.h"

namespace art {
namespace {

using namespace palette;

// The scene prints glyph i of a text centred at (startX + 16 i, y).
double GlyphCentre(double startX, int i) { return startX + 16 * i; }

TextStyle RowLabel() {
  TextStyle s = Body(15);
  s.align = Align::kRight;
  return s;
}

TextStyle Sign() {
  TextStyle s = Latin(15);
  s.fill = kGold;
  s.align = Align::kCentre;
  return s;
}

// A row label ending at rightX; it may reach left to leftLimit.
bool Label(cairo_t* cr, const std::string& text, double rightX, double centreY, double leftLimit) {
  return DrawFitting(cr, text, rightX, centreY - 8, RowLabel(), rightX - leftLimit);
}

// A unit after a printed number; it may reach right to rightLimit. An empty
// unit leaves the number alone.
bool Unit(cairo_t* cr, const std::string& text, double leftX, double centreY, double rightLimit) {
  TextStyle s = Body(12);
  s.fill = WithAlpha(kPaper, 0.8);
  return text.empty() || DrawFitting(cr, text, leftX, centreY - 5, s, rightLimit - leftX);
}

void SignAt(cairo_t* cr, const char* text, double x, double centreY) {
  DrawText(cr, text, x, centreY - 9, Sign());
}

// Each panel's words keep 8 pixels inside its frame.
constexpr double kInset = 8;

bool DrawBonusPanel(cairo_t* cr, const Lettering::Results& words) {
  constexpr double kLeft = 16, kRight = 16 + 608;
  Panel(cr, kLeft, 52, kRight - kLeft, 108);
  // The tab may end flush with the panel's right edge.
  bool fits = PanelTab(cr, 502, 42, words.bonusTab, kRight - 502);
  // "%5d   %5d  %8d": count, x, value each, =, points; start x 122.
  for (auto [label, y] : {std::pair<const std::string&, double>{words.lives, 72}, {words.notes, 96}}) {
    fits = Label(cr, label, 104, y, kLeft + kInset) && fits;
    SignAt(cr, "×", GlyphCentre(122, 6), y);
    SignAt(cr, "=", GlyphCentre(122, 13) + 8, y);
    fits = Unit(cr, words.points, GlyphCentre(122, 22) + 10, y, kRight - kInset) && fits;
  }
  // Bonus values ("% 8d" from x 360) beside the two badges at (272,120/144).
  for (double y : {120.0, 144.0}) {
    fits = Unit(cr, words.points, GlyphCentre(360, 7) + 10, y, kRight - kInset) && fits;
  }
  return fits;
}

bool DrawRecordPanel(cairo_t* cr, const Lettering::Results& words) {
  constexpr double kLeft = 196, kRight = 196 + 412;
  Panel(cr, kLeft, 196, kRight - kLeft, 204);
  bool fits = PanelTab(cr, 210, 184, words.recordTab, kRight - 210 - 12);
  // Ten-digit values from glyph centre 376, rows at y = 216 + 24 k.
  FillRect(cr, 204, 348, 396, 48, WithAlpha(kGold, 0.12));
  FillRect(cr, 210, 347, 384, 1, WithAlpha(kGold, 0.6));
  for (int k = 0; k < 8; ++k) {
    const double y = 216 + 24 * k;
    const auto& [label, unit] = words.records[k];
    fits = Label(cr, label, 356, y, kLeft + kInset) && fits;
    fits = Unit(cr, unit, GlyphCentre(376, 9) + 12, y, kRight - kInset) && fits;
  }
  return fits;
}

bool DrawMoneyPanel(cairo_t* cr, const Lettering::Results& words) {
  constexpr double kLeft = 16, kRight = 16 + 608;
  Panel(cr, kLeft, 412, kRight - kLeft, 60);
  // "%3d" lives from x 224 at y 428; "%6d  %3d  %6d" from x 232 at y 452.
  bool fits = Label(cr, words.livesAtClear, 204, 428, kLeft + kInset);
  TextStyle note = Body(13);
  const double noteX = GlyphCentre(224, 2) + 14;
  fits = DrawFitting(cr, words.livesToMoney, noteX, 428 - 7, note, kRight - kInset - noteX) && fits;
  fits = Label(cr, words.money, 212, 452, kLeft + kInset) && fits;
  SignAt(cr, "+", (GlyphCentre(232, 6) + GlyphCentre(232, 7)) / 2, 452);
  SignAt(cr, "→", (GlyphCentre(232, 11) + GlyphCentre(232, 12)) / 2, 452);
  return Unit(cr, words.moneyUnit, GlyphCentre(232, 18) + 10, 452, kRight - kInset) && fits;
}

void DrawMedal(cairo_t* cr, double cx, double cy) {
  RadialGlow(cr, cx, cy, 110, WithAlpha(kGold, 0.4));
  cairo_new_path(cr);
  StarPath(cr, cx, cy, 62, 0.48, 5, 0);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - 62, 0, cy + 50);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.55, 0.15);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  SetColour(cr, WithAlpha(kInk, 0.8));
  cairo_new_path(cr);
  NotePath(cr, cx - 6, cy + 14, 34);
  cairo_fill(cr);
}

bool DrawBadge(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 24);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.55, 0.78);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.22, 0.62);
  RoundedRectPath(cr, x + 2, y + 2, 140, 20, 10);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextStyle s = Body(15);
  s.align = Align::kCentre;
  s.thicken = 0.5;
  return DrawFitting(cr, text, x + 72, y + 4, s, 140 - 16);
}

}  // namespace

bool MakeResultsPicture(const std::string& dataDir, const Lettering::Results& words) {
  Canvas c(640, 504);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_clip(cr);
  NightSky(cr, 640, 480, 7, kNight, Hex(0x3A2060));
  NoteDrift(cr, 0, 160, 190, 250, 10, 71, kGold);
  DrawMedal(cr, 100, 300);
  // The stage number goes at (256,8) in the 32-pixel font, two digits wide.
  TextStyle title = Heading(30);
  title.family = "DejaVu Sans";
  title.bold = true;
  title.thicken = 0;
  title.fillBottom = kGold;
  title.align = Align::kRight;
  DrawText(cr, "STAGE", 248, 6, title);
  title.align = Align::kLeft;
  DrawText(cr, "CLEAR!", 316, 6, title);
  bool fits = DrawBonusPanel(cr, words);
  fits = DrawRecordPanel(cr, words) && fits;
  fits = DrawMoneyPanel(cr, words) && fits;
  cairo_restore(cr);
  fits = DrawBadge(cr, 0, 480, words.noShot) && fits;
  fits = DrawBadge(cr, 144, 480, words.noSpecial) && fits;
  return c.SaveBmp32(dataDir + "/kekka.bmp") && fits;
}

}  // namespace art
