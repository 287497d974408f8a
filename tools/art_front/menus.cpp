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

void DrawShopkeeper(cairo_t* cr) {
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
  DrawText(cr, "いらっしゃいませ！", 552, 92, hello);
}

bool MakeShop(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 4, kNight, Hex(0x46204E));
  NoteDrift(cr, 300, 0, 340, 120, 8, 41, kGold);
  DrawShopkeeper(cr);
  Panel(cr, 20, 22, 264, 44);               // money: "所持金" at (32,32)
  DrawText(cr, "ショップ", 300, 18, Heading(34));
  Panel(cr, 24, 112, 430, 216);             // eight rows at y 128..320
  PanelTab(cr, 40, 100, "商品");
  PanelTab(cr, 368, 100, "価格");
  Panel(cr, 24, 346, 590, 124);             // description at (36,360), 24-pixel lines
  return c.SaveBmp32(dataDir + "/shop.bmp");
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

bool MakeMusicRoom(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 5, kNight, Hex(0x1E2A5C));
  DrawRecord(cr, 492, 250, 128);
  NoteDrift(cr, 340, 60, 300, 380, 12, 51, kCyan);
  FillRect(cr, 0, 12, 330, 40, WithAlpha(kNight, 0.55));  // under the title at (32,16)
  FillRect(cr, 0, 52, 330, 2, WithAlpha(kGold, 0.8));
  Panel(cr, 34, 84, 290, 270);  // song titles at (64, 96 + 16 i), up to 15 rows
  TextStyle hint = Body(14);
  hint.fill = kGold;
  DrawText(cr, "Z：再生　　X：もどる", 40, 372, hint);
  TextStyle note = Body(12);
  DrawText(cr, "ショップで買った曲を聴くことができます。", 40, 396, note);
  return c.SaveBmp32(dataDir + "/music.bmp");
}

bool MakeContinue(const std::string& dataDir) {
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
  PanelTab(cr, 92, 200, "ワンポイントアドバイス");
  Panel(cr, 80, 372, 520, 84, 0.7);         // question, credits and Yes / No
  return c.SaveBmp32(dataDir + "/continue.bmp");
}

}  // namespace

bool MakeMenuPictures(const std::string& dataDir) {
  bool ok = MakeShop(dataDir);
  ok = MakeMusicRoom(dataDir) && ok;
  ok = MakeContinue(dataDir) && ok;
  return ok;
}

}  // namespace art
