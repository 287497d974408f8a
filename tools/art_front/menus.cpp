// Backdrops of the shop, the music mode and the continue screen. The game
// writes its lists and texts over them, so each keeps a calm panel where its
// scene draws and puts the decoration elsewhere.
#include <cmath>

#include "front_art.h"
#include "look.h"
#include "portrait.h"

namespace art {
namespace {

using namespace palette;

bool DrawShopkeeper(cairo_t* cr, const std::string& welcome) {
  const Look keeper{Hex(0xFF9EC8), Hex(0x7A4AD0), Hex(0xFFFFFF), Hex(0xFF7FB0),
                    HairStyle::kTwinTails, {}};
  RadialGlow(cr, 552, 200, 130, WithAlpha(kRose, 0.35));
  DrawBust(cr, 552, 214, 0.78, keeper);
  // The counter in front of her.
  VerticalGradient(cr, 462, 300, 178, 44, Hex(0xB07A48), Hex(0x6A4426));
  FillRect(cr, 462, 300, 178, 4, Hex(0xE0B080));
  TextStyle hello = Body(15);
  hello.fill = kGold;
  hello.align = Align::kCentre;
  return DrawFitting(cr, welcome, 552, 92, hello, 2 * (640 - 552) - 8);
}

bool MakeShop(const std::string& dataDir, const Lettering::Shop& words) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 4, kNight, Hex(0x46204E));
  NoteDrift(cr, 300, 0, 340, 120, 8, 41, kGold);
  bool fits = DrawShopkeeper(cr, words.welcome);
  Panel(cr, 20, 22, 264, 44);               // the money line at (32,32)
  // The heading ends before the counter at x 462.
  fits = DrawFitting(cr, words.heading, 300, 18, Heading(34), 160) && fits;
  Panel(cr, 24, 112, 430, 216);             // eight rows at y 128..320
  fits = PanelTab(cr, 40, 100, words.itemTab, 368 - 40 - 8) && fits;
  fits = PanelTab(cr, 368, 100, words.priceTab, 24 + 430 - 368 - 6) && fits;
  Panel(cr, 24, 346, 590, 124);             // description at (36,360), 24-pixel lines
  return c.SaveBmp32(dataDir + "/shop.bmp") && fits;
}

void DrawRecord(cairo_t* cr, double cx, double cy, double r) {
  RadialGlow(cr, cx, cy, r * 1.35, WithAlpha(kDusk, 0.5));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, Hex(0x141018));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (double g = r * 0.42; g < r * 0.97; g += 4.5) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, g, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(Hex(0x5A4A70), 0.45));
    cairo_stroke(cr);
  }
  // Light caught on the grooves.
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, r * 0.97, -2.3, -1.7);
  cairo_close_path(cr);
  SetColour(cr, WithAlpha(Hex(0xFFFFFF), 0.12));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.36, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r * 0.36, 0, cy + r * 0.36);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.62, 0.8);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.3, 0.6);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  SetColour(cr, WithAlpha(kPaper, 0.9));
  cairo_new_path(cr);
  NotePath(cr, cx - 6, cy + 10, 26);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
  SetColour(cr, kNight);
  cairo_fill(cr);
}

bool MakeMusicRoom(const std::string& dataDir, const Lettering::Music& words) {
  constexpr double kRecordX = 492, kRecordR = 128;
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 5, kNight, Hex(0x1E2A5C));
  DrawRecord(cr, kRecordX, 250, kRecordR);
  NoteDrift(cr, 340, 60, 300, 380, 12, 51, kCyan);
  FillRect(cr, 0, 12, 330, 40, WithAlpha(kNight, 0.55));  // under the title at (32,16)
  FillRect(cr, 0, 52, 330, 2, WithAlpha(kGold, 0.8));
  Panel(cr, 34, 84, 290, 270);  // song titles at (64, 96 + 16 i), up to 15 rows
  TextStyle hint = Body(14);
  hint.fill = kGold;
  // Both lines end before the record.
  const double room = kRecordX - kRecordR - 8 - 40;
  bool fits = DrawFitting(cr, words.keys, 40, 372, hint, room);
  TextStyle note = Body(12);
  fits = DrawFitting(cr, words.note, 40, 396, note, room) && fits;
  return c.SaveBmp32(dataDir + "/music.bmp") && fits;
}

bool MakeContinue(const std::string& dataDir, const Lettering::Continue& words) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 6, Hex(0x06050F), Hex(0x2A1440));
  // A falling star across the sky.
  cairo_pattern_t* trail = cairo_pattern_create_linear(120, 40, 470, 150);
  cairo_pattern_add_color_stop_rgba(trail, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(trail, 1, 1, 0.95, 0.8, 0.7);
  cairo_set_source(cr, trail);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 120, 40);
  cairo_line_to(cr, 470, 150);
  cairo_stroke(cr);
  cairo_pattern_destroy(trail);
  RadialGlow(cr, 470, 150, 26, WithAlpha(kGold, 0.8));

  TextStyle big = Heading(64);
  big.family = "DejaVu Sans";
  big.bold = true;
  big.thicken = 0;
  big.fill = Hex(0xFFFFFF);
  big.fillBottom = kRose;
  big.align = Align::kCentre;
  DrawText(cr, "CONTINUE?", 320, 70, big);
  Panel(cr, 80, 212, 480, 140);             // the hint at (96,224), 24-pixel lines
  const bool fits = PanelTab(cr, 92, 200, words.adviceTab, 80 + 480 - 92 - 12);
  Panel(cr, 80, 372, 520, 84, 0.7);         // question, credits and Yes / No
  return c.SaveBmp32(dataDir + "/continue.bmp") && fits;
}

}  // namespace

bool MakeMenuPictures(const std::string& dataDir, const Lettering& words) {
  bool ok = MakeShop(dataDir, words.shop);
  ok = MakeMusicRoom(dataDir, words.music) && ok;
  ok = MakeContinue(dataDir, words.continueScreen) && ok;
  return ok;
}

}  // namespace art
