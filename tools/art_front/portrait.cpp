/*
 * Paints cartoon bust portraits with cairo, in a frame whose origin is the face centre and where
 * one unit is one pixel at scale 1. DrawBust sets up that frame and calls the part painters back
 * to front: accessories that sit behind the head, back hair, body, the optional scarf, face,
 * bangs, then accessories in front. Each painter builds a cairo path, then fills it through
 * FillShaded (a vertical gradient plus an outline in kLine) or fills or strokes it with a flat
 * colour. The painters share the context's current path, source and line settings, so each clears
 * the path before starting a shape. DrawCharacter places one or two busts.
 */
#include "portrait.h"

#include <cmath>

#include "look.h"

namespace art {
namespace {

using namespace palette;

// The outline colour for every inked edge, eye lash and chain link.
const Rgba kLine = Hex(0x2A1E3C);

// Darkens by scaling only the colour channels, so alpha is kept; for example f = 0.62 turns a
// channel of 0.8 into 0.496.
Rgba Shade(const Rgba& c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves the colour towards white by f through Mix; the results feed the lighter ends of the
// gradients.
Rgba Tint(const Rgba& c, double f) { return Mix(c, Hex(0xFFFFFF), f); }

// Fills the current path with a top-to-bottom gradient and inks its edge.
void FillShaded(cairo_t* cr, double top, double bottom, const Rgba& light, const Rgba& dark,
                double line = 2.4) {
  // The gradient runs along y only and is given in the bust's local units, so top and bottom
  // should bracket the shape being filled.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, light.a);
  cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, dark.a);
  cairo_set_source(cr, p);
  // fill_preserve keeps the path so that the stroke below outlines exactly the filled shape; the
  // stroke then consumes it.
  cairo_fill_preserve(cr);
  // The context keeps its own reference to the pattern after cairo_set_source, so releasing it
  // here does not affect the fill.
  cairo_pattern_destroy(p);
  SetColour(cr, kLine);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

// Appends an ellipse to the current path without clearing it. Cairo stores the path in device
// space, so restoring the matrix afterwards keeps the rotated, scaled shape while later line
// widths stay unscaled.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  // Starts a fresh sub-path so the arc is not joined to the previous current point by a straight
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Builds one closed hair silhouette for the style and fills it; some styles add separate tails
// around it.
void BackHair(cairo_t* cr, const Look& l) {
  const Rgba light = Tint(l.hair, 0.15), dark = Shade(l.hair, 0.62);
  cairo_new_path(cr);
  switch (l.style) {
    case HairStyle::kLong:
      cairo_move_to(cr, -60, -10);
      // In cairo's y-down space the arc from pi to 2 pi sweeps over the top of the head, from
      // (-78, -16) through (0, -78) to (46, -16).
      cairo_arc(cr, 0, -16, 62, M_PI, 2 * M_PI);
      cairo_curve_to(cr, 66, 30, 76, 90, 70, 128);
      cairo_curve_to(cr, 30, 118, -30, 118, -70, 128);
      cairo_curve_to(cr, -76, 90, -66, 30, -62, -16);
      break;
    // The ponytail ellipse is filled first so that the bob outline painted after the fallthrough
    // covers its root.
    case HairStyle::kPonytail:
      Ellipse(cr, 70, 40, 24, 66, -0.35);
      FillShaded(cr, -20, 110, light, dark);
      cairo_new_path(cr);
      [[fallthrough]];
    case HairStyle::kBob:
    case HairStyle::kTwinTails:
      // The shared short outline: a dome of radius 61 that drops to a straight hem at y 50.
      cairo_arc(cr, 0, -14, 61, M_PI, 2 * M_PI);
      cairo_curve_to(cr, 64, 10, 62, 36, 54, 50);
      cairo_line_to(cr, -54, 50);
      cairo_curve_to(cr, -62, 36, -64, 10, -61, -14);
      break;
    case HairStyle::kSpiky:
      // Fifteen points from 0.9 pi to 2.1 pi alternate between radius 76 (8 tips) and 56 (7
      // notches); i = 0 gives (-72.3, 9.5), i = 7 gives the notch (0, -70) and i = 14 gives (72.3,
      // 9.5).
      for (int i = 0; i <= 14; ++i) {
        double a = M_PI * (0.9 + 1.2 * i / 14.0);
        double r = (i % 2 == 0) ? 76 : 56;
        double x = r * std::cos(a), y = -14 + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
      }
      // Drops from the last tip to the shoulders and across, so the spikes enclose the head.
      cairo_line_to(cr, 50, 40);
      cairo_line_to(cr, -50, 40);
      break;
  }
  cairo_close_path(cr);
  // The gradient spans y -80 to 120, enough for the tallest style, which is the long hair ending
  // at y 128.
  FillShaded(cr, -80, 120, light, dark);
  // The tails are filled after the main silhouette so they overlap its sides; side flips both the
  // x offset and the tilt.
  if (l.style == HairStyle::kTwinTails) {
    for (int side : {-1, 1}) {
      cairo_new_path(cr);
      Ellipse(cr, side * 82, 44, 24, 62, side * 0.3);
      FillShaded(cr, -20, 110, light, dark);
    }
  }
}

// Painted after the back hair, so the neck and shoulders cover its lower part.
void Body(cairo_t* cr, const Look& l) {
  // Neck, then the shoulders and a collar in the trim colour.
  cairo_new_path(cr);
  cairo_rectangle(cr, -13, 36, 26, 34);
  // The neck takes a darker skin range and a thinner 2-unit outline than the face.
  FillShaded(cr, 36, 70, Shade(l.skin, 0.9), Shade(l.skin, 0.75), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, -22, 62);
  cairo_curve_to(cr, -50, 70, -80, 82, -86, 112);
  cairo_line_to(cr, -90, 150);
  cairo_line_to(cr, 90, 150);
  cairo_line_to(cr, 86, 112);
  cairo_curve_to(cr, 80, 82, 50, 70, 22, 62);
  cairo_close_path(cr);
  FillShaded(cr, 60, 150, Tint(l.outfit, 0.12), Shade(l.outfit, 0.6));
  cairo_new_path(cr);
  // Outer V down to (0, 96) and inner V back up from (0, 80): one closed shape that fills only a
  // band around the neckline.
  cairo_move_to(cr, -24, 62);
  cairo_line_to(cr, 0, 96);
  cairo_line_to(cr, 24, 62);
  cairo_line_to(cr, 14, 60);
  cairo_line_to(cr, 0, 80);
  cairo_line_to(cr, -14, 60);
  cairo_close_path(cr);
  FillShaded(cr, 60, 96, Tint(l.trim, 0.2), Shade(l.trim, 0.8), 1.8);
}

// Head shape, cheek blush, two eyes with lashes and brows, and the mouth.
void Face(cairo_t* cr, const Look& l) {
  cairo_new_path(cr);
  // Upper half-circle of radius 48 centred at y -10, then two curves meeting at the chin point (0,
  // 54).
  cairo_arc(cr, 0, -10, 48, M_PI, 2 * M_PI);
  cairo_curve_to(cr, 48, 22, 24, 48, 0, 54);
  cairo_curve_to(cr, -24, 48, -48, 22, -48, -10);
  cairo_close_path(cr);
  FillShaded(cr, -58, 54, Tint(l.skin, 0.3), Shade(l.skin, 0.93));
  for (int side : {-1, 1}) {
    RadialGlow(cr, side * 30, 26, 12, WithAlpha(Hex(0xFF7C9C), 0.45));
  }
  // Eyes: white, iris with a light lower half, pupil, two highlights, lash.
  const double eyeRy = l.narrowEyes ? 11 : 15;
  // Every eye offset is taken from ex, ey and eyeRy, so narrowEyes (radius 15 down to 11) shrinks
  // the iris, pupil, highlights, lash and brow together.
  for (int side : {-1, 1}) {
    const double ex = side * 21, ey = 8;
    cairo_new_path(cr);
    Ellipse(cr, ex, ey, 12.5, eyeRy);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The iris sits 1.5 lower and is 3 narrower and 2 shorter than the white, leaving a rim of
    // white.
    Ellipse(cr, ex, ey + 1.5, 9.5, eyeRy - 2);
    // The gradient spans the whole eye height; with eyeRy 15 and ey 8 that is y -7 to 23.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, ey - eyeRy, 0, ey + eyeRy);
    Rgba top = Shade(l.eyes, 0.45), bottom = Tint(l.eyes, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    // The pupil's height is 0.42 of the eye radius: 6.3 normally, 4.62 for narrow eyes.
    Ellipse(cr, ex, ey + 1, 4, eyeRy * 0.42);
    SetColour(cr, Shade(l.eyes, 0.2));
    cairo_fill(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_new_path(cr);
    cairo_arc(cr, ex - 4, ey - eyeRy * 0.35, 3.4, 0, 2 * M_PI);
    // The second highlight is its own sub-path, so one fill paints both circles with no joining
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, ex + 4, ey + eyeRy * 0.5, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The side factor makes both lashes run from the inner corner (x ±7) to the outer one (x ±36),
    // with the outer end lower.
    cairo_move_to(cr, ex - side * 14, ey - eyeRy * 0.45);
    cairo_curve_to(cr, ex - side * 6, ey - eyeRy - 3, ex + side * 8, ey - eyeRy - 3,
                   ex + side * 15, ey - eyeRy * 0.3);
    SetColour(cr, kLine);
    cairo_set_line_width(cr, 3.6);
    // The round cap stays set for the brows, mouth and later strokes of this bust until DrawBust
    // restores the context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);  // brow
    // The narrow-eye offset side * 3 is applied to the brow's right-hand end on both eyes: the
    // left brow's inner end rises by 3 and the right brow's outer end drops by 3.
    cairo_move_to(cr, ex - 9, ey - eyeRy - 10);
    cairo_curve_to(cr, ex - 3, ey - eyeRy - 13, ex + 4, ey - eyeRy - 13, ex + 10,
                   ey - eyeRy - 10 + (l.narrowEyes ? side * 3 : 0));
    SetColour(cr, Shade(l.hair, 0.5));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 36);
  cairo_curve_to(cr, -3, 40, 3, 40, 6, 36);
  SetColour(cr, Hex(0x9A3A4A));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// One closed path: a dome from (-58, 18) over the crown to (58, 18), then a zigzag of locks back
// towards the left.
void Bangs(cairo_t* cr, const Look& l) {
  cairo_new_path(cr);
  cairo_move_to(cr, -58, 18);
  cairo_curve_to(cr, -66, -40, -36, -70, 0, -70);
  cairo_curve_to(cr, 36, -70, 66, -40, 58, 18);
  // Locks hanging over the forehead, right to left.
  const double tips[][2] = {{44, 2}, {26, -4}, {8, 0}, {-12, -6}, {-30, 0}, {-46, 6}};
  // The zigzag starts at the dome's right end, and each lock begins where the last one ended.
  double prevX = 58;
  for (const auto& t : tips) {
    // Each valley lies 4 right of the midpoint of two tips; from 58 to 44 the valley is at x 55,
    // and from 44 to 26 at x 39.
    double valleyX = (prevX + t[0]) / 2 + 4;
    cairo_curve_to(cr, prevX - 2, -8, valleyX + 2, -26, valleyX, -24);
    cairo_curve_to(cr, valleyX - 2, -18, t[0] + 3, -6, t[0], t[1]);
    prevX = t[0];
  }
  // Returns from the last tip (-46, 6) to the start point, closing the fringe.
  cairo_curve_to(cr, -50, -12, -54, 0, -58, 18);
  cairo_close_path(cr);
  FillShaded(cr, -72, 10, Tint(l.hair, 0.25), Shade(l.hair, 0.8));
  // A glossy band across the crown.
  cairo_new_path(cr);
  // An outer arc of radius 42 and an inner one of radius 34, traced backwards, enclose a curved
  // strip on the upper left of the crown.
  cairo_arc(cr, 0, -18, 42, M_PI * 1.2, M_PI * 1.45);
  cairo_arc_negative(cr, 0, -18, 34, M_PI * 1.45, M_PI * 1.2);
  cairo_close_path(cr);
  SetColour(cr, WithAlpha(Hex(0xFFFFFF), 0.45));
  cairo_fill(cr);
}

// Nine links per side along t = 0, 1/8, ... 1: the first at (side * 64, 40), the last at about
// (side * 82.5, -27.2). The rotation grows by 0.5 per link so neighbours turn against each other.
void Chains(cairo_t* cr, const Look& l) {
  for (int side : {-1, 1}) {
    for (int i = 0; i < 9; ++i) {
      double t = i / 8.0;
      double x = side * (64 + 30 * t + 12 * std::sin(t * 5));
      double y = 40 - 70 * t + 20 * std::sin(t * 3);
      cairo_new_path(cr);
      Ellipse(cr, x, y, 7, 5, side * 0.9 + i * 0.5);
      SetColour(cr, kLine);
      cairo_set_line_width(cr, 4.5);
      // A wide dark stroke under a thinner trim stroke gives each ring an inked edge; DrawBust
      // paints the chains first, so the hair covers their inner ends.
      cairo_stroke_preserve(cr);
      SetColour(cr, l.trim);
      cairo_set_line_width(cr, 2.4);
      cairo_stroke(cr);
    }
  }
}

void Feather(cairo_t* cr) {
  cairo_new_path(cr);
  Ellipse(cr, 46, -46, 9, 24, 0.7);
  FillShaded(cr, -70, -20, Hex(0xFFFFFF), Hex(0xD8E0FF), 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 30, -30);
  cairo_line_to(cr, 62, -62);
  SetColour(cr, Hex(0x9AA4D0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The gradient spans 15 above and below the given centre.
void Sun(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  StarPath(cr, x, y, 15, 0.6, 10, 0);
  FillShaded(cr, y - 15, y + 15, Hex(0xFFF080), Hex(0xFF9A20), 1.8);
}

void Moon(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  CrescentPath(cr, x, y, 13, 7, -4, 11);
  FillShaded(cr, y - 13, y + 13, Hex(0xFFFFE0), Hex(0xD8D080), 1.8);
}

// A strap across the forehead and two lenses at (±20, -42) of radius 15; the lens gradient from
// -57 to -27 matches their top and bottom.
void Goggles(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_rectangle(cr, -62, -44, 124, 10);
  FillShaded(cr, -44, -34, Hex(0x5A4A3A), Hex(0x3A2A20), 2);
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_arc(cr, side * 20, -42, 15, 0, 2 * M_PI);
    FillShaded(cr, -57, -27, Hex(0x9AF0FF), Hex(0x2A8AB0), 3);
    SetColour(cr, WithAlpha(Hex(0xFFFFFF), 0.8));
    cairo_new_path(cr);
    cairo_arc(cr, side * 20 - 5, -47, 4, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// Four translucent ellipses across the chest at x -40, -12, 16 and 44, at y 72 or 80 in turn,
// tilted -0.3, -0.1, 0.1 and 0.3, then one trailing flap to the right.
void MistScarf(cairo_t* cr, const Look& l) {
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    Ellipse(cr, -40 + i * 28, 72 + (i % 2) * 8, 34, 12, 0.2 * (i - 1.5));
    SetColour(cr, WithAlpha(Tint(l.trim, 0.3), 0.55));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 70);
  cairo_curve_to(cr, 70, 90, 90, 60, 100, 96);
  cairo_curve_to(cr, 80, 80, 64, 100, 44, 84);
  SetColour(cr, WithAlpha(Tint(l.trim, 0.2), 0.7));
  cairo_fill(cr);
}

// The horns rise from (±30, -58) to tips at (±92, -120). The collar below is painted in the same
// early pass, before DrawBust calls BackHair and Body.
void Horns(cairo_t* cr) {
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 30, -58);
    cairo_curve_to(cr, side * 50, -90, side * 80, -96, side * 92, -120);
    cairo_curve_to(cr, side * 86, -86, side * 64, -66, side * 50, -44);
    cairo_close_path(cr);
    FillShaded(cr, -120, -44, Hex(0xF4E8D0), Hex(0x8A7050));
  }
  cairo_new_path(cr);  // armoured collar
  cairo_move_to(cr, -70, 96);
  cairo_line_to(cr, -30, 66);
  cairo_line_to(cr, 30, 66);
  cairo_line_to(cr, 70, 96);
  cairo_line_to(cr, 40, 104);
  cairo_line_to(cr, 0, 90);
  cairo_line_to(cr, -40, 104);
  cairo_close_path(cr);
  FillShaded(cr, 66, 104, Hex(0xE0C070), Hex(0x8A6020));
}

// Each ear's gradient from -79 to -45 matches its circle of radius 17 at y -62; the darker inner
// circle sits one unit lower.
void TanukiEars(cairo_t* cr, const Look& l) {
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_arc(cr, side * 42, -62, 17, 0, 2 * M_PI);
    FillShaded(cr, -79, -45, Tint(l.hair, 0.1), Shade(l.hair, 0.7));
    cairo_new_path(cr);
    cairo_arc(cr, side * 42, -61, 9, 0, 2 * M_PI);
    SetColour(cr, Hex(0x3A2414));
    cairo_fill(cr);
  }
}

// Called after the bangs, so the leaf lies over the hair.
void TanukiLeaf(cairo_t* cr) {
  cairo_new_path(cr);
  Ellipse(cr, 0, -74, 8, 17, 0.5);
  FillShaded(cr, -91, -57, Hex(0x9AE060), Hex(0x3A8A30), 2);
}

// Each stalk is a dark wide stroke under a lighter thin one, ending in a glowing bulb at (±56,
// -106) and a three-segment zigzag beside it.
void Antennae(cairo_t* cr) {
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 30, -62);
    cairo_curve_to(cr, side * 36, -84, side * 52, -90, side * 56, -104);
    SetColour(cr, kLine);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xC8D0E0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RadialGlow(cr, side * 56, -106, 16, WithAlpha(Hex(0x80F0FF), 0.9));
    cairo_new_path(cr);
    cairo_arc(cr, side * 56, -106, 5, 0, 2 * M_PI);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_new_path(cr);  // a spark
    cairo_move_to(cr, side * 66, -112);
    cairo_line_to(cr, side * 76, -106);
    cairo_line_to(cr, side * 70, -102);
    cairo_line_to(cr, side * 82, -94);
    SetColour(cr, Hex(0xFFF060));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// Four fixed spots, two on each side at different heights; each orb's gradient runs from white to
// the trim colour over its own height.
void Orbs(cairo_t* cr, const Look& l) {
  const double spots[4][2] = {{-84, -40}, {84, -54}, {-92, 50}, {92, 40}};
  for (const auto& s : spots) {
    RadialGlow(cr, s[0], s[1], 22, WithAlpha(l.trim, 0.7));
    cairo_new_path(cr);
    cairo_arc(cr, s[0], s[1], 9, 0, 2 * M_PI);
    FillShaded(cr, s[1] - 9, s[1] + 9, Hex(0xFFFFFF), l.trim, 2);
  }
}

}  // namespace

// The save and restore pair undoes the translation, scale, round join and the cap that Face sets,
// so the caller's context is left as it was.
void DrawBust(cairo_t* cr, double cx, double cy, double scale, const Look& look) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A linear search of the trait list; duplicates do nothing more and an empty list turns every
  // trait off.
  auto has = [&](Trait t) {
    for (Trait x : look.traits) {
      if (x == t) return true;
    }
    return false;
  };
  // Accessories that must sit behind the hair and body come before BackHair.
  if (has(Trait::kFeatherAndChains)) Chains(cr, look);
  if (has(Trait::kHorns)) Horns(cr);
  if (has(Trait::kAntenna)) Antennae(cr);
  if (has(Trait::kTanuki)) TanukiEars(cr, look);
  BackHair(cr, look);
  Body(cr, look);
  if (has(Trait::kMistScarf)) MistScarf(cr, look);
  Face(cr, look);
  Bangs(cr, look);
  // Accessories worn in front come after the bangs; the sun sits on the left and the moon on the
  // right at the same height.
  if (has(Trait::kFeatherAndChains)) Feather(cr);
  if (has(Trait::kSun)) Sun(cr, -44, -44);
  if (has(Trait::kMoon)) Moon(cr, 44, -44);
  if (has(Trait::kGoggles)) Goggles(cr);
  if (has(Trait::kTanuki)) TanukiLeaf(cr);
  if (has(Trait::kOrbs)) Orbs(cr, look);
  cairo_restore(cr);
}

void DrawCharacter(cairo_t* cr, double cx, double cy, double scale, const Character& c) {
  // Any figure count other than one takes the pair branch, which reads figures[0] and figures[1].
  if (c.figures.size() == 1) {
    DrawBust(cr, cx, cy, scale, c.figures[0]);
    return;
  }
  // A pair: the partner stands a little behind, to the right.
  DrawBust(cr, cx + 46 * scale, cy - 4 * scale, scale * 0.74, c.figures[1]);
  DrawBust(cr, cx - 40 * scale, cy + 12 * scale, scale * 0.8, c.figures[0]);
}

}  // namespace art
