// The player's sheet: eight characters' ships, their partners, specials and fields.
#include <cmath>

#include "art.h"
#include "craft.h"

namespace stage_art {
namespace {

constexpr const char* kSheet = "jiki.bmp";

struct Pilot {
  int row;        // ship row
  Craft (*body)();
  Paint paint;
  double scale;   // share of the cell the ship fills
};

// Ship frames 0, 1, 2 play back and forth: the engines breathe.
double FlameOf(int frame) { return 0.25 + 0.35 * frame; }

void DrawShipCell(cairo_t* cr, const Rect& cell, const Craft& craft, const Paint& paint, double scale, int frame) {
  CellScope scope(cr, cell);
  CraftPose pose;
  pose.halfWidth = cell.w * 0.5 * scale;
  pose.halfHeight = std::min(cell.h * 0.5 * scale, pose.halfWidth * 1.5);
  cairo_translate(cr, 0, -pose.halfHeight * 0.08);
  pose.flame = FlameOf(frame % 3);
  pose.lightPulse = 0.7 + 0.15 * frame;
  DrawCraft(cr, craft, paint, pose);
}

const Pilot kPilots[] = {
    {0, DartCraft, {Hex(0xF0F0F4), Hex(0xE8534A), Hex(0xB02A3A), Hex(0x7FD8FF), Hex(0xFF8A5A)}, 0.92},
    {7, StarCraft, {Hex(0xDCE8FF), Hex(0x3D7BE0), Hex(0x1E3F9A), Hex(0xFFE27A), Hex(0x6AC8FF)}, 0.92},
    {10, LanceCraft, {Hex(0xEFFFF0), Hex(0x3FBF5A), Hex(0x1C7A3A), Hex(0xFF9AD5), Hex(0x9CFF6A)}, 0.92},
    {11, HeavyCraft, {Hex(0xFFF1DC), Hex(0xF08A24), Hex(0x9A4A12), Hex(0x8AF0FF), Hex(0xFFC34A)}, 0.94},
    {12, MantaCraft, {Hex(0xF0E6FF), Hex(0x8A4FD8), Hex(0x4A2390), Hex(0x9CFFE0), Hex(0xD08AFF)}, 0.86},
    {13, ForkCraft, {Hex(0xE6FFFF), Hex(0x2BB8C8), Hex(0x12656E), Hex(0xFFD27A), Hex(0x7AF7FF)}, 0.92},
    {14, BeetleCraft, {Hex(0xFFF8DC), Hex(0xE0B020), Hex(0x8A6410), Hex(0xB0E0FF), Hex(0xFFE27A)}, 0.8},
    {15, DeltaCraft, {Hex(0xFFF0F6), Hex(0xF06AA8), Hex(0x9A2A64), Hex(0xA0FFEA), Hex(0xFF9AD0)}, 0.92},
};

const Paint& PaintOf(int shipRow) {
  for (const Pilot& p : kPilots) {
    if (p.row == shipRow) return p.paint;
  }
  return kPilots[0].paint;
}

void DrawShips(cairo_t* cr) {
  for (const Pilot& p : kPilots) {
    std::vector<Rect> cells = CellsOf(kSheet, p.row);
    for (int f = 0; f < 3; ++f) DrawShipCell(cr, cells[f], p.body(), p.paint, p.scale, f);
  }
}

// Character 7's fourth picture: the ship folded into a spinning ball while it
// gathers its followers.
void DrawGatherForm(cairo_t* cr) {
  const Paint& paint = PaintOf(15);
  Rect cell = CellsOf(kSheet, 15)[3];
  CellScope scope(cr, cell);
  Glow(cr, 0, 0, 15, Rgb{1, 1, 1}, paint.glow, 0.9);
  for (int k = 0; k < 3; ++k) {
    Saved s(cr);
    cairo_rotate(cr, k * 2 * kPi / 3);
    MirroredPath(cr, {{0, -15}, {5, -9}, {4, -3}, {0, -4}});
    ShadeFill(cr, paint.wing, 10, 1);
  }
  EllipsePath(cr, 0, 0, 5, 5);
  DomeFill(cr, paint.canopy, 0, 0, 5, 1);
}

// The followers that fly in the ship's wake (characters 1 and 2) are small
// copies of their ship in a paler paint.
void DrawFollowers(cairo_t* cr) {
  struct Follower {
    int row, shipRow;
    Craft (*body)();
  };
  const Follower followers[] = {{8, 7, StarCraft}, {9, 10, LanceCraft}};
  for (const Follower& f : followers) {
    Paint paint = PaintOf(f.shipRow);
    paint.hull = Mix(paint.hull, paint.wing, 0.35);
    paint.wing = Lighter(paint.wing, 0.2);
    std::vector<Rect> cells = CellsOf(kSheet, f.row);
    for (int i = 0; i < 3; ++i) DrawShipCell(cr, cells[i], f.body(), paint, 0.62, i);
  }
}

// Character 0's tail: beads that shrink toward the end, spinning over four
// frames, and a barbed tip on the last link.
void DrawChainLinks(cairo_t* cr) {
  const Paint& paint = PaintOf(0);
  for (int row = 1; row <= 5; ++row) {
    std::vector<Rect> cells = CellsOf(kSheet, row);
    for (int f = 0; f < 4; ++f) {
      CellScope scope(cr, cells[f]);
      cairo_rotate(cr, f * kPi / 8);
      if (row == 5) {
        Glow(cr, 0, 0, 8, Lighter(paint.glow, 0.4), paint.glow, 0.6);
        MirroredPath(cr, {{0, -7.5}, {3.5, -1}, {6.5, 5}, {2, 3}, {0, 5}});
        ShadeFill(cr, paint.wing, 7, 1);
        continue;
      }
      double r = 7.2 - row * 0.8;
      Glow(cr, 0, 0, r + 2.5, Lighter(paint.glow, 0.5), paint.glow, 0.5);
      MirroredPath(cr, {{0, -r}, {r * 0.45, -r * 0.45}, {r, 0}, {r * 0.45, r * 0.45}, {0, r}});
      ShadeFill(cr, Mix(paint.wing, paint.hull, 0.25 * (f % 2)), r, 1);
      EllipsePath(cr, 0, 0, r * 0.35, r * 0.35);
      DomeFill(cr, paint.glow, 0, 0, r * 0.35, 0.6);
    }
  }
}

// A ring of soft light with spokes: the aura and fields are drawn additively
// by the game, so only bright colours on transparency.
void DrawRing(cairo_t* cr, const Rect& cell, Rgb color, double radius, double width, int spokes, double twist) {
  CellScope scope(cr, cell);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, radius - width, 0, 0, radius + width);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, Lighter(color, 0.6).r, Lighter(color, 0.6).g, Lighter(color, 0.6).b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, radius + width, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Inner haze so the field reads as a volume, not a line.
  Glow(cr, 0, 0, radius, Darker(color, 0.2), color, 0.25);
  SetColor(cr, Lighter(color, 0.5), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < spokes; ++k) {
    double a = k * 2 * kPi / spokes;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius * 0.72, a, a + twist);
    cairo_stroke(cr);
  }
}

void DrawSpecials(cairo_t* cr) {
  // Character 1: aura and field (one picture, spun by the game).
  DrawRing(cr, CellsOf(kSheet, 16)[0], PaintOf(7).glow, 50, 10, 6, 0.5);
  // Character 2: the rising bomb, a swelling ball of green light.
  {
    CellScope scope(cr, CellsOf(kSheet, 17)[0]);
    Rgb glow = PaintOf(10).glow;
    Glow(cr, 0, 0, 62, Lighter(glow, 0.3), glow, 0.9);
    EllipsePath(cr, 0, 0, 26, 26);
    DomeFill(cr, Lighter(glow, 0.3), 0, 0, 26, 0);
    Glow(cr, -8, -9, 12, Rgb{1, 1, 1}, Lighter(glow, 0.6), 0.9);
  }
  // Character 3: the spinning missile, a four-bladed star of fire.
  {
    CellScope scope(cr, CellsOf(kSheet, 18)[0]);
    const Paint& paint = PaintOf(11);
    Glow(cr, 0, 0, 60, Lighter(paint.glow, 0.3), paint.glow, 0.6);
    for (int k = 0; k < 4; ++k) {
      Saved s(cr);
      cairo_rotate(cr, k * kPi / 2);
      PolygonPath(cr, {{0, -8}, {40, -22}, {52, -4}, {14, 8}});
      ShadeFill(cr, paint.wing, 40, 1.5);
    }
    EllipsePath(cr, 0, 0, 14, 14);
    DomeFill(cr, paint.glow, 0, 0, 14, 1.5);
  }
  // Character 4: blast ring and screen bomb (scaled up to the kill's size).
  DrawRing(cr, CellsOf(kSheet, 19)[0], PaintOf(12).glow, 54, 9, 8, 0.35);
  // Characters 5 and 6: repelling and converting fields.
  DrawRing(cr, CellsOf(kSheet, 20)[0], PaintOf(13).glow, 52, 11, 12, 0.25);
}

// Character 7's four followers (three frames) and a spare set in row 25,
// and the ornament that pulses around the last follower.
void DrawCharacter7Extras(cairo_t* cr) {
  const Paint& paint = PaintOf(15);
  for (int row : {24, 25}) {
    std::vector<Rect> cells = CellsOf(kSheet, row);
    for (int f = 0; f < 3; ++f) {
      CellScope scope(cr, cells[f]);
      Rgb body = row == 24 ? paint.wing : paint.canopy;
      Glow(cr, 0, 0, 14, Lighter(paint.glow, 0.4), paint.glow, 0.45 + 0.15 * f);
      for (int k = 0; k < 2; ++k) {
        Saved s(cr);
        cairo_scale(cr, k ? -1 : 1, 1);
        PolygonPath(cr, {{2, -2}, {12, -9.0 + 2 * f}, {13, -2}, {3, 4}});
        ShadeFill(cr, Lighter(body, 0.3), 10, 1);
      }
      EllipsePath(cr, 0, 0, 5.5, 6.5);
      DomeFill(cr, body, 0, 0, 6, 1);
    }
  }
  CellScope scope(cr, CellsOf(kSheet, 26)[0]);
  for (int k = 0; k < 6; ++k) {
    Saved s(cr);
    cairo_rotate(cr, k * kPi / 3);
    cairo_scale(cr, 0.35, 1);
    Glow(cr, 0, -16, 16, Rgb{1, 1, 1}, paint.glow, 0.8);
  }
  Glow(cr, 0, 0, 14, Rgb{1, 1, 1}, paint.glow, 1.0);
}

}  // namespace

void WritePlayerSheet(const std::string& dir) {
  Canvas sheet = NewSheet(kSheet);
  cairo_t* cr = sheet.cr();
  DrawShips(cr);
  DrawGatherForm(cr);
  DrawFollowers(cr);
  DrawChainLinks(cr);
  DrawSpecials(cr);
  DrawCharacter7Extras(cr);
  SaveSheet(sheet, dir, kSheet);
}

}  // namespace stage_art
