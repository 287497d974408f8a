// Explosions, sparks, flashes (bakuhatu) and the player's barrier (baria).
// Explosions are layered radial gradients: a white-hot core that cools
// through yellow and orange into smoke as the frames advance.
#include <cmath>

#include "art.h"
#include "craft.h"

namespace stage_art {
namespace {

constexpr const char* kSheet = "bakuhatu.bmp";

struct FireRamp {
  Rgb hot, mid, cool, smoke;
};

const FireRamp kFire{Hex(0xFFFBE0), Hex(0xFFC040), Hex(0xF0501E), Hex(0x3A2A2A)};
const FireRamp kPlasma{Hex(0xF0FFFF), Hex(0x7AD8FF), Hex(0x5A5AF0), Hex(0x2A2A4A)};

// t runs 0..1 over the animation.
void Fireball(cairo_t* cr, double radius, double t, const FireRamp& ramp, uint32_t seed) {
  Rng rng(seed);
  const double heat = std::max(0.0, 1.0 - t * 1.4);
  // Smoke puffs grow and linger as the fire dies.
  for (int i = 0; i < 7; ++i) {
    double a = rng.Range(0, 2 * kPi), d = radius * (0.2 + 0.4 * t) * rng.Range(0.5, 1.0);
    double r = radius * (0.5 + 0.4 * t) * rng.Range(0.7, 1.0);
    Glow(cr, std::cos(a) * d, std::sin(a) * d, r, Mix(ramp.cool, ramp.smoke, t), ramp.smoke,
         0.55 * std::min(1.0, t * 2.5) * (1.0 - t * 0.7));
  }
  // Fire lobes.
  for (int i = 0; i < 6; ++i) {
    double a = rng.Range(0, 2 * kPi), d = radius * 0.3 * (0.4 + t) * rng.Range(0.3, 1.0);
    double r = radius * (0.62 + 0.3 * t) * rng.Range(0.75, 1.0);
    Glow(cr, std::cos(a) * d, std::sin(a) * d, r, Mix(ramp.mid, ramp.cool, t), ramp.cool, 0.95 * (1.0 - t * 0.8));
  }
  Glow(cr, 0, 0, radius * (0.55 + 0.3 * t), ramp.hot, ramp.mid, heat);
  Glow(cr, 0, 0, radius * 0.3, Rgb{1, 1, 1}, ramp.hot, heat * heat);
}

void DrawExplosionRows(cairo_t* cr) {
  std::vector<Rect> small = CellsOf(kSheet, 0);
  for (size_t f = 0; f < small.size(); ++f) {
    CellScope scope(cr, small[f]);
    double t = f / double(small.size() - 1);
    Fireball(cr, 25 * (0.75 + 0.25 * std::sqrt(t)), t, kFire, 100 + uint32_t(f) / 3);
  }
  // Row 1: a blue-white blast with an expanding shock ring.
  std::vector<Rect> ring = CellsOf(kSheet, 1);
  for (size_t f = 0; f < ring.size(); ++f) {
    CellScope scope(cr, ring[f]);
    double t = f / double(ring.size() - 1);
    Fireball(cr, 22 * (0.7 + 0.3 * std::sqrt(t)), t, kPlasma, 200 + uint32_t(f) / 3);
    double rr = 6 + 24 * std::sqrt(t);
    SetColor(cr, Lighter(kPlasma.mid, 0.5), 0.9 * (1 - t));
    cairo_set_line_width(cr, 3.5 * (1 - t) + 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rr, 0, 2 * kPi);
    cairo_stroke(cr);
  }
}

void Spark(cairo_t* cr, double r, Rgb color, double turn, double alpha) {
  Glow(cr, 0, 0, r, Rgb{1, 1, 1}, color, alpha);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = turn + i * kPi / 4, rad = i % 2 ? r * 0.22 : r * 0.95;
    cairo_line_to(cr, std::cos(a) * rad, std::sin(a) * rad);
  }
  cairo_close_path(cr);
  SetColor(cr, Lighter(color, 0.6), alpha);
  cairo_fill(cr);
}

void DrawSparkRows(cairo_t* cr) {
  struct SparkRow {
    int row;
    Rgb color;
    double radius;
  };
  const SparkRow rows[] = {{2, Hex(0xFFD040), 7}, {3, Hex(0x60C8FF), 7}, {5, Hex(0xFFE070), 7.5},
                           {6, Hex(0x80E0FF), 7.5}};
  for (const SparkRow& s : rows) {
    std::vector<Rect> cells = CellsOf(kSheet, s.row);
    for (size_t f = 0; f < cells.size(); ++f) {
      CellScope scope(cr, cells[f]);
      double t = f / double(cells.size());
      Spark(cr, s.radius * (1 - 0.35 * t), s.color, f * kPi / 8, 1 - 0.4 * t);
    }
  }
  // Row 4: tumbling debris plates.
  std::vector<Rect> debris = CellsOf(kSheet, 4);
  for (size_t f = 0; f < debris.size(); ++f) {
    CellScope scope(cr, debris[f]);
    cairo_rotate(cr, f * kPi / 4);
    PolygonPath(cr, {{-9, -5}, {6, -8}, {10, 3}, {-2, 8}, {-8, 4}});
    ShadeFill(cr, Hex(0x8A8A96), 10, 1.2);
    Glow(cr, 6, -5, 5, Hex(0xFFF0A0), Hex(0xFF7020), 0.9);
  }
  // Row 7: the glowing trail of a hit flare, fading over eight frames.
  std::vector<Rect> trail = CellsOf(kSheet, 7);
  for (size_t f = 0; f < trail.size(); ++f) {
    CellScope scope(cr, trail[f]);
    double t = f / double(trail.size());
    Glow(cr, 0, 0, 13 * (1 - 0.5 * t), Rgb{1, 1, 1}, Hex(0xFFA040), 1 - 0.7 * t);
  }
  // Row 8 shares its first two cells with rows 5 and 6; the other six are
  // soft puffs.
  std::vector<Rect> puffs = CellsOf(kSheet, 8);
  for (size_t f = 2; f < puffs.size(); ++f) {
    CellScope scope(cr, puffs[f]);
    Glow(cr, 0, 0, 15 - f, Hex(0xFFF0D0), Hex(0xC0A080), 0.8);
  }
}

void DrawFlashes(cairo_t* cr) {
  // Row 9, the muzzle flash: scaled up to ten times, so only soft light.
  {
    CellScope scope(cr, CellsOf(kSheet, 9)[0]);
    Glow(cr, 0, 0, 31, Hex(0xFFF0F8), Hex(0xFF3A6A), 0.95);
    for (int k = 0; k < 2; ++k) {
      Saved s(cr);
      cairo_rotate(cr, k * kPi / 2);
      cairo_scale(cr, 1.0, 0.12);
      Glow(cr, 0, 0, 30, Rgb{1, 1, 1}, Hex(0xFF6A9A), 0.8);
    }
  }
  // Row 10, the big explosion (drawn additively, swelling and fading).
  {
    CellScope scope(cr, CellsOf(kSheet, 10)[0]);
    Glow(cr, 0, 0, 127, Hex(0xFFB040), Hex(0xB0300A), 0.75);
    Rng rng(7);
    for (int i = 0; i < 9; ++i) {
      double a = rng.Range(0, 2 * kPi), d = rng.Range(20, 60);
      Glow(cr, std::cos(a) * d, std::sin(a) * d, rng.Range(40, 64), Hex(0xFFE080), Hex(0xFF6010), 0.5);
    }
    Glow(cr, 0, 0, 70, Rgb{1, 1, 1}, Hex(0xFFD060), 0.95);
  }
  // Row 11, the giant flash of a boss's end: white light with rays.
  {
    CellScope scope(cr, CellsOf(kSheet, 11)[0]);
    Glow(cr, 0, 0, 127, Hex(0xF0F8FF), Hex(0x6AA0FF), 0.8);
    for (int k = 0; k < 8; ++k) {
      Saved s(cr);
      cairo_rotate(cr, k * kPi / 8);
      cairo_scale(cr, 1.0, 0.06);
      Glow(cr, 0, 0, 126, Rgb{1, 1, 1}, Hex(0xA0C8FF), 0.7);
    }
    Glow(cr, 0, 0, 50, Rgb{1, 1, 1}, Rgb{1, 1, 1}, 1.0);
  }
}

// Row 13: the after-image character 7 leaves while it gathers its followers.
void DrawAfterImage(cairo_t* cr) {
  CellScope scope(cr, CellsOf(kSheet, 13)[0]);
  cairo_push_group(cr);
  CraftPose pose;
  pose.halfWidth = 14;
  pose.halfHeight = 21;
  pose.flame = 0.2;
  DrawCraft(cr, DeltaCraft(), Paint{Hex(0xFFD0E8), Hex(0xFF80C0), Hex(0xC04080), Hex(0xFFFFFF), Hex(0xFF9AD0)},
            pose);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.6);
}

void WriteBarrier(const std::string& dir) {
  const char* name = "baria.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  std::vector<Rect> cells = CellsOf(name, 32);
  for (size_t f = 0; f < cells.size(); ++f) {
    CellScope scope(cr, cells[f]);
    const double r = 56;
    const Rgb c = Hex(0x7AD8FF);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.4, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.8, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.95, 0.9, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A hexagon lattice that turns from frame to frame shimmers on the shell.
    Saved s(cr);
    cairo_arc(cr, 0, 0, r - 2, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rotate(cr, f * kPi / 24);
    SetColor(cr, Lighter(c, 0.6), 0.35);
    cairo_set_line_width(cr, 1.2);
    const double hex = 12;
    for (int row = -6; row <= 6; ++row) {
      for (int col = -6; col <= 6; ++col) {
        double x = col * hex * 1.5, y = row * hex * 1.732 + (col % 2 ? hex * 0.866 : 0);
        double d = std::hypot(x, y) / r;
        if (d > 1.05) continue;
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k) cairo_line_to(cr, x + std::cos(k * kPi / 3) * hex, y + std::sin(k * kPi / 3) * hex);
        cairo_close_path(cr);
        SetColor(cr, Lighter(c, 0.6), 0.1 + 0.45 * d * d);
        cairo_stroke(cr);
      }
    }
    Glow(cr, -r * 0.4, -r * 0.45, r * 0.35, Rgb{1, 1, 1}, c, 0.35);
  }
  SaveSheet(sheet, dir, name);
}

}  // namespace

void WriteEffectSheets(const std::string& dir) {
  Canvas sheet = NewSheet(kSheet);
  cairo_t* cr = sheet.cr();
  DrawExplosionRows(cr);
  DrawSparkRows(cr);
  DrawFlashes(cr);
  DrawAfterImage(cr);
  // Row 64 is a single opaque white pixel at the sheet's corner.
  sheet.SetPixel(0, 0, 0xFFFFFFFF);
  SaveSheet(sheet, dir, kSheet);
  WriteBarrier(dir);
}

}  // namespace stage_art
