// The heads-up display's pictures: the two side panels (waku), the gauge
// pieces (geji), the shared warning banners (mes_sys) and each stage's boss
// name banners (mes_0N).
#include <cmath>

#include "art.h"
#include "palette.h"

namespace stage_art {
namespace {

const Rgb kPanelBase = Hex(0x161D33);
const Rgb kPanelEdge = Hex(0x7A8AB0);
const Rgb kPanelAccent = Hex(0x4AD0FF);
const Rgb kLabel = Hex(0xA8C8F0);

TextStyle LabelStyle(double size) {
  TextStyle t;
  t.size = size;
  t.top = Lighter(kLabel, 0.3);
  t.bottom = kLabel;
  t.edge = Hex(0x05080F);
  t.edgeWidth = 2;
  t.letterSpacing = 1;
  return t;
}

// A recessed window behind a number or icons that the game draws there.
void Inset(cairo_t* cr, double x, double y, double w, double h) {
  RoundRectPath(cr, x, y, w, h, 4);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.03, 0.07);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.08, 0.15);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Darker(kPanelEdge, 0.5));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 4, y + h + 0.75);
  cairo_line_to(cr, x + w - 4, y + h + 0.75);
  SetColor(cr, kPanelEdge, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void Label(cairo_t* cr, const char* text, double x, double y) { DrawText(cr, text, x, y, LabelStyle(10)); }

// The panel's body: brushed dark metal with a bright edge toward the field
// (the side given by `fieldSide`, +1 right, -1 left) and rivets.
void PanelBody(cairo_t* cr, double x0, int fieldSide) {
  Saved s(cr);
  cairo_rectangle(cr, x0, 0, 120, 480);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + 120, 0);
  Rgb outer = Darker(kPanelBase, 0.3), inner = Lighter(kPanelBase, 0.08);
  Rgb left = fieldSide > 0 ? outer : inner, right = fieldSide > 0 ? inner : outer;
  cairo_pattern_add_color_stop_rgb(g, 0, left.r, left.g, left.b);
  cairo_pattern_add_color_stop_rgb(g, 1, right.r, right.g, right.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Rng rng(fieldSide > 0 ? 11 : 12);
  for (int y = 0; y < 480; y += 2) {
    SetColor(cr, Rgb{1, 1, 1}, rng.Range(0.0, 0.025));
    cairo_rectangle(cr, x0, y, 120, 1);
    cairo_fill(cr);
  }
  // The bevelled rail along the play field.
  const double rail = fieldSide > 0 ? x0 + 112 : x0;
  cairo_pattern_t* r = cairo_pattern_create_linear(rail, 0, rail + 8, 0);
  Rgb a = fieldSide > 0 ? Darker(kPanelEdge, 0.4) : Lighter(kPanelEdge, 0.3);
  Rgb b = fieldSide > 0 ? Lighter(kPanelEdge, 0.3) : Darker(kPanelEdge, 0.4);
  cairo_pattern_add_color_stop_rgb(r, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(r, 1, b.r, b.g, b.b);
  cairo_set_source(cr, r);
  cairo_rectangle(cr, rail, 0, 8, 480);
  cairo_fill(cr);
  cairo_pattern_destroy(r);
  SetColor(cr, kPanelAccent, 0.8);
  cairo_rectangle(cr, fieldSide > 0 ? rail + 3 : rail + 4, 0, 1, 480);
  cairo_fill(cr);
  for (int y = 12; y < 480; y += 76) {
    double rx = fieldSide > 0 ? rail - 6 : rail + 14;
    EllipsePath(cr, rx, y, 2.2, 2.2);
    DomeFill(cr, kPanelEdge, rx, y, 2.2, 0.6);
  }
}

// A crescent moon with a ring: the game's emblem, used on the panels and
// the gauge picture.
void Emblem(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 1.6, Hex(0x9AD8FF), Hex(0x3A5AB0), 0.45);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, x + r * 0.42, y - r * 0.2, r * 0.8, 2 * kPi, 0);
  DomeFill(cr, Hex(0xF4E6A0), x, y, r, 1.5);
  Saved s(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 1.0, 0.28);
  SetColor(cr, Hex(0x9AD8FF), 0.85);
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 0, 0, r * 1.45, 0.15 * kPi, 0.85 * kPi);
  cairo_stroke(cr);
}

void WritePanels(const std::string& dir) {
  const char* name = "waku.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  std::vector<Rect> panels = CellsOf(name, 0);
  // Left panel: score, the per-stage score table, the replay note.
  const double L = panels[0].x;
  PanelBody(cr, L, +1);
  Label(cr, "SCORE", L + 56, 27);
  Inset(cr, L + 10, 36, 98, 24);
  Label(cr, "STAGE", L + 56, 94);
  Inset(cr, L + 4, 104, 106, 92);
  Emblem(cr, L + 56, 300, 30);
  TextStyle logo = LabelStyle(13);
  logo.top = Hex(0xFFF4C0);
  logo.bottom = Hex(0xE0B040);
  logo.letterSpacing = 0.5;
  DrawText(cr, "PELLUNATO", L + 56, 360, Fitted(cr, "PELLUNATO", logo, 100));
  Inset(cr, L + 26, 428, 78, 40);
  // Right panel: lives, notes, power, the two settings, video memory and fps.
  const double R = panels[1].x;
  PanelBody(cr, R, -1);
  Label(cr, "LIFE", R + 60, 38);
  Inset(cr, R + 16, 47, 98, 34);
  Label(cr, "NOTE", R + 60, 92);
  Inset(cr, R + 18, 100, 96, 30);
  Label(cr, "POWER", R + 60, 152);
  Inset(cr, R + 20, 164, 94, 18);
  Label(cr, "GUARD", R + 60, 194);
  Inset(cr, R + 22, 204, 66, 24);
  Label(cr, "s", R + 96, 216);
  Label(cr, "SHOT", R + 60, 242);
  Inset(cr, R + 44, 252, 56, 24);
  Emblem(cr, R + 60, 340, 22);
  Label(cr, "VRAM", R + 60, 412);
  Inset(cr, R + 44, 421, 54, 22);
  Label(cr, "FPS", R + 54, 453);
  Inset(cr, R + 70, 446, 30, 14);
  SaveSheet(sheet, dir, name);
}

void WriteGauge(const std::string& dir) {
  const char* name = "geji.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  // Life icons: a small ship with a glint that sweeps across in eight frames.
  std::vector<Rect> cells = CellsOf(name, kGaugeCells);
  for (size_t f = 0; f < cells.size(); ++f) {
    CellScope scope(cr, cells[f]);
    MirroredPath(cr, {{0, -7}, {2, -3}, {7, 3}, {6, 6}, {2, 4}, {0, 6}});
    ShadeFill(cr, Hex(0xFF6A5A), 7, 1);
    Glow(cr, -7 + 2 * f, -3 + f, 3.5, Rgb{1, 1, 1}, Hex(0xFFE0C0), 0.85);
  }
  // Power marks: diamonds whose brightness runs through the frames.
  std::vector<Rect> marks = CellsOf(name, kGaugeMarks);
  for (size_t f = 0; f < marks.size(); ++f) {
    CellScope scope(cr, marks[f]);
    double b = 0.5 + 0.5 * std::cos(f * kPi / 4);
    PolygonPath(cr, {{0, -3.6}, {3.6, 0}, {0, 3.6}, {-3.6, 0}});
    ShadeFill(cr, Mix(Hex(0x3A8AFF), Hex(0xB0F0FF), b), 3.6, 0.8);
  }
  // The enemy gauge bar is tinted by the game, so it is light grey; its frame
  // is a dark trough with a light border.
  Rect bar = CellsOf(name, kGaugeBar)[0];
  cairo_pattern_t* g = cairo_pattern_create_linear(0, bar.y, 0, bar.y + bar.h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.72, 0.72);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, bar.x, bar.y, bar.w, bar.h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Rect frame = CellsOf(name, kGaugeFrame)[0];
  SetColor(cr, Hex(0x0A0E18), 0.85);
  cairo_rectangle(cr, frame.x, frame.y, frame.w, frame.h);
  cairo_fill(cr);
  SetColor(cr, Hex(0xD0E0FF), 0.9);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, frame.x + 0.5, frame.y + 0.5, frame.w - 1, frame.h - 1);
  cairo_stroke(cr);
  // The picture of the game-over screen: the emblem in a round frame.
  {
    CellScope scope(cr, CellsOf(name, kGaugePicture)[0]);
    EllipsePath(cr, 0, 0, 64, 64);
    DomeFill(cr, Hex(0x1A2A5A), 0, 0, 64, 3);
    SetColor(cr, Hex(0xE0C060));
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 0, 0, 58, 0, 2 * kPi);
    cairo_stroke(cr);
    Rng rng(5);
    for (int i = 0; i < 24; ++i) {
      double a = rng.Range(0, 2 * kPi), d = rng.Range(10, 52);
      Glow(cr, std::cos(a) * d, std::sin(a) * d, rng.Range(1.5, 3.5), Rgb{1, 1, 1}, Hex(0x9AC8FF), 0.8);
    }
    Emblem(cr, 0, 0, 34);
  }
  SaveSheet(sheet, dir, name);
}

// Yellow and black hazard stripes with a running "WARNING"; frame 1 is the
// dimmed blink.
void HazardBand(cairo_t* cr, const Rect& cell, bool dim) {
  CellScope scope(cr, cell);
  const double w = cell.w, h = cell.h;
  const Rgb yellow = dim ? Hex(0x8A6A10) : Hex(0xFFC820);
  SetColor(cr, Hex(0x120C04), 0.9);
  cairo_rectangle(cr, -w / 2, -h / 2 + 6, w, h - 12);
  cairo_fill(cr);
  Saved s(cr);
  cairo_rectangle(cr, -w / 2, -h / 2 + 6, w, h - 12);
  cairo_clip(cr);
  for (double x = -w / 2 - h; x < w / 2 + h; x += 32) {
    for (double y0 : {-h / 2 + 6.0, h / 2 - 16.0}) {
      PolygonPath(cr, {{x, y0 + 10}, {x + 10, y0}, {x + 26, y0}, {x + 16, y0 + 10}});
      SetColor(cr, yellow);
      cairo_fill(cr);
    }
  }
  TextStyle t;
  t.size = 22;
  t.top = dim ? Hex(0xA04040) : Hex(0xFFE0D0);
  t.bottom = dim ? Hex(0x802020) : Hex(0xFF3A2A);
  t.edge = Hex(0x200000);
  t.letterSpacing = 3;
  DrawText(cr, "WARNING", -w / 4, 0, t);
  DrawText(cr, "WARNING", w / 4, 0, t);
}

void WriteSystemMessages(const std::string& dir) {
  const char* name = "mes_sys.bmp";
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  std::vector<Rect> stripes = CellsOf(name, 0);
  HazardBand(cr, stripes[0], false);
  HazardBand(cr, stripes[1], true);
  CellScope scope(cr, CellsOf(name, 1)[0]);
  TextStyle t;
  t.size = 34;
  t.top = Hex(0xFFF0E0);
  t.bottom = Hex(0xFF3020);
  t.edge = Hex(0x300000);
  t.edgeWidth = 3;
  t.glow = 6;
  t.glowColor = Hex(0xFF2010);
  t.letterSpacing = 2;
  DrawText(cr, "WARNING", 0, 0, Fitted(cr, "WARNING", t, 180));
  SaveSheet(sheet, dir, name);
}

struct BossBanner {
  const char* caption;
  const char* line1;
  const char* line2;
};

// Per stage, the banners the boss warning shows: the caption over the
// boss's name (stage 6 has three: the assembly, its awakened core, its end).
const std::vector<BossBanner>& BannersOf(int stage) {
  static const std::vector<BossBanner> kBanners[6] = {
      {{"GUARDIAN OF THE GROVE", "VERDANT", "COLOSSUS"}},
      {{"LORD OF THE DUNES", "AMBER", "SCARAB"}},
      {{"TERROR OF THE DEEP", "TIDAL", "LEVIATHAN"}},
      {{"HEART OF THE CITADEL", "IRON", "BASTION"}},
      {{"WINGS OF THE LONG NIGHT", "NOX", "SERAPH"}},
      {{"THE LAST MACHINE", "CRIMSON", "SOVEREIGN"},
       {"ITS CORE AWAKENS", "SOVEREIGN", "CORE"},
       {"ALL THAT REMAINS", "RUIN", "ETERNAL"}},
  };
  return kBanners[stage - 1];
}

}  // namespace

void WriteHudSheets(const std::string& dir) {
  WritePanels(dir);
  WriteGauge(dir);
  WriteSystemMessages(dir);
}

void WriteStageMessages(const std::string& dir, int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "mes_%02d.bmp", stage);
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  const StagePalette& pal = PaletteOf(stage);
  const std::vector<BossBanner>& banners = BannersOf(stage);
  for (size_t k = 0; k < banners.size(); ++k) {
    {
      CellScope scope(cr, CellsOf(name, 192 + int(k))[0]);
      TextStyle t;
      t.size = 17;
      t.top = Rgb{1, 1, 1};
      t.bottom = Lighter(pal.glow, 0.3);
      t.edge = pal.textEdge;
      t.edgeWidth = 3;
      t.letterSpacing = 1.5;
      t.glow = 3;
      t.glowColor = pal.glow;
      const Rect cell = CellsOf(name, 192 + int(k))[0];
      DrawText(cr, banners[k].caption, 0, 0, Fitted(cr, banners[k].caption, t, cell.w - 12));
    }
    CellScope scope(cr, CellsOf(name, 208 + int(k))[0]);
    TextStyle t;
    t.size = 62;
    t.italic = true;
    t.top = pal.text;
    t.bottom = pal.glow;
    t.edge = pal.textEdge;
    t.edgeWidth = 5;
    t.glow = 5;
    t.glowColor = pal.glow;
    // Both lines share the size that fits the longer word.
    for (const char* line : {banners[k].line1, banners[k].line2}) t = Fitted(cr, line, t, 368);
    DrawText(cr, banners[k].line1, 0, -44, t);
    DrawText(cr, banners[k].line2, 0, 44, t);
  }
  SaveSheet(sheet, dir, name);
}

}  // namespace stage_art
