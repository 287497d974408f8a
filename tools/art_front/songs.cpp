// The song pictures of the music mode: one 512x384 "record sleeve" per song,
// shown centred at (320,272) over the song screen's backdrop.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>

#include "front_art.h"
#include "look.h"

namespace art {
namespace {

using namespace palette;

// Selects which picture DrawMotif paints in the upper part of the sleeve.
enum class Motif { kMoon, kStar, kBook, kWarning, kFallingStar, kSunrise, kCoins, kHourglass,
                   kRing, kStage };

// One row of kSongs, which MakeSongPictures pairs with the title at the same index.
struct Song {
  // Also makes the printed "TRACK" number (track + 1) and, offset by 300 and 400, the last
  // arguments of StarField and NoteDrift for this sleeve.
  int track;          // the song's index in the music table
  // Joined as dataDir + "/song/" + file when saving, and as "song/" + file by SongPictures.
  const char* file;   // under data/song/
  Motif motif;
  // StageView reads skies[stage - 1], so the range above is a precondition there; other motifs
  // ignore this field, and their rows set it to 0.
  int stage;          // for kStage: 1..6
  // The two ends of the vertical gradient that fills the whole card behind the motif.
  Rgba top, bottom;   // sleeve colours
};

constexpr int kW = 512, kH = 384;
// The motif is centred at (256, 150), above the title, which is centred at y 278.
constexpr double kCx = kW / 2.0, kCy = 150;  // where the motif sits

// Strokes and clears the current path; callers first fill through FillGradient, which keeps the
// path, so the outline follows the filled shape.
void Ink(cairo_t* cr, double width = 3) {
  SetColour(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Unlike the portrait's FillShaded it does not stroke, leaving the path for Ink with a width the
// caller chooses.
void FillGradient(cairo_t* cr, double top, double bottom, const Rgba& a, const Rgba& b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Moon(cairo_t* cr) {
  RadialGlow(cr, kCx, kCy, 120, WithAlpha(Hex(0xFFF0C0), 0.5));
  cairo_new_path(cr);
  // The gradient below spans kCy ± 70, the same height as the value 70 passed here.
  CrescentPath(cr, kCx, kCy, 70, 36, -22, 60);
  FillGradient(cr, kCy - 70, kCy + 70, Hex(0xFFFBE6), Hex(0xF0C860));
  Ink(cr);
}

// The glow reaches 1.8 times the star's size: 144 for the r of 80 that DrawMotif passes.
void StarMedal(cairo_t* cr, double cx, double cy, double r) {
  RadialGlow(cr, cx, cy, r * 1.8, WithAlpha(kGold, 0.5));
  cairo_new_path(cr);
  StarPath(cr, cx, cy, r, 0.48, 5, 0);
  FillGradient(cr, cy - r, cy + r, Hex(0xFFF4B0), Hex(0xF09A20));
  Ink(cr);
}

void Book(cairo_t* cr) {
  RadialGlow(cr, kCx, kCy, 120, WithAlpha(kPaper, 0.35));
  // Two mirrored pages meet at the spine x = kCx; their outer edges are 110 to each side, and each
  // page has its own fill and outline.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx, kCy - 44);
    cairo_curve_to(cr, kCx + side * 40, kCy - 62, kCx + side * 80, kCy - 56, kCx + side * 110,
                   kCy - 46);
    cairo_line_to(cr, kCx + side * 110, kCy + 52);
    cairo_curve_to(cr, kCx + side * 80, kCy + 42, kCx + side * 40, kCy + 40, kCx, kCy + 58);
    cairo_close_path(cr);
    FillGradient(cr, kCy - 60, kCy + 60, Hex(0xFFFFFF), Hex(0xE8DCC8));
    Ink(cr);
    for (int line = 0; line < 5; ++line) {
      // Five ruled lines per page at kCy - 28, -12, 4, 20 and 36, each sloping 2 units down
      // towards the outer edge.
      double y = kCy - 28 + line * 16;
      cairo_new_path(cr);
      cairo_move_to(cr, kCx + side * 18, y);
      cairo_line_to(cr, kCx + side * 92, y + 2);
      SetColour(cr, WithAlpha(Hex(0x8A7A9A), 0.6));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  }
}

void Warning(cairo_t* cr) {
  RadialGlow(cr, kCx, kCy, 130, WithAlpha(Hex(0xFF4040), 0.45));
  cairo_new_path(cr);
  // A diamond reaching 82 from the centre in each direction, inked with a thicker 4-unit line.
  cairo_move_to(cr, kCx, kCy - 82);
  cairo_line_to(cr, kCx + 82, kCy);
  cairo_line_to(cr, kCx, kCy + 82);
  cairo_line_to(cr, kCx - 82, kCy);
  cairo_close_path(cr);
  FillGradient(cr, kCy - 82, kCy + 82, Hex(0xFFE060), Hex(0xF08A20));
  Ink(cr, 4);
  TextStyle mark = Latin(96);
  mark.fill = kInk;
  // An all-zero Rgba has zero alpha.
  mark.outline = {0, 0, 0, 0};
  mark.align = Align::kCentre;
  DrawText(cr, "!", kCx, kCy - 58, mark);
}

void FallingStar(cairo_t* cr) {
  // The gradient runs along the same line as the trail: zero alpha at the far end, 0.8 near the
  // star.
  cairo_pattern_t* trail = cairo_pattern_create_linear(kCx - 150, kCy - 90, kCx + 30, kCy + 30);
  cairo_pattern_add_color_stop_rgba(trail, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(trail, 1, 0.7, 0.8, 1, 0.8);
  cairo_set_source(cr, trail);
  cairo_set_line_width(cr, 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, kCx - 150, kCy - 90);
  cairo_line_to(cr, kCx + 30, kCy + 30);
  cairo_stroke(cr);
  cairo_pattern_destroy(trail);
  cairo_new_path(cr);
  StarPath(cr, kCx + 40, kCy + 38, 40, 0.48, 5, 0.4);
  // The star's gradient spans kCy to kCy + 80.
  FillGradient(cr, kCy, kCy + 80, Hex(0xC8D0FF), Hex(0x7080C0));
  Ink(cr);
}

void Sunrise(cairo_t* cr) {
  // The horizon is at y 200, with the half sun and the rays above it.
  const double horizon = kCy + 50;
  for (int i = 0; i < 12; ++i) {
    // Twelve rays spread evenly over the upper half: i = 0 points at pi + pi/24, just above due
    // left, and i = 11 at 2 pi - pi/24. Each is a thin wedge 0.12 radians wide and 220 long.
    double a = M_PI + (i + 0.5) * M_PI / 12;
    cairo_new_path(cr);
    cairo_move_to(cr, kCx, horizon);
    cairo_line_to(cr, kCx + 220 * std::cos(a - 0.06), horizon + 220 * std::sin(a - 0.06));
    cairo_line_to(cr, kCx + 220 * std::cos(a + 0.06), horizon + 220 * std::sin(a + 0.06));
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(Hex(0xFFE8A0), 0.25));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // The arc from pi to 2 pi is the upper half-disc; close_path adds its flat base on the horizon.
  cairo_arc(cr, kCx, horizon, 80, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  FillGradient(cr, horizon - 80, horizon, Hex(0xFFF0B0), Hex(0xFF8040));
  Ink(cr);
  // A 3-unit bar from x 40 to 472 draws the horizon over the sun's base.
  FillRect(cr, 40, horizon, kW - 80, 3, kInk);
}

bool Coins(cairo_t* cr, const std::string& sign) {
  RadialGlow(cr, kCx, kCy, 120, WithAlpha(kGold, 0.4));
  // Five flat coins stacked from y 210 (i = 0) up to 130, painted bottom first so each sits on the
  // one below.
  for (int i = 0; i < 5; ++i) {
    double y = kCy + 60 - i * 20;
    cairo_new_path(cr);
    // The save and restore pair scales only the unit circle into a 58 by 16 ellipse; the path
    // keeps its shape and Ink's width stays unscaled.
    cairo_save(cr);
    cairo_translate(cr, kCx - 30, y);
    cairo_scale(cr, 58, 16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillGradient(cr, y - 16, y + 16, Hex(0xFFE890), Hex(0xD09020));
    Ink(cr, 2.5);
  }
  cairo_new_path(cr);
  // A single upright coin of radius 50 beside the stack carries the sign.
  cairo_arc(cr, kCx + 60, kCy + 10, 50, 0, 2 * M_PI);
  FillGradient(cr, kCy - 40, kCy + 60, Hex(0xFFF0A0), Hex(0xE0A030));
  Ink(cr);
  TextStyle yen = Heading(52);
  yen.fill = Hex(0xB07010);
  yen.align = Align::kCentre;
  yen.shadow = {0, 0, 0, 0};
  // The sign stays inside the coin's face.
  return DrawFitting(cr, sign, kCx + 60, kCy - 18, yen, 80);
}

void Hourglass(cairo_t* cr) {
  RadialGlow(cr, kCx, kCy, 120, WithAlpha(kCyan, 0.35));
  cairo_new_path(cr);
  // The glass narrows from 100 wide at kCy ± 74 to a 16-wide neck at kCy; the fill is translucent
  // at 0.8 alpha.
  cairo_move_to(cr, kCx - 50, kCy - 74);
  cairo_line_to(cr, kCx + 50, kCy - 74);
  cairo_curve_to(cr, kCx + 50, kCy - 20, kCx + 8, kCy - 14, kCx + 8, kCy);
  cairo_curve_to(cr, kCx + 8, kCy + 14, kCx + 50, kCy + 20, kCx + 50, kCy + 74);
  cairo_line_to(cr, kCx - 50, kCy + 74);
  cairo_curve_to(cr, kCx - 50, kCy + 20, kCx - 8, kCy + 14, kCx - 8, kCy);
  cairo_curve_to(cr, kCx - 8, kCy - 14, kCx - 50, kCy - 20, kCx - 50, kCy - 74);
  cairo_close_path(cr);
  FillGradient(cr, kCy - 74, kCy + 74, Hex(0xE8F8FF, 0.8), Hex(0xA8D8F0, 0.8));
  Ink(cr);
  cairo_new_path(cr);  // sand, most of it already run through
  cairo_move_to(cr, kCx - 44, kCy + 70);
  cairo_curve_to(cr, kCx - 30, kCy + 30, kCx + 30, kCy + 30, kCx + 44, kCy + 70);
  cairo_close_path(cr);
  // The move_to after close_path starts a second sub-path, so the mound and the 4-wide falling
  // stream are painted by one fill.
  cairo_move_to(cr, kCx - 2, kCy);
  cairo_line_to(cr, kCx + 2, kCy);
  cairo_line_to(cr, kCx + 2, kCy + 50);
  cairo_line_to(cr, kCx - 2, kCy + 50);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xF0C060));
  cairo_fill(cr);
  // The caps are drawn after the glass so they cover its flat ends.
  for (double y : {kCy - 80, kCy + 80}) {
    cairo_new_path(cr);
    RoundedRectPath(cr, kCx - 64, y - 8, 128, 16, 6);
    FillGradient(cr, y - 8, y + 8, Hex(0xC08850), Hex(0x7A4A20));
    Ink(cr, 2.5);
  }
}

// Fills the path traced by `outline` (points relative to the view's centre).
void FillShape(cairo_t* cr, std::initializer_list<std::array<double, 2>> outline, const Rgba& c) {
  cairo_new_path(cr);
  // With no current point after cairo_new_path, the first line_to behaves as a move_to, so the
  // list needs no separate start point.
  for (auto [x, y] : outline) cairo_line_to(cr, kCx + x, kCy + y);
  cairo_close_path(cr);
  SetColour(cr, c);
  cairo_fill(cr);
}

// A wavy band across the view: from the curve y(x) down to the bottom.
template <typename Curve>
void FillBelow(cairo_t* cr, double r, Curve y, const Rgba& c) {
  cairo_new_path(cr);
  // The band is a polygon from the view square's lower left corner, along the curve, to its lower
  // right corner; the caller's clip cuts it to the circle.
  cairo_move_to(cr, kCx - r, kCy + r);
  // With r = 84 the samples are at x = -84, -80, ... 84, 43 points that land exactly on both ends.
  for (double x = -r; x <= r; x += 4) cairo_line_to(cr, kCx + x, kCy + y(x));
  cairo_line_to(cr, kCx + r, kCy + r);
  cairo_close_path(cr);
  SetColour(cr, c);
  cairo_fill(cr);
}

// A round window onto the stage's scenery, as the stage itself looks: the
// grove and its river, the dunes, the sea and its islands, the citadel, the
// crystal caverns and the molten heart.
void StageView(cairo_t* cr, int stage) {
  struct Sky {
    Rgba top, bottom;
  };
  // One sky per stage, indexed by stage - 1.
  const Sky skies[6] = {{Hex(0x5AA8FF), Hex(0xC8ECFF)}, {Hex(0xE89A40), Hex(0xFFE6B0)},
                        {Hex(0x3A8AD8), Hex(0xB8E8FF)}, {Hex(0x14103A), Hex(0x5A4A7A)},
                        {Hex(0x100A24), Hex(0x4A3A7A)}, {Hex(0x2E0A12), Hex(0x9A3A2A)}};
  const double r = 84;
  // The save is undone after the switch, which drops the circular clip before the gold ring and
  // the label are drawn outside it.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kCx, kCy, r, 0, 2 * M_PI);
  cairo_clip(cr);
  // The gradient covers the square around the circle, and the clip trims it to the round view.
  VerticalGradient(cr, kCx - r, kCy - r, 2 * r, 2 * r, skies[stage - 1].top, skies[stage - 1].bottom);
  switch (stage) {
    case 1:
      // Two bands of hills, the nearer one lower, then the river as a 9-wide stroke coming up from
      // the bottom edge.
      FillBelow(cr, r, [](double x) { return 14 - 16 * std::sin(x * 0.03); }, Hex(0x4AA048));
      FillBelow(cr, r, [](double x) { return 44 - 8 * std::sin(x * 0.05 + 1); }, Hex(0x2E7A3A));
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - 30, kCy + r);
      cairo_curve_to(cr, kCx - 10, kCy + 50, kCx + 40, kCy + 40, kCx + 6, kCy + 10);
      SetColour(cr, Hex(0x5AB0F0));
      cairo_set_line_width(cr, 9);
      cairo_stroke(cr);
      break;
    case 2:
      FillBelow(cr, r, [](double x) { return 20 - 14 * std::sin(x * 0.035 + 0.5); }, Hex(0xE8C27A));
      FillBelow(cr, r, [](double x) { return 48 - 10 * std::sin(x * 0.05 + 2); }, Hex(0xC9974F));
      break;
    case 3:
      // The island's sand, then its green top, then two sea bands painted over the island's base.
      FillShape(cr, {{-44, 22}, {-30, 6}, {-6, 2}, {10, 14}, {14, 22}}, Hex(0xE6D7A8));
      FillShape(cr, {{-38, 14}, {-26, 2}, {-10, 0}, {2, 10}}, Hex(0x4AA048));
      FillBelow(cr, r, [](double x) { return 22 + 4 * std::sin(x * 0.2); }, Hex(0x2F9BC4));
      FillBelow(cr, r, [](double x) { return 50 + 4 * std::sin(x * 0.15 + 1); }, Hex(0x0D3F6E));
      break;
    case 4: {
      // The star field is confined to the upper half of the square, above the walls.
      StarField(cr, kCx - r, kCy - r, 2 * r, r, 30, 94);
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - r, kCy + r);
      // Eight towers 24 apart from x -84; those with i % 3 == 1 (i = 1, 4, 7) are 76 tall and the
      // rest 44. Each top carries three merlons 4 wide and 6 high and ends at the next tower's x,
      // so the tops join into one outline.
      for (int i = 0; i < 8; ++i) {
        const double x = -r + i * 24, h = i % 3 == 1 ? 76 : 44;
        cairo_line_to(cr, kCx + x, kCy + 60 - h);
        for (int m = 0; m < 3; ++m) {  // battlements
          cairo_line_to(cr, kCx + x + m * 8, kCy + 54 - h);
          cairo_line_to(cr, kCx + x + m * 8 + 4, kCy + 54 - h);
          cairo_line_to(cr, kCx + x + m * 8 + 4, kCy + 60 - h);
          cairo_line_to(cr, kCx + x + m * 8 + 8, kCy + 60 - h);
        }
      }
      cairo_line_to(cr, kCx + r, kCy + r);
      cairo_close_path(cr);
      SetColour(cr, Hex(0x7D8794));
      cairo_fill(cr);
      for (int i = 0; i < 8; ++i) {  // a lit window in every tower
        // All eight windows go into one path and share a single fill. For tall towers the window
        // starts 22 below the top (kCy - 16 to kCy + 6), for short ones 14 below (kCy + 16 to kCy
        // + 30).
        cairo_rectangle(cr, kCx - r + i * 24 + 9, kCy + (i % 3 == 1 ? 6 : 30), 6, 9);
      }
      SetColour(cr, Hex(0xFFB020));
      cairo_fill(cr);
      break;
    }
    case 5:
      // Each triple is x offset, height and half width. The glow is centred halfway up the
      // crystal, whose five-point outline starts at y 70, below the floor band painted after the
      // loop, and peaks at 60 - h.
      for (auto [x, h, w] : {std::array<double, 3>{-56, 64, 14}, {-24, 96, 20}, {14, 72, 16}, {46, 104, 18},
                             {74, 56, 12}}) {
        RadialGlow(cr, kCx + x, kCy + 60 - h / 2, h * 0.7, WithAlpha(Hex(0xE07CFF), 0.35));
        FillShape(cr, {{x - w, 70}, {x - w * 0.6, 60 - h * 0.8}, {x, 60 - h}, {x + w * 0.6, 60 - h * 0.8},
                       {x + w, 70}},
                  Hex(0x9A74E0));
      }
      FillBelow(cr, r, [](double x) { return 62 + 4 * std::sin(x * 0.1); }, Hex(0x2A1F50));
      break;
    default:
      // Any stage other than 1 to 5 gets this scene: a dark slope peaking near x -12 and three
      // lava streams from (kCx - 4, kCy - 12) that end 42 apart at the bottom.
      FillShape(cr, {{-r, 70}, {-30, -10}, {-12, -14}, {4, -12}, {24, -6}, {r, 70}}, Hex(0x400810));
      RadialGlow(cr, kCx - 4, kCy - 16, 40, WithAlpha(Hex(0xFF8A3A), 0.6));
      for (double dx : {-14.0, 0.0, 14.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - 4 + dx * 0.3, kCy - 12);
        cairo_curve_to(cr, kCx + dx, kCy + 10, kCx + dx * 2.2, kCy + 30, kCx + dx * 3, kCy + 70);
        SetColour(cr, Hex(0xFF9A3A));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
      }
      break;
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, kCx, kCy, r, 0, 2 * M_PI);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  TextStyle n = Latin(26);
  n.align = Align::kCentre;
  // The label sits 40 above the ring, at y 26.
  DrawText(cr, "STAGE " + std::to_string(stage), kCx, kCy - r - 40, n);
}

// False when the motif's lettering does not fit.
bool DrawMotif(cairo_t* cr, const Song& s, const Lettering::Songs& words) {
  // Only the coin sign can fail to fit; every other motif has fixed lettering or none, and reports
  // true.
  switch (s.motif) {
    case Motif::kMoon: Moon(cr); break;
    case Motif::kStar: StarMedal(cr, kCx, kCy, 80); break;
    case Motif::kBook: Book(cr); break;
    case Motif::kWarning: Warning(cr); break;
    case Motif::kFallingStar: FallingStar(cr); break;
    case Motif::kSunrise: Sunrise(cr); break;
    case Motif::kCoins: return Coins(cr, words.coinSign);
    case Motif::kHourglass: Hourglass(cr); break;
    case Motif::kRing: MagicCircle(cr, kCx, kCy, 96, 8, 3, 1); break;
    case Motif::kStage: StageView(cr, s.stage); break;
  }
  return true;
}

bool MakeSleeve(const std::string& dataDir, const Song& s, const std::string& title,
                const Lettering::Songs& words) {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  // The song screen draws the sleeve opaque: what lies outside the rounded
  // card must be a colour of its own, or it shows as black corners.
  cairo_rectangle(cr, 0, 0, kW, kH);
  // The full-canvas fill supplies the corner colour that the existing comment asks for, before the
  // card is clipped.
  SetColour(cr, kInk);
  cairo_fill(cr);
  RoundedRectPath(cr, 2, 2, kW - 4, kH - 4, 8);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  VerticalGradient(cr, 0, 0, kW, kH, s.top, s.bottom);
  StarField(cr, 0, 0, kW, kH, 90, 300 + s.track);
  NoteDrift(cr, 0, 0, kW, kH, 10, 400 + s.track, kPaper);
  // The motif is drawn inside the clip, so nothing it paints can spill past the rounded card.
  bool fits = DrawMotif(cr, s, words);
  cairo_restore(cr);
  // The motif drew paths of its own: trace the card's edge again for the rim.
  RoundedRectPath(cr, 2, 2, kW - 4, kH - 4, 8);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);

  char track[24];
  // Tracks are numbered from one on the sleeve, so track 0 prints "TRACK 01".
  std::snprintf(track, sizeof track, "TRACK %02d", s.track + 1);
  TextStyle small = Latin(13);
  small.fill = kGold;
  DrawText(cr, track, 22, 16, small);
  TextStyle big = Heading(38);
  big.align = Align::kCentre;
  big.fillBottom = Hex(0xFFE6F2);
  // The title is centred and fitted within 472 of the 512 width; DrawFitting is called first so it
  // draws even when an earlier part did not fit.
  fits = DrawFitting(cr, title, kCx, 278, big, kW - 40) && fits;
  TextStyle playing = Latin(12);
  playing.align = Align::kCentre;
  playing.fill = WithAlpha(kPaper, 0.85);
  // A fixed line of lettering, the same on every sleeve.
  DrawText(cr, "NOW PLAYING   -   Z : BACK", kCx, 338, playing);
  // The picture is saved even when the lettering did not fit, since the save comes first in the
  // expression; the result is false if either failed.
  return c.SaveBmp32(dataDir + "/song/" + s.file) && fits;
}


// In the order of the titles in the text sources.
const Song kSongs[] = {
    {0, "song_title.bmp", Motif::kMoon, 0, Hex(0x1A1450), Hex(0x6A3A9A)},
    {1, "song_clear.bmp", Motif::kStar, 0, Hex(0x402A10), Hex(0xC08A30)},
    {2, "song_story.bmp", Motif::kBook, 0, Hex(0x3A2A5A), Hex(0xC07AA0)},
    {3, "song_boss.bmp", Motif::kWarning, 0, Hex(0x2A0808), Hex(0x8A1A2A)},
    {4, "song_over.bmp", Motif::kFallingStar, 0, Hex(0x0A0A1A), Hex(0x2A2A4A)},
    {5, "song_end.bmp", Motif::kSunrise, 0, Hex(0x2A2070), Hex(0xF09080)},
    {6, "song_shop.bmp", Motif::kCoins, 0, Hex(0x3A1A3A), Hex(0xA04A6A)},
    {7, "song_continue.bmp", Motif::kHourglass, 0, Hex(0x101A3A), Hex(0x3A5A8A)},
    {8, "song_sentaku.bmp", Motif::kRing, 0, Hex(0x180E3A), Hex(0x4A2A7A)},
    {11, "song_st_01.bmp", Motif::kStage, 1, Hex(0x0E2A1A), Hex(0x3A7A4A)},
    {12, "song_st_02.bmp", Motif::kStage, 2, Hex(0x3A220A), Hex(0xB07A34)},
    {13, "song_st_03.bmp", Motif::kStage, 3, Hex(0x0A2A4A), Hex(0x2A7AAA)},
    {14, "song_st_04.bmp", Motif::kStage, 4, Hex(0x14181F), Hex(0x4A5462)},
    {15, "song_st_05.bmp", Motif::kStage, 5, Hex(0x120A2A), Hex(0x4A3A7A)},
    {16, "song_st_06.bmp", Motif::kStage, 6, Hex(0x1A0408), Hex(0x6A1A24)},
};
// titles is a fixed-size array, and this ties its length to the number of rows, because
// MakeSongPictures pairs kSongs[i] with titles[i] by index.
static_assert(std::size(kSongs) == std::tuple_size_v<decltype(Lettering::Songs::titles)>,
              "one title per song picture");

}  // namespace

// Relative paths in kSongs order, matching the files MakeSongPictures writes under dataDir.
std::vector<std::string> SongPictures() {
  std::vector<std::string> files;
  for (const Song& s : kSongs) files.push_back(std::string("song/") + s.file);
  return files;
}

bool MakeSongPictures(const std::string& dataDir, const Lettering::Songs& words) {
  std::error_code ec;
  // The error_code overload does not throw, and an existing directory is not an error; ec is not
  // read afterwards.
  std::filesystem::create_directories(dataDir + "/song", ec);
  bool ok = true;
  for (size_t i = 0; i < std::size(kSongs); ++i) {
    // The sleeve is made before the && so one failure does not skip the remaining songs.
    ok = MakeSleeve(dataDir, kSongs[i], words.titles[i], words) && ok;
  }
  return ok;
}

}  // namespace art
