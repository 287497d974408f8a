/*
 * Builds per-stage enemy colours and draws the enemies' bodies and loose parts with cairo around
 * the current origin. Each painter builds a path with the shared path helpers and fills it right
 * away, layering back to front so later shapes cover earlier ones. The frame argument only nudges
 * positions, sizes or glow strength, and most outline widths scale with the box with a floor of
 * one unit. PaintCraft and PaintOrb are the only painters that rotate the context, each inside a
 * Saved guard.
 */
#include "machines.h"

#include <cmath>

#include "palette.h"

namespace stage_art {

// Wings always take the hull shade that the body does not use, so body and wings contrast
// whichever variant is chosen.
Paint StagePaint(int stage, bool alternate) {
  // PaletteOf wraps the stage number, so any stage past 6 reuses an earlier scheme.
  const StagePalette& p = PaletteOf(stage);
  Paint paint;
  paint.hull = alternate ? p.hullAlt : p.hull;
  paint.wing = alternate ? Darker(p.hull, 0.2) : Darker(p.hullAlt, 0.1);
  paint.trim = p.trim;
  paint.canopy = Lighter(p.glow, 0.2);
  paint.glow = p.glow;
  return paint;
}

void PaintCraft(cairo_t* cr, const Craft& craft, const Paint& paint, Facing facing, double hw, double hh, int frame,
                int damage) {
  // Restores the rotation and translation below on return, so the caller's transform is left as it
  // was.
  Saved s(cr);
  CraftPose pose;
  // A quarter turn makes the box's width the craft's height, so the half sizes swap to keep the
  // craft inside the caller's box; kUp draws the craft unrotated.
  if (facing == Facing::kRight) {
    cairo_rotate(cr, kPi / 2);
    std::swap(hw, hh);
  } else if (facing == Facing::kDown) {
    cairo_rotate(cr, kPi);
  }
  pose.halfWidth = hw;
  pose.halfHeight = hh * 0.9;  // room for the engine flames
  // With hh = 20 the body's half height is 18, shifted up by 1.6, so it spans -19.6 to 16.4 and
  // leaves 3.6 units at +y for the flames.
  cairo_translate(cr, 0, -hh * 0.08);
  // Even and odd frames alternate flame 0.3/0.6 and light pulse 0.8/1.0.
  pose.flame = 0.3 + 0.3 * (frame % 2);
  pose.lightPulse = 0.8 + 0.2 * (frame % 2);
  pose.damage = damage;
  // The seed depends only on damage, so every frame at one damage level shows the same scars;
  // damage 2 gives seed 27.
  pose.seed = 17u + damage * 5u;
  DrawCraft(cr, craft, paint, pose);
}

void PaintTank(cairo_t* cr, const Paint& paint, double hw, double hh, int frame) {
  const double line = std::max(1.0, hw / 16);
  // Treads with links that run as the frames advance.
  for (int side = -1; side <= 1; side += 2) {
    double x = side * hw * 0.68;
    RoundRectPath(cr, x - hw * 0.26, -hh * 0.9, hw * 0.52, hh * 1.8, hw * 0.1);
    ShadeFill(cr, Hex(0x3A3A40), hh, line);
    SetColor(cr, Hex(0x15151A), 0.8);
    cairo_set_line_width(cr, line);
    // Four frame steps of 0.06hh add up to the 0.24hh link spacing, so frame 4 looks like frame 0
    // and the loop has no jump.
    for (double y = -hh * 0.85 + (frame % 4) * hh * 0.06; y < hh * 0.88; y += hh * 0.24) {
      cairo_move_to(cr, x - hw * 0.22, y);
      cairo_line_to(cr, x + hw * 0.22, y);
    }
    // One stroke draws all the link lines of this tread.
    cairo_stroke(cr);
  }
  // The hull spans -0.5hw to 0.5hw and overlaps the inner 0.08hw of each tread, hiding their inner
  // edges.
  RoundRectPath(cr, -hw * 0.5, -hh * 0.78, hw, hh * 1.56, hw * 0.18);
  ShadeFill(cr, paint.hull, hh, line);
  RoundRectPath(cr, -hw * 0.36, -hh * 0.6, hw * 0.72, hh * 0.3, hw * 0.06);
  ShadeFill(cr, Darker(paint.hull, 0.15), hw, line * 0.7);
  // Turret and barrel aimed down the field.
  RoundRectPath(cr, -hw * 0.08, 0, hw * 0.16, hh * 0.95, hw * 0.05);
  ShadeFill(cr, Darker(paint.trim, 0.3), hh, line);
  EllipsePath(cr, 0, hh * 0.05, hw * 0.4, hw * 0.4);
  DomeFill(cr, paint.wing, 0, hh * 0.05, hw * 0.4, line);
  Glow(cr, 0, hh * 0.05, hw * 0.14, Rgb{1, 1, 1}, paint.glow, 0.6 + 0.1 * (frame % 2));
}

void PaintBunker(cairo_t* cr, const Paint& paint, double r, int frame, int barrels) {
  const double line = std::max(1.0, r / 14);
  cairo_new_path(cr);
  // Vertices start at pi/8 and step pi/4, so the octagon's flat sides face the axes. The first
  // line_to has no current point and so acts as a move_to.
  for (int i = 0; i < 8; ++i) cairo_line_to(cr, std::cos(kPi / 8 + i * kPi / 4) * r, std::sin(kPi / 8 + i * kPi / 4) * r);
  cairo_close_path(cr);
  ShadeFill(cr, Darker(paint.wing, 0.2), r, line);
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    cairo_line_to(cr, std::cos(kPi / 8 + i * kPi / 4) * r * 0.78, std::sin(kPi / 8 + i * kPi / 4) * r * 0.78);
  }
  cairo_close_path(cr);
  ShadeFill(cr, paint.hull, r, line);
  for (int b = 0; b < barrels; ++b) {
    // Barrels are spaced 0.3r and centred on x = 0: three give -0.3r, 0 and 0.3r; two give -0.15r
    // and 0.15r; zero or fewer give none.
    double x = (b - (barrels - 1) / 2.0) * r * 0.3;
    RoundRectPath(cr, x - r * 0.08, 0, r * 0.16, r * 0.95, r * 0.05);
    ShadeFill(cr, Darker(paint.trim, 0.3), r, line);
  }
  EllipsePath(cr, 0, 0, r * 0.45, r * 0.45);
  DomeFill(cr, paint.trim, 0, 0, r * 0.45, line);
  // The gunner's eye blinks through the four frames.
  Glow(cr, 0, 0, r * (0.18 + 0.05 * (frame % 4)), Rgb{1, 1, 1}, paint.glow, 0.9);
}

void PaintPods(cairo_t* cr, const Paint& paint, double r, int frame) {
  const double line = std::max(1.0, r / 12);
  EllipsePath(cr, 0, 0, r * 0.95, r * 0.95);
  ShadeFill(cr, Darker(paint.wing, 0.25), r, line);
  for (int i = 0; i < 4; ++i) {
    // Each frame turns the pods by pi/8. After four frames they have turned a quarter, which maps
    // the set onto itself, so the cycle loops.
    double a = i * kPi / 2 + frame * kPi / 8;
    double x = std::cos(a) * r * 0.5, y = std::sin(a) * r * 0.5;
    EllipsePath(cr, x, y, r * 0.28, r * 0.28);
    DomeFill(cr, paint.hull, x, y, r * 0.28, line * 0.8);
  }
  EllipsePath(cr, 0, 0, r * 0.3, r * 0.3);
  DomeFill(cr, paint.trim, 0, 0, r * 0.3, line);
  Glow(cr, 0, 0, r * 0.15, Rgb{1, 1, 1}, paint.glow, 0.9);
}

void PaintFortressTurret(cairo_t* cr, const Paint& paint, double r, int frame) {
  const double line = std::max(1.0, r / 18);
  RoundRectPath(cr, -r, -r, 2 * r, 2 * r, r * 0.25);
  ShadeFill(cr, Darker(paint.wing, 0.3), r, line);
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the sign of x and i / 2 the sign of y, which puts one rivet in each corner.
    double x = (i % 2 ? 1 : -1) * r * 0.75, y = (i / 2 ? 1 : -1) * r * 0.75;
    EllipsePath(cr, x, y, r * 0.1, r * 0.1);
    DomeFill(cr, paint.trim, x, y, r * 0.1, line * 0.6);
  }
  EllipsePath(cr, 0, 0, r * 0.78, r * 0.78);
  ShadeFill(cr, paint.hull, r, line);
  for (int b = -1; b <= 1; ++b) {
    RoundRectPath(cr, b * r * 0.26 - r * 0.07, 0, r * 0.14, r * 0.98, r * 0.04);
    ShadeFill(cr, Darker(paint.trim, 0.35), r, line);
    // Frame is used unwrapped here. Frame 0 gives the muzzle glow zero alpha, frame 1 gives radius
    // 0.16r at alpha 0.4, and frame 2 gives 0.24r at alpha 0.8.
    Glow(cr, b * r * 0.26, r * 0.95, r * 0.08 * (1 + frame), Rgb{1, 1, 1}, paint.glow, 0.4 * frame);
  }
  EllipsePath(cr, 0, -r * 0.05, r * 0.45, r * 0.45);
  DomeFill(cr, paint.wing, 0, -r * 0.05, r * 0.45, line);
  Glow(cr, 0, -r * 0.05, r * 0.2, Rgb{1, 1, 1}, paint.glow, 0.6 + 0.15 * frame);
}

void PaintDrone(cairo_t* cr, const Paint& paint, double r, int frame) {
  const double line = std::max(1.0, r / 12);
  // Frames 0 to 3 give a flap of about 0, 0.15, 0 and -0.15, moving the fin tips in and out.
  const double flap = 0.15 * std::sin(frame * kPi / 2);
  for (int side = -1; side <= 1; side += 2) {
    // The fins trail toward -x, so the eye at +0.3r leads.
    PolygonPath(cr, {{-r * 0.2, side * r * 0.3}, {-r * 0.9, side * r * (0.95 + flap)}, {-r * 0.55, side * r * 0.2}});
    ShadeFill(cr, paint.wing, r, line);
  }
  EllipsePath(cr, 0, 0, r * 0.62, r * 0.5);
  DomeFill(cr, paint.hull, 0, 0, r * 0.62, line);
  EllipsePath(cr, r * 0.3, 0, r * 0.2, r * 0.2);
  DomeFill(cr, paint.glow, r * 0.3, 0, r * 0.2, line * 0.8);
  Glow(cr, r * 0.3, 0, r * 0.32, Rgb{1, 1, 1}, paint.glow, 0.5 + 0.2 * (frame % 2));
}

void PaintOrb(cairo_t* cr, const Paint& paint, double r, int frame) {
  const double line = std::max(1.0, r / 12);
  // The halo is drawn first so that the body covers its centre.
  Glow(cr, 0, 0, r, Lighter(paint.glow, 0.3), paint.glow, 0.35);
  EllipsePath(cr, 0, 0, r * 0.8, r * 0.8);
  DomeFill(cr, paint.hull, 0, 0, r * 0.8, line);
  // The guard lasts until return, so the core is also drawn rotated; a circle looks the same
  // either way.
  Saved s(cr);
  // The arms repeat every quarter turn, so the pi/8 steps bring frame 4 back to frame 0.
  cairo_rotate(cr, frame * kPi / 8);
  for (int i = 0; i < 4; ++i) {
    cairo_rotate(cr, kPi / 2);
    RoundRectPath(cr, r * 0.45, -r * 0.12, r * 0.45, r * 0.24, r * 0.08);
    ShadeFill(cr, paint.trim, r * 0.5, line * 0.8);
  }
  EllipsePath(cr, 0, 0, r * 0.32, r * 0.32);
  DomeFill(cr, paint.glow, 0, 0, r * 0.32, line);
}

void PaintBlob(cairo_t* cr, const Paint& paint, double r, int frame) {
  // Seeding from the frame keeps each frame's bubbles the same on every run while still varying
  // them between frames.
  Rng rng(91 + frame);
  cairo_new_path(cr);
  const int n = 14;
  // i runs to n inclusive so the outline comes back to angle 2pi. There sin(3a + frame) equals its
  // value at 0, so the outline closes without a seam.
  for (int i = 0; i <= n; ++i) {
    double a = i * 2 * kPi / n;
    // The radius swings by 8% in three lobes, with the phase moved by the frame.
    double rr = r * (0.82 + 0.08 * std::sin(a * 3 + frame));
    if (i == 0) {
      cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    } else {
      // Both control points sit half a step back and 6% further out, so each edge bulges outward.
      double a0 = (i - 0.5) * 2 * kPi / n;
      cairo_curve_to(cr, std::cos(a0) * rr * 1.06, std::sin(a0) * rr * 1.06, std::cos(a0) * rr * 1.06,
                     std::sin(a0) * rr * 1.06, std::cos(a) * rr, std::sin(a) * rr);
    }
  }
  cairo_close_path(cr);
  DomeFill(cr, Mix(paint.hull, paint.glow, 0.35), 0, 0, r, std::max(1.5, r / 20));
  // Bubbles and a nucleus inside the jelly.
  for (int i = 0; i < 6; ++i) {
    double a = rng.Range(0, 2 * kPi), d = rng.Range(0.1, 0.55) * r;
    Glow(cr, std::cos(a) * d, std::sin(a) * d, r * rng.Range(0.08, 0.16), Rgb{1, 1, 1}, paint.glow, 0.55);
  }
  EllipsePath(cr, r * 0.05, r * 0.1, r * 0.28, r * 0.24);
  DomeFill(cr, paint.trim, r * 0.05, r * 0.1, r * 0.28, std::max(1.0, r / 30));
  Glow(cr, -r * 0.35, -r * 0.4, r * 0.25, Rgb{1, 1, 1}, Lighter(paint.glow, 0.6), 0.7);
}

void PaintMissile(cairo_t* cr, const Paint& paint, double hw, double hh) {
  const double line = std::max(1.0, hh / 10);
  // The exhaust glow sits behind the tail at -0.75hw and is drawn first, so the fins and body
  // cover it.
  Glow(cr, -hw * 0.75, 0, hh * 0.6, Rgb{1, 1, 1}, paint.glow, 0.9);
  for (int side = -1; side <= 1; side += 2) {
    PolygonPath(cr, {{-hw * 0.55, side * hh * 0.2}, {-hw * 0.8, side * hh * 0.75}, {-hw * 0.3, side * hh * 0.2}});
    ShadeFill(cr, paint.trim, hh, line);
  }
  cairo_new_path(cr);
  // The nose is at +0.85hw, and curved flanks run back to a flat tail at -0.6hw.
  cairo_move_to(cr, hw * 0.85, 0);
  cairo_curve_to(cr, hw * 0.6, -hh * 0.32, hw * 0.2, -hh * 0.3, -hw * 0.6, -hh * 0.25);
  cairo_line_to(cr, -hw * 0.6, hh * 0.25);
  cairo_curve_to(cr, hw * 0.2, hh * 0.3, hw * 0.6, hh * 0.32, hw * 0.85, 0);
  cairo_close_path(cr);
  ShadeFill(cr, paint.hull, hw, line);
  EllipsePath(cr, hw * 0.55, 0, hw * 0.12, hh * 0.14);
  DomeFill(cr, paint.glow, hw * 0.55, 0, hw * 0.12, line * 0.7);
}

void PaintGunArm(cairo_t* cr, const Paint& paint, double hw, double hh) {
  const double line = std::max(1.0, hh / 12);
  const double hub = -hw * 0.5;
  // The barrel starts at the hub (-0.5hw) and is 1.45hw long, ending at 0.95hw, where the muzzle
  // glow is placed.
  RoundRectPath(cr, hub, -hh * 0.22, hw * 1.45, hh * 0.44, hh * 0.15);
  ShadeFill(cr, Darker(paint.trim, 0.25), hw, line);
  RoundRectPath(cr, hw * 0.55, -hh * 0.3, hw * 0.3, hh * 0.6, hh * 0.1);
  ShadeFill(cr, paint.hull, hh, line);
  EllipsePath(cr, hub, 0, hh * 0.62, hh * 0.62);
  DomeFill(cr, paint.hull, hub, 0, hh * 0.62, line);
  EllipsePath(cr, hub, 0, hh * 0.25, hh * 0.25);
  DomeFill(cr, paint.glow, hub, 0, hh * 0.25, line);
  Glow(cr, hw * 0.95, 0, hh * 0.3, Rgb{1, 1, 1}, paint.glow, 0.7);
}

void PaintWingPlate(cairo_t* cr, const Paint& paint, double hw, double hh) {
  const double line = std::max(1.0, hh / 12);
  PolygonPath(cr, {{-hw * 0.95, -hh * 0.5}, {hw * 0.2, -hh * 0.9}, {hw * 0.95, -hh * 0.2}, {hw * 0.7, hh * 0.2},
                   {hw * 0.1, hh * 0.1}, {-hw * 0.95, hh * 0.5}});
  ShadeFill(cr, paint.hull, hw, line);
  SetColor(cr, paint.trim, 0.9);
  cairo_set_line_width(cr, hh * 0.12);
  cairo_move_to(cr, -hw * 0.8, 0);
  cairo_line_to(cr, hw * 0.7, -hh * 0.35);
  cairo_stroke(cr);
  EllipsePath(cr, -hw * 0.75, 0, hh * 0.32, hh * 0.32);
  DomeFill(cr, paint.wing, -hw * 0.75, 0, hh * 0.32, line);
  Glow(cr, hw * 0.75, -hh * 0.1, hh * 0.22, Rgb{1, 1, 1}, paint.glow, 0.8);
}

void PaintClaw(cairo_t* cr, const Paint& paint, double hw, double hh) {
  const double line = std::max(1.0, hh / 12);
  // The two jaws mirror each other across y = 0 and close near +0.95hw. The housing drawn after
  // them covers their roots.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, -hw * 0.2, side * hh * 0.2);
    cairo_curve_to(cr, hw * 0.3, side * hh * 0.9, hw * 0.8, side * hh * 0.7, hw * 0.95, side * hh * 0.08);
    cairo_curve_to(cr, hw * 0.6, side * hh * 0.4, hw * 0.2, side * hh * 0.45, -hw * 0.1, side * hh * 0.02);
    cairo_close_path(cr);
    ShadeFill(cr, paint.trim, hw, line);
  }
  RoundRectPath(cr, -hw * 0.95, -hh * 0.3, hw * 1.0, hh * 0.6, hh * 0.2);
  ShadeFill(cr, paint.hull, hw, line);
  EllipsePath(cr, -hw * 0.1, 0, hh * 0.3, hh * 0.3);
  DomeFill(cr, paint.glow, -hw * 0.1, 0, hh * 0.3, line);
}

void PaintSegment(cairo_t* cr, const Paint& paint, double hw, double hh, bool end) {
  const double line = std::max(1.0, hw / 10);
  // The end link returns early, without the body, bands or core.
  if (end) {
    // The loose end: a barbed head.
    MirroredPath(cr, {{0, -hh * 0.95}, {hw * 0.55, -hh * 0.3}, {hw * 0.8, hh * 0.5}, {hw * 0.3, hh * 0.3}, {0, hh * 0.6}});
    ShadeFill(cr, paint.trim, hh, line);
    Glow(cr, 0, -hh * 0.1, hw * 0.35, Rgb{1, 1, 1}, paint.glow, 0.9);
    return;
  }
  // A corner radius of 0.5hw on a width of 1.2hw makes the ends nearly round.
  RoundRectPath(cr, -hw * 0.6, -hh * 0.9, hw * 1.2, hh * 1.8, hw * 0.5);
  ShadeFill(cr, paint.hull, hh, line);
  for (int k = -1; k <= 1; k += 2) {
    EllipsePath(cr, 0, k * hh * 0.55, hw * 0.38, hh * 0.18);
    ShadeFill(cr, paint.trim, hw, line * 0.7);
  }
  EllipsePath(cr, 0, 0, hw * 0.3, hw * 0.3);
  DomeFill(cr, paint.glow, 0, 0, hw * 0.3, line * 0.7);
}

void PaintBlade(cairo_t* cr, const Paint& paint, double hw, double hh) {
  const double line = std::max(1.0, hw / 8);
  MirroredPath(cr, {{0, -hh}, {hw * 0.55, -hh * 0.6}, {hw * 0.85, 0}, {hw * 0.55, hh * 0.6}, {0, hh}});
  ShadeFill(cr, Lighter(paint.trim, 0.2), hh, line);
  // A pale line down the whole length, at 60% opacity, marks the edge.
  SetColor(cr, Rgb{1, 1, 1}, 0.6);
  cairo_set_line_width(cr, line);
  cairo_move_to(cr, 0, -hh * 0.9);
  cairo_line_to(cr, 0, hh * 0.9);
  cairo_stroke(cr);
  EllipsePath(cr, 0, 0, hw * 0.7, hw * 0.7);
  DomeFill(cr, paint.glow, 0, 0, hw * 0.7, line);
}

void PaintOrnament(cairo_t* cr, const Paint& paint, double hw, double hh, int frame) {
  const double line = std::max(1.0, hh / 12);
  // A crest: a curved bar with hanging lights that swing between frames.
  cairo_new_path(cr);
  cairo_move_to(cr, -hw * 0.95, -hh * 0.1);
  // An upper and a lower curve meet at both ends, which leaves a crescent band.
  cairo_curve_to(cr, -hw * 0.4, -hh * 0.9, hw * 0.4, -hh * 0.9, hw * 0.95, -hh * 0.1);
  cairo_curve_to(cr, hw * 0.4, -hh * 0.45, -hw * 0.4, -hh * 0.45, -hw * 0.95, -hh * 0.1);
  cairo_close_path(cr);
  ShadeFill(cr, paint.trim, hw, line);
  for (int i = -2; i <= 2; ++i) {
    // Lights sit at 0.38hw steps. Because % keeps the sign of a negative left operand, the drop
    // takes three values: at frame 0 the five lights hang at 0.25, 0.10, 0.25, 0.40 and 0.25 hh.
    double x = i * hw * 0.38, y = hh * (0.25 + 0.15 * ((i + frame) % 2));
    SetColor(cr, Darker(paint.trim, 0.4));
    cairo_set_line_width(cr, line);
    // Outer strings start 0.12hh lower per step from the centre, following the arch.
    cairo_move_to(cr, x, -hh * 0.5 + std::fabs(i) * hh * 0.12);
    cairo_line_to(cr, x, y);
    cairo_stroke(cr);
    Glow(cr, x, y, hh * 0.3, Rgb{1, 1, 1}, paint.glow, 0.85);
  }
}

}  // namespace stage_art
