// Busts of the cast for the dialogue scenes. They share their looks with the
// character select, so a face is the same face everywhere in the game.
#include <array>
#include <cmath>

#include "portrait.h"
#include "roster.h"
#include "story_art.h"

namespace story {
namespace {

using art::Hex;

// The picture sits above the message window: centred at y = 156 in the
// scripts it spans y 12..300, and its lower edge fades out.
constexpr int kWidth = 256, kHeight = 288;
constexpr double kFaceY = 132, kScale = 1.1, kFade = 40;

struct Bust {
  const char* name;
  art::Look look;
  art::Rgba glow;
  bool nightcap = false;
  double scale = kScale;  // smaller for a tall headdress
  double faceY = kFaceY;
};

// The lord who wants the world quiet so that he can sleep at last: slate
// hair, gold eyes, black and gold, and a nightcap. He is no one's player
// character, so his look lives here.
art::Look LordMutra() {
  art::Look l;
  l.hair = Hex(0x4A4A7A);
  l.eyes = Hex(0xD8A020);
  l.outfit = Hex(0x24202E);
  l.trim = Hex(0xD8B040);
  l.style = art::HairStyle::kLong;
  l.narrowEyes = true;
  l.skin = Hex(0xF0E0E4);
  return l;
}

// A floppy nightcap over the head, in the bust's own units (the face centre
// at the origin, the head about 62 across).
void Nightcap(cairo_t* cr, double cx, double cy, double scale) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, -66, -46);
  cairo_curve_to(cr, -62, -100, 30, -116, 72, -94);
  // The tip flops down beside the head but stays inside the picture, pompom
  // included.
  cairo_curve_to(cr, 88, -84, 92, -56, 86, -34);
  cairo_curve_to(cr, 80, -50, 74, -60, 64, -58);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -112, 0, -40);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.38, 0.78);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.18, 0.18, 0.46);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  art::SetColour(cr, Hex(0x2A1E3C));
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // Little stars on the cloth.
  for (auto [x, y, r] : {std::array<double, 3>{-30, -80, 6}, {10, -94, 5}, {46, -84, 5}, {-6, -67, 4}}) {
    art::StarPath(cr, x, y, r, 0.45, 5, -M_PI / 2);
    art::SetColour(cr, Hex(0xFFE070));
    cairo_fill(cr);
  }
  // The fluffy band and the pompom.
  art::RoundedRectPath(cr, -70, -60, 140, 20, 10);
  art::SetColour(cr, Hex(0xF4F0FF));
  cairo_fill_preserve(cr);
  art::SetColour(cr, Hex(0x2A1E3C));
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 86, -34, 11, 0, 2 * M_PI);
  art::SetColour(cr, Hex(0xF4F0FF));
  cairo_fill_preserve(cr);
  art::SetColour(cr, Hex(0x2A1E3C));
  cairo_stroke(cr);
  cairo_restore(cr);
}

std::vector<Bust> Cast() {
  const auto& roster = art::Roster();
  return {
      {"neri", roster[0].figures[0], roster[0].theme},
      {"sol", roster[1].figures[0], roster[1].theme},
      {"nal", roster[1].figures[1], Hex(0x6A9AE0)},
      {"garo", roster[2].figures[0], Hex(0xE06040)},
      {"bella", roster[2].figures[1], roster[2].theme},
      {"ivra", roster[3].figures[0], roster[3].theme},
      {"zargorm", roster[4].figures[0], roster[4].theme, false, 0.92, 152},
      {"mutra", LordMutra(), Hex(0x9070C0), true},
  };
}

void Glow(cairo_t* cr, const art::Rgba& c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(kWidth / 2.0, kFaceY, 10, kWidth / 2.0, kFaceY, 130);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Keeps the picture where it is opaque, fading it out toward the bottom.
void FadeBottom(cairo_t* cr) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kHeight - kFade, 0, kHeight - 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_destroy(p);
}

}  // namespace

std::vector<std::string> BustNames() {
  std::vector<std::string> names;
  for (const Bust& b : Cast()) names.push_back(b.name);
  return names;
}

bool DrawBusts(const std::string& storyDir) {
  bool ok = true;
  for (const Bust& b : Cast()) {
    art::Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    Glow(cr, b.glow);
    art::DrawBust(cr, kWidth / 2.0, b.faceY, b.scale, b.look);
    if (b.nightcap) Nightcap(cr, kWidth / 2.0, b.faceY, b.scale);
    FadeBottom(cr);
    ok = canvas.SaveBmp32(storyDir + "/" + b.name + ".bmp") && ok;
  }
  return ok;
}

}  // namespace story
