/*
 * Implements the drawing helpers declared in canvas.h on Cairo paths and Pango layouts. Path
 * helpers only add sub-paths, which callers then fill or stroke. The text functions each build a
 * fresh layout through MakeLayout, so width, baseline and drawing all use the same font settings.
 * Scatter keeps its xorshift state between calls.
 */
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace art {

Rgba Hex(uint32_t rgb, double a) {
  // Each channel is scaled to 0..1: Hex(0xFF8000) gives r 1, g 128/255 (about 0.502) and b 0.
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  // All four channels are interpolated, alpha included. t 0 gives a and t 1 gives b; values
  // outside 0..1 extrapolate.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

void SetColour(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Clamping keeps opposite corners from overlapping: w 10, h 40, r 8 gives r 5 and round ends.
  r = std::min({r, w / 2, h / 2});
  // A new sub-path keeps the first arc from being joined to any current point. The corners then
  // run clockwise from the top right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
  SetColour(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void VerticalGradient(cairo_t* cr, double x, double y, double w, double h, const Rgba& top,
                      const Rgba& bottom) {
  // The gradient runs in absolute y from the rectangle's top to its bottom. The pattern is
  // released only after the fill has used it.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void RadialGlow(cairo_t* cr, double cx, double cy, double radius, const Rgba& c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  // The stop at 35% with 45% alpha gives a bright core and a long faint tail.
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, c.a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double innerRatio, int points,
              double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? outer : outer * innerRatio;
    // Outer and inner vertices alternate, π/points apart, and the -π/2 puts the first outer tip
    // straight up at rotation 0. Five points give a vertex every 36°.
    double a = rotation - M_PI / 2 + i * M_PI / points;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void CrescentPath(cairo_t* cr, double cx, double cy, double r, double dx, double dy,
                  double cutR) {
  const double d = std::hypot(dx, dy);
  // Law of cosines. With r 10, cutR 10 and d 10: along 5, half about 8.66, spread 60°.
  const double along = (r * r - cutR * cutR + d * d) / (2 * d);  // to the chord, from the centre
  const double half = std::sqrt(std::max(0.0, r * r - along * along));
  const double towards = std::atan2(dy, dx);
  const double spread = std::atan2(half, along);
  // The crossing points seen from the cut circle's centre.
  const double cutSpread = std::atan2(half, along - d);
  cairo_new_sub_path(cr);
  // The kept arc runs clockwise from one crossing round the far side to the other.
  cairo_arc(cr, cx, cy, r, towards + spread, towards - spread + 2 * M_PI);
  // It goes backwards from towards-120° to towards-240°, tracing the part of the cut circle facing
  // the main centre.
  cairo_arc_negative(cr, cx + dx, cy + dy, cutR, towards - cutSpread, towards + cutSpread);
  cairo_close_path(cr);
}

void NotePath(cairo_t* cr, double x, double y, double size) {
  // Tilted oval head, a stem on its right and a single flag.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.35);
  // The scale applies only while the unit circle is added. Cairo keeps paths in device space, so
  // after the restore the head stays an ellipse and later line widths are not distorted.
  cairo_scale(cr, size * 0.32, size * 0.22);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  double stemX = x + size * 0.27;
  double top = y - size;
  cairo_rectangle(cr, stemX - size * 0.06, top, size * 0.09, size * 0.95);
  cairo_move_to(cr, stemX, top);
  // Two curves go out from the stem top and come back to the stem, forming a closed flag.
  cairo_curve_to(cr, stemX + size * 0.05, top + size * 0.25, stemX + size * 0.45,
                 top + size * 0.3, stemX + size * 0.3, top + size * 0.65);
  cairo_curve_to(cr, stemX + size * 0.35, top + size * 0.4, stemX + size * 0.1,
                 top + size * 0.3, stemX, top + size * 0.3);
  cairo_close_path(cr);
}

namespace {

PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& s) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* opts = cairo_font_options_create();
  // Grey antialiasing with hinting and metric hinting off lets scaled glyph positions vary
  // smoothly. context_changed makes the layout pick up the new options.
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), opts);
  cairo_font_options_destroy(opts);
  pango_layout_context_changed(layout);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, s.family.c_str());
  pango_font_description_set_weight(desc, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(desc, s.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);

  if (s.wrapWidth > 0) {
    // The layout is later squeezed by scaleX, so the width is widened to match: wrap 200 with
    // scaleX 0.8 sets 250 units, which become 200 pixels on the canvas.
    pango_layout_set_width(layout, int(s.wrapWidth / s.scaleX * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_spacing(layout, int(s.lineSpacing * PANGO_SCALE));
  pango_layout_set_alignment(layout, s.align == Align::kCentre  ? PANGO_ALIGN_CENTER
                                     : s.align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                                : PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

}  // namespace

double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& s) {
  PangoLayout* layout = MakeLayout(cr, text, s);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  // Logical extents include spacing, not just ink; the width is scaled to canvas pixels.
  return logical.width * s.scaleX;
}

double TextBaseline(cairo_t* cr, const TextStyle& s) {
  PangoLayout* layout = MakeLayout(cr, "Hg", s);
  double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  g_object_unref(layout);
  return baseline;
}

double DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s) {
  PangoLayout* layout = MakeLayout(cr, text, s);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  // When wrapping, alignment happens inside the wrap box, so the anchor is placed against the
  // whole box. Centred text with wrap 200 starts at x-100.
  double boxWidth = (s.wrapWidth > 0 ? s.wrapWidth / s.scaleX : logical.width) * s.scaleX;
  double left = s.align == Align::kCentre  ? x - boxWidth / 2
                : s.align == Align::kRight ? x - boxWidth
                                           : x;
  // The path is built under the translate and squeeze, then the transform is restored, so strokes
  // added afterwards keep round, unsqueezed widths.
  auto pathAt = [&](double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, left + dx, y + dy);
    cairo_scale(cr, s.scaleX, 1.0);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);
  };
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Every edge is stroked at twice its width because a stroke straddles the glyph edge. Its inner
  // half is later covered by the fill.
  if (s.shadow.a > 0) {
    pathAt(s.shadowOffset, s.shadowOffset);
    SetColour(cr, s.shadow);
    if (s.outlineWidth > 0) {
      cairo_set_line_width(cr, s.outlineWidth * 2);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  pathAt(0, 0);
  if (s.outline.a > 0 && s.outlineWidth > 0) {
    SetColour(cr, s.outline);
    cairo_set_line_width(cr, s.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  // The rim is stroked after the outline so it sits on top of it.
  if (s.rim.a > 0 && s.rimWidth > 0) {
    SetColour(cr, s.rim);
    cairo_set_line_width(cr, s.rimWidth * 2);
    cairo_stroke_preserve(cr);
  }
  cairo_pattern_t* gradient = nullptr;
  if (s.fillBottom.a > 0) {
    // The fade spans 15% to 90% of the text height; above and below that the end colours stay
    // solid.
    gradient = cairo_pattern_create_linear(0, y + logical.height * 0.15, 0, y + logical.height * 0.9);
    cairo_pattern_add_color_stop_rgba(gradient, 0, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, s.fillBottom.r, s.fillBottom.g, s.fillBottom.b,
                                      s.fillBottom.a);
    cairo_set_source(cr, gradient);
  } else {
    SetColour(cr, s.fill);
  }
  if (s.thicken > 0) {
    // Stroking with the fill source widens each glyph by half of thicken on every side.
    cairo_set_line_width(cr, s.thicken);
    cairo_stroke_preserve(cr);
  }
  cairo_fill(cr);
  if (gradient) cairo_pattern_destroy(gradient);
  cairo_restore(cr);
  g_object_unref(layout);
  return logical.height;
}

uint32_t Scatter::Next() {
  // xorshift32: tiny, fixed and the same on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Dividing by 2^32 gives a fraction in [0, 1), so the result lies in [lo, hi).
double Scatter::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

}  // namespace art
