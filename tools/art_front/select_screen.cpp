// The character select: the ring pictures, the profile panels, the backdrop
// and the spinning decorations.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "front_art.h"
#include "look.h"
#include "portrait.h"

namespace art {
namespace {

using namespace palette;

// Draws the cast member over a glow, fading out towards the picture's
// bottom edge so the cut-off body has no hard line.
bool MakeRingPicture(const std::string& dataDir, int index, const Character& ch) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr();
  RadialGlow(cr, 128, 124, 126, WithAlpha(ch.theme, 0.6));
  cairo_push_group(cr);
  DrawCharacter(cr, 128, 120, 0.95, ch);
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 196, 0, 252);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  char name[32];
  std::snprintf(name, sizeof name, "/sentaku_%02d.bmp", index);
  return c.SaveBmp32(dataDir + name);
}

void Stars(cairo_t* cr, double x, double y, int filled) {
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    StarPath(cr, x + 9 + i * 19, y + 9, 8.5, 0.45, 5, 0);
    SetColour(cr, i < filled ? kGold : WithAlpha(kPaper, 0.25));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

// One 512x192 profile panel with its top-left corner at (x, y).
// A full-width label ends in its own colon; an ASCII one ("Shot:") needs a
// space before the text.
std::string Labelled(const std::string& label, const std::string& text) {
  const bool ascii = !label.empty() && static_cast<unsigned char>(label.back()) < 0x80;
  return ascii ? label + " " + text : label + text;
}

void DrawProfile(cairo_t* cr, double x, double y, const Character& ch, const Profile& profile,
                 const ProfileTexts& labels) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  Panel(cr, 4, 4, 504, 184, 0.86);
  RoundedRectPath(cr, 4, 4, 8, 184, 4);
  SetColour(cr, ch.theme);
  cairo_fill(cr);

  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 96, 96, 78, 0, 2 * M_PI);
  cairo_clip(cr);
  VerticalGradient(cr, 18, 18, 156, 156, Mix(ch.theme, kNight, 0.35), kNight);
  RadialGlow(cr, 96, 80, 90, WithAlpha(ch.theme, 0.6));
  DrawCharacter(cr, 96, 92, 0.62, ch);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 96, 96, 78, 0, 2 * M_PI);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  DrawText(cr, profile.name, 186, 12, Heading(28));
  TextStyle reading = Latin(11);
  reading.fill = kGold;
  DrawText(cr, profile.reading, 188, 48, reading);
  if (!profile.guest.empty()) {
    TextStyle guest = Latin(10);
    guest.fill = kCyan;
    guest.align = Align::kRight;
    DrawText(cr, "GUEST FROM " + profile.guest, 496, 166, guest);
  }
  TextStyle label = Accent(13);
  DrawText(cr, labels.speedLabel, 188, 70, label);
  Stars(cr, 250, 68, ch.speedStars);
  DrawText(cr, labels.livesLabel, 370, 70, label);
  TextStyle lives = Latin(15);
  // A label longer than the two characters of 残機 pushes the number on.
  const double livesX = std::max(404.0, 370 + TextWidth(cr, labels.livesLabel, label) + 6);
  DrawText(cr, std::to_string(ch.lives), livesX, 67, lives);

  TextStyle body = Body(13);
  body.wrapWidth = 308;
  double ty = 96;
  ty += DrawText(cr, Labelled(labels.shotLabel, profile.shot), 188, ty, body) + 6;
  DrawText(cr, profile.special, 188, ty, body);
  cairo_restore(cr);
}


// The backdrop of the character select and the song screens: a night sky over
// a glowing floor grid that recedes to a horizon.
bool MakeStageBackdrop(const std::string& dataDir) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 3, kNight, Hex(0x301A5C));
  const double horizon = 250;
  VerticalGradient(cr, 0, horizon, 640, 480 - horizon, Hex(0x2A1650, 0.0), Hex(0x120A2C, 0.9));
  RadialGlow(cr, 320, horizon, 260, WithAlpha(kRose, 0.22));
  cairo_set_line_width(cr, 1.2);
  for (int i = -12; i <= 12; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 320 + i * 8, horizon);
    cairo_line_to(cr, 320 + i * 120, 480);
    SetColour(cr, WithAlpha(kCyan, 0.28));
    cairo_stroke(cr);
  }
  for (int k = 1; k <= 9; ++k) {
    double t = std::pow(k / 9.0, 2.0);
    double y = horizon + t * (480 - horizon);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 640, y);
    SetColour(cr, WithAlpha(kCyan, 0.08 + 0.22 * t));
    cairo_stroke(cr);
  }
  return c.SaveBmp32(dataDir + "/wall02.bmp");
}

bool MakeDecorations(const std::string& dataDir) {
  Canvas a(256, 256);
  MagicCircle(a.cr(), 128, 128, 122, 8, 3, 0);
  Canvas bc(384, 256);
  MagicCircle(bc.cr(), 128, 128, 122, 7, 3, 1);
  cairo_t* cr = bc.cr();
  RadialGlow(cr, 320, 64, 62, WithAlpha(kGold, 0.7));
  SetColour(cr, WithAlpha(kPaper, 0.95));
  StarPath(cr, 320, 64, 56, 0.16, 8, 0);
  cairo_fill(cr);
  bool ok = a.SaveBmp32(dataDir + "/moyou01.bmp");
  return bc.SaveBmp32(dataDir + "/moyou02.bmp") && ok;
}

}  // namespace

bool MakeProfiles(const std::string& dataDir, const ProfileTexts& texts) {
  // Panel i lives at ((i / 4) * 512, (i % 4) * 256), 512x192 each.
  Canvas c(1024, 1024);
  const auto& roster = Roster();
  for (int i = 0; i < 8; ++i) {
    DrawProfile(c.cr(), (i / 4) * 512, (i % 4) * 256, roster[i], texts.cast[i], texts);
  }
  return c.SaveBmp32(dataDir + "/syoukai.bmp");
}

bool MakeCharacterSelectPictures(const std::string& dataDir) {
  bool ok = MakeStageBackdrop(dataDir);
  ok = MakeDecorations(dataDir) && ok;
  const auto& roster = Roster();
  for (int i = 0; i < 8; ++i) ok = MakeRingPicture(dataDir, i, roster[i]) && ok;
  return ok;
}

}  // namespace art
