// Falling pick-ups (item.bmp: big note, note, power-up) and the bonus gems
// (bonus.bmp). Frames 0..7 turn while the item falls; frames 8..15 are the
// pick-up burst.
#include <cmath>

#include "art.h"

namespace stage_art {
namespace {

constexpr const char* kItems = "item.bmp";

// A quaver drawn around the origin at the given size, squashed horizontally
// by `turn` (-1..1) to look as if it spins.
void NotePath(cairo_t* cr, double size, double turn) {
  // Saved undoes the squash once the path is built. The path itself persists, so DomeFill's
  // shading afterwards is not squashed.
  Saved s(cr);
  // The 0.25 floor keeps the edge-on frames visible.
  cairo_scale(cr, std::max(0.25, std::fabs(turn)), 1.0);
  cairo_new_path(cr);
  // Head.
  cairo_save(cr);
  cairo_translate(cr, -size * 0.18, size * 0.42);
  cairo_rotate(cr, -0.45);
  cairo_scale(cr, size * 0.34, size * 0.24);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
  // Stem and flag.
  cairo_move_to(cr, size * 0.06, size * 0.4);
  cairo_line_to(cr, size * 0.06, -size * 0.72);
  cairo_curve_to(cr, size * 0.3, -size * 0.55, size * 0.55, -size * 0.35, size * 0.38, -size * 0.02);
  cairo_curve_to(cr, size * 0.42, -size * 0.3, size * 0.25, -size * 0.38, size * 0.16, -size * 0.42);
  cairo_line_to(cr, size * 0.16, size * 0.4);
  cairo_close_path(cr);
}

void DrawNote(cairo_t* cr, double size, Rgb color, int frame) {
  // Frames 0..7 give turn = 1, 0.71, 0, -0.71, -1, -0.71, 0, 0.71, so frames 2 and 6 are drawn at
  // the 0.25 floor.
  const double turn = std::cos(frame * kPi / 4);
  Glow(cr, 0, 0, size * 1.05, Lighter(color, 0.5), color, 0.55);
  NotePath(cr, size, turn);
  // Winding fill keeps the place where the head and stem overlap filled rather than cut out.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Frames with turn ≤ 0 show the slightly darker back side.
  DomeFill(cr, turn > 0 ? color : Darker(color, 0.15), -size * 0.2, size * 0.3, size, std::max(1.0, size / 14));
}

void DrawPowerUp(cairo_t* cr, double size, int frame) {
  const double turn = std::cos(frame * kPi / 4);
  const Rgb red = Hex(0xFF4A3A);
  Glow(cr, 0, 0, size * 1.1, Hex(0xFFE0A0), red, 0.5);
  Saved s(cr);
  // The body uses the same turn as the note, with a 0.3 floor; the P is squashed along with it.
  cairo_scale(cr, std::max(0.3, std::fabs(turn)), 1.0);
  RoundRectPath(cr, -size * 0.6, -size * 0.75, size * 1.2, size * 1.5, size * 0.45);
  DomeFill(cr, turn > 0 ? red : Hex(0xE02A5A), 0, 0, size, 2);
  TextStyle t;
  t.size = size * 1.1;
  t.top = Rgb{1, 1, 1};
  t.bottom = Hex(0xFFE080);
  t.edge = Hex(0x801010);
  t.edgeWidth = 2.5;
  DrawText(cr, "P", 0, 0, t);
}

// Frames 8..15: a ring of light opening and fading where the item was taken.
void DrawPickup(cairo_t* cr, double size, Rgb color, int step) {
  // step runs 0..7, so t never reaches 1. At step 7, alpha is 0.125 and the radius is 1.01 × size.
  const double t = step / 8.0;  // the last frame still shows a faint ring
  const double r = size * (0.4 + 0.7 * t);
  Glow(cr, 0, 0, r, Rgb{1, 1, 1}, color, 1.0 - t);
  SetColor(cr, Lighter(color, 0.5), 1.0 - t);
  // The ring thins from 0.12 size + 1 toward 1 pixel as it fades.
  cairo_set_line_width(cr, size * 0.12 * (1 - t) + 1);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_stroke(cr);
}

template <typename Falling>
void DrawItemRow(cairo_t* cr, const char* sheet, int row, double size, Rgb color, Falling falling) {
  std::vector<Rect> cells = CellsOf(sheet, row);
  // Cells 0..7 receive the falling frame index. Later cells are numbered from 0 again for the
  // burst.
  for (size_t f = 0; f < cells.size(); ++f) {
    CellScope scope(cr, cells[f]);
    if (f < 8) {
      falling(int(f));
    } else {
      DrawPickup(cr, size, color, int(f) - 8);
    }
  }
}

void WriteItems(const std::string& dir) {
  Canvas sheet = NewSheet(kItems);
  cairo_t* cr = sheet.cr();
  const Rgb gold = Hex(0xFFC83A), sky = Hex(0x5AD8FF);
  DrawItemRow(cr, kItems, 0, 24, gold, [&](int f) { DrawNote(cr, 24, gold, f); });
  DrawItemRow(cr, kItems, 1, 12, sky, [&](int f) { DrawNote(cr, 12, sky, f); });
  DrawItemRow(cr, kItems, 2, 22, Hex(0xFF6A4A), [&](int f) { DrawPowerUp(cr, 20, f); });
  SaveSheet(sheet, dir, kItems);
}

// Eight kinds of cut gem, one per row, turning over eight frames.
void WriteBonus(const std::string& dir) {
  const char* name = "bonus.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  const uint32_t colors[8] = {0xFF4A5A, 0xFF9A2A, 0xFFE04A, 0x5AE06A, 0x3AD8E8, 0x4A7AFF, 0xB05AFF, 0xFF7AD0};
  for (int k = 0; k < 8; ++k) {
    const Rgb c = Hex(colors[k]);
    // Facet counts cycle 4, 5, 6, 7, so rows k and k + 4 share a shape.
    const int facets = 4 + k % 4;
    // Gem rows occupy sheet rows 8..15.
    std::vector<Rect> cells = CellsOf(name, 8 + k);
    for (size_t f = 0; f < cells.size(); ++f) {
      CellScope scope(cr, cells[f]);
      const double turn = std::cos(f * kPi / 4);
      Glow(cr, 0, 0, 28, Lighter(c, 0.5), c, 0.5);
      Saved s(cr);
      cairo_scale(cr, std::max(0.3, std::fabs(turn)), 1.0);
      cairo_new_path(cr);
      // Points alternate between radius 20 and 16, starting at the top (-π/2), which gives 2 ×
      // facets points.
      for (int i = 0; i < facets * 2; ++i) {
        double a = i * kPi / facets - kPi / 2;
        double r = (i % 2 ? 0.8 : 1.0) * 20;
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
      }
      cairo_close_path(cr);
      ShadeFill(cr, c, 20, 2);
      // Facet lines from the table to the rim.
      SetColor(cr, Lighter(c, 0.7), 0.6);
      cairo_set_line_width(cr, 1);
      // Lines start from every outer point at radius 9, the edge of the table, and run out to the
      // rim at 20.
      for (int i = 0; i < facets * 2; i += 2) {
        double a = i * kPi / facets - kPi / 2;
        cairo_move_to(cr, std::cos(a) * 9, std::sin(a) * 9);
        cairo_line_to(cr, std::cos(a) * 20, std::sin(a) * 20);
      }
      cairo_stroke(cr);
      cairo_new_path(cr);
      // The table is a polygon through the same angles at radius 9. It is filled lighter over the
      // facet lines.
      for (int i = 0; i < facets * 2; i += 2) {
        double a = i * kPi / facets - kPi / 2;
        cairo_line_to(cr, std::cos(a) * 9, std::sin(a) * 9);
      }
      cairo_close_path(cr);
      SetColor(cr, Lighter(c, 0.45));
      cairo_fill(cr);
      Glow(cr, -6, -8, 6, Rgb{1, 1, 1}, Lighter(c, 0.8), 0.9);
    }
  }
  SaveSheet(sheet, dir, name);
}

}  // namespace

void WriteItemSheets(const std::string& dir) {
  WriteItems(dir);
  WriteBonus(dir);
}

}  // namespace stage_art
