/*
 * Implements the drawing layer: colour arithmetic, a xorshift random source, wrapping value noise,
 * direct pixel writes into the Cairo image surface, path builders, lit fills, soft glows and Pango
 * text. Path helpers start a new path and leave it current. ShadeFill and DomeFill then fill,
 * outline and clear it, so callers build a shape and then fill it. Each text call builds its own
 * layout and releases it before returning.
 */
#include "draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace stage_art {

// Each channel byte is divided by 255; for example 0xFF8000 gives r 1, g about 0.502, b 0.
Rgb Hex(uint32_t v) { return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0}; }

Rgb Mix(Rgb a, Rgb b, double t) {
  // t is not clamped, so values outside 0..1 extrapolate past a or b.
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

uint32_t Argb(Rgb c, double alpha) {
  // Clamps to 0..1 and rounds to the nearest byte; 0.5 becomes 128, since 127.5 + 0.5 truncates to
  // 128.
  auto byte = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return (byte(alpha) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

uint32_t Rng::Next() {
  // The 13/17/5 xorshift never turns a nonzero state into zero, which is why the constructor
  // replaces a zero state with 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}
// The top 24 bits over 2^24 give a value in [0, 1); 1 itself is never returned.
double Rng::Uniform() { return (Next() >> 8) / double(1 << 24); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// The span hi - lo + 1 is taken modulo; Int(3, 5) is 3 + Next() % 3.
int Rng::Int(int lo, int hi) { return lo + int(Next() % uint32_t(hi - lo + 1)); }

namespace {
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Each input is multiplied by its own odd constant before the xor-shift and multiply rounds
  // spread every bit over the result.
  uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu ^ d * 0x165667B1u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
// Smoothstep: 0 at 0 and 1 at 1, with zero slope at both ends, so noise has no creases at cell
// borders.
double Smooth(double t) { return t * t * (3 - 2 * t); }
// A modulo that stays non-negative: Wrap(-1, 8) is ((-1 % 8) + 8) % 8 = 7. p must be positive.
int Wrap(int v, int p) { return ((v % p) + p) % p; }
}  // namespace

TileNoise::TileNoise(uint32_t seed, int periodX, int periodY) : px_(periodX), py_(periodY), seed_(seed) {}

double TileNoise::Lattice(int x, int y, int px, int py, int octave) const {
  // Wrapping the lattice coordinates makes x and x + px hash alike, which is what lets the texture
  // tile. The octave goes into the hash so each octave's lattice is independent. Dividing by 2^32
  // gives [0, 1).
  return Hash(seed_, uint32_t(Wrap(x, px)), uint32_t(Wrap(y, py)), uint32_t(octave)) / 4294967296.0;
}

double TileNoise::At(double x, double y) const {
  // Bilinear blend of the four surrounding lattice values by smoothed fractions; at x = 2.5, x0 is
  // 2 and fx is Smooth(0.5) = 0.5.
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  double fx = Smooth(x - x0), fy = Smooth(y - y0);
  double a = Lattice(x0, y0, px_, py_, 0), b = Lattice(x0 + 1, y0, px_, py_, 0);
  double c = Lattice(x0, y0 + 1, px_, py_, 0), d = Lattice(x0 + 1, y0 + 1, px_, py_, 0);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Each octave doubles frequency and halves amplitude. The sum is divided by the total weight, so
// the result stays in 0..1; three octaves weigh 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1,
// since weight is the divisor.
double TileNoise::Fractal(double x, double y, int octaves) const {
  double sum = 0, weight = 0, amp = 1;
  int scale = 1;
  for (int o = 0; o < octaves; ++o) {
    double sx = x * scale, sy = y * scale;
    // The period doubles with the coordinate scale, so every octave wraps at the same tile edge.
    int px = px_ * scale, py = py_ * scale;
    int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
    double fx = Smooth(sx - x0), fy = Smooth(sy - y0);
    double a = Lattice(x0, y0, px, py, o), b = Lattice(x0 + 1, y0, px, py, o);
    double c = Lattice(x0, y0 + 1, px, py, o), d = Lattice(x0 + 1, y0 + 1, px, py, o);
    sum += amp * ((a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy);
    weight += amp;
    amp *= 0.5;
    scale *= 2;
  }
  return sum / weight;
}

namespace {
// Cairo image data holds premultiplied colour. Each channel becomes c * a / 255, rounded;
// 0x80FF0000 gives a 128 and red (255 * 128 + 127) / 255 = 128.
uint32_t Premultiplied(uint32_t argb) {
  uint32_t a = argb >> 24;
  auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (pre((argb >> 16) & 0xFF) << 16) | (pre((argb >> 8) & 0xFF) << 8) | pre(argb & 0xFF);
}
}  // namespace

// A 1x1 FillPixels, so it gets the same flush and dirty marking.
void Canvas::SetPixel(int x, int y, uint32_t argb) { FillPixels(Rect{x, y, 1, 1}, [argb](int, int) { return argb; }); }

void Canvas::FillPixels(const Rect& area, const std::function<uint32_t(int, int)>& argbAt) {
  // Flushing first writes out pending Cairo drawing before the raw bytes are touched. Marking
  // dirty afterwards makes later Cairo drawing see the new pixels.
  cairo_surface_flush(surface());
  unsigned char* data = cairo_image_surface_get_data(surface());
  const int stride = cairo_image_surface_get_stride(surface());
  for (int y = area.y; y < area.y + area.h; ++y) {
    // Rows are addressed by the surface stride, which can exceed width * 4. Each pixel is one
    // 32-bit word.
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = area.x; x < area.x + area.w; ++x) row[x] = Premultiplied(argbAt(x, y));
  }
  cairo_surface_mark_dirty(surface());
}

CellScope::CellScope(cairo_t* cr, const Rect& cell) : cr_(cr) {
  // Saving first lets the destructor's restore undo both the clip and the translation. The clip
  // comes before the translate, so the rectangle is in sheet coordinates; cell {32, 64, 32, 32}
  // moves the origin to (48, 80).
  cairo_save(cr_);
  cairo_rectangle(cr_, cell.x, cell.y, cell.w, cell.h);
  cairo_clip(cr_);
  cairo_translate(cr_, cell.x + cell.w / 2.0, cell.y + cell.h / 2.0);
}

CellScope::~CellScope() { cairo_restore(cr_); }

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void PolygonPath(cairo_t* cr, const std::vector<Point>& pts) {
  cairo_new_path(cr);
  // On an empty path Cairo treats the first line_to as move_to. An empty vector leaves an empty
  // closed path.
  for (const Point& p : pts) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void MirroredPath(cairo_t* cr, const std::vector<Point>& rightHalf) {
  cairo_new_path(cr);
  for (const Point& p : rightHalf) cairo_line_to(cr, p.x, p.y);
  // The right half is walked back with x negated. For {0,-1},{0.3,0},{0,1} it continues
  // (0,1),(-0.3,0),(0,-1), so centre-line points appear twice as zero-length edges.
  for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) cairo_line_to(cr, -it->x, it->y);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  // The unit circle is drawn under a temporary scale and the transform is restored, so the path
  // stays elliptical. The clamp to 0.01 keeps the scale matrix invertible when a radius is zero.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side; w 10, h 4, r 5 gives r 2, fully round ends.
  r = std::min({r, w / 2, h / 2});
  cairo_new_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

namespace {
void OutlineAndRim(cairo_t* cr, Rgb body, double outline) {
  // With outline 0 nothing is stroked, but the path is still cleared, so the caller's path is
  // always consumed.
  if (outline > 0) {
    SetColor(cr, Darker(body, 0.7), 0.95);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    // A thin light rim inside the outline reads as a highlight edge.
    Saved s(cr);
    // The clip limits the rim stroke to the inside of the shape. Saved undoes the clip at the end
    // of the block.
    cairo_clip_preserve(cr);
    cairo_translate(cr, 0.6, 0.8);
    SetColor(cr, Lighter(body, 0.55), 0.35);
    cairo_set_line_width(cr, outline * 0.8);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

// Fills the current path through `g` (which it releases): from `hi` over the
// body colour at `bodyAt` to `lo`, then outlines it.
void LitFill(cairo_t* cr, cairo_pattern_t* g, Rgb body, Rgb hi, double bodyAt, Rgb lo, double outline) {
  cairo_pattern_add_color_stop_rgb(g, 0.0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, bodyAt, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(g, 1.0, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  // The fill preserves the path for the outline. The pattern can be destroyed once set, because
  // the context keeps its own reference.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  OutlineAndRim(cr, body, outline);
}
}  // namespace

void ShadeFill(cairo_t* cr, Rgb body, double extent, double outline) {
  // The diagonal runs from upper left to lower right around the current origin; extent 10 spans
  // (-7, -10) to (7, 10). The shape should therefore sit near the origin.
  LitFill(cr, cairo_pattern_create_linear(-extent * 0.7, -extent, extent * 0.7, extent), body,
          Lighter(body, 0.45), 0.45, Darker(body, 0.45), outline);
}

void DomeFill(cairo_t* cr, Rgb body, double cx, double cy, double radius, double outline) {
  LitFill(cr,
          cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.05, cx, cy,
                                      radius * 1.05),
          body, Lighter(body, 0.7), 0.35, Darker(body, 0.5), outline);
}

void Glow(cairo_t* cr, double x, double y, double radius, Rgb core, Rgb halo, double alpha) {
  // A non-positive radius draws nothing.
  if (radius <= 0) return;
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(g, 0.0, core.r, core.g, core.b, alpha);
  // Alpha falls through 1, 0.8 and 0.35 times alpha to 0 at the edge, so the glow ends without a
  // rim.
  cairo_pattern_add_color_stop_rgba(g, 0.25, Mix(core, halo, 0.5).r, Mix(core, halo, 0.5).g, Mix(core, halo, 0.5).b,
                                    alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0.55, halo.r, halo.g, halo.b, alpha * 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1.0, halo.r, halo.g, halo.b, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

namespace {
// The caller owns the returned layout and must unref it. Size is absolute pixels in Pango units,
// and letterSpacing is converted from pixels the same way.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, style.family.c_str());
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (style.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(style.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  // Fixed options keep the glyph outlines independent of the desktop's settings.
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), opts);
  cairo_font_options_destroy(opts);
  // Needed after changing the context's font options so the layout remeasures.
  pango_layout_context_changed(layout);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}
}  // namespace

Point TextSize(cairo_t* cr, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = MakeLayout(cr, text, style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  g_object_unref(layout);
  // Ink extents cover the drawn glyphs only, without the logical line's ascent or spacing.
  return Point{double(ink.width), double(ink.height)};
}

TextStyle Fitted(cairo_t* cr, const std::string& text, TextStyle style, double maxWidth) {
  // The edge and glow widths are added to the ink width, and the size is scaled in proportion.
  // Width 200 against maxWidth 150 gives size * 0.75. The style is never enlarged.
  const double width = TextSize(cr, text, style).x + style.edgeWidth + style.glow;
  if (width > maxWidth) style.size *= maxWidth / width;
  return style;
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
  PangoLayout* layout = MakeLayout(cr, text, style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  Saved s(cr);
  // Subtracting the ink offset centres the visible glyphs themselves, not the layout box, on (x,
  // y).
  const double ox = x - ink.x - ink.width / 2.0;
  const double oy = y - ink.y - ink.height / 2.0;
  cairo_new_path(cr);
  cairo_move_to(cr, ox, oy);
  pango_cairo_layout_path(cr, layout);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.glow > 0) {
    // Six strokes run from widest (edge + 2 * glow) to narrowest (edge + glow / 3), each at alpha
    // 0.07, so the overlaps brighten toward the letters.
    for (int i = 6; i >= 1; --i) {
      SetColor(cr, style.glowColor, 0.07);
      cairo_set_line_width(cr, style.edgeWidth + style.glow * i / 3.0);
      cairo_stroke_preserve(cr);
    }
  }
  // The order is glow, then edge, then fill. The fill covers the inner half of the edge stroke, so
  // only its outer half shows.
  if (style.edgeWidth > 0) {
    SetColor(cr, style.edge);
    cairo_set_line_width(cr, style.edgeWidth);
    cairo_stroke_preserve(cr);
  }
  // The gradient spans the ink height around y in user space, so the top colour lands on the glyph
  // tops.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ink.height / 2.0, 0, y + ink.height / 2.0);
  cairo_pattern_add_color_stop_rgb(g, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  g_object_unref(layout);
}

}  // namespace stage_art
