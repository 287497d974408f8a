/*
 * Draws the application icon (a rounded night-sky tile with two enemy bullets, an engine flame and
 * a ship) in a unit square that Paint scales to the canvas, and writes it out. WriteIcons renders
 * it at each theme size as a PNG in a hicolor folder tree, and once more at kWindowIconSize as a
 * BMP in the data directory. Paint's call order sets the layering: each shape covers those drawn
 * before it.
 */
#include "icon.h"

#include <cairo.h>

#include <cmath>
#include <filesystem>

namespace icon {
namespace {

struct Colour {
  double r, g, b;
};

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The tile: a rounded square with a gradient from night blue to violet.
void PaintSky(cairo_t* cr) {
  // Coordinates are in the unit square; at 256 pixels the inset is about 7.7 pixels and the corner
  // radius 51.2.
  constexpr double kInset = 0.03, kRadius = 0.2, kEnd = 1.0 - kInset;
  cairo_new_path(cr);
  // Four corner arcs, clockwise from the top right; cairo joins each arc's end to the next arc's
  // start with a straight line, which forms the sides.
  cairo_arc(cr, kEnd - kRadius, kInset + kRadius, kRadius, -M_PI / 2, 0);
  cairo_arc(cr, kEnd - kRadius, kEnd - kRadius, kRadius, 0, M_PI / 2);
  cairo_arc(cr, kInset + kRadius, kEnd - kRadius, kRadius, M_PI / 2, M_PI);
  cairo_arc(cr, kInset + kRadius, kInset + kRadius, kRadius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.08, 0.10, 0.32);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.36, 0.10, 0.44);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
}

// An enemy bullet: a pink ring round a white core.
void PaintBullet(cairo_t* cr, double x, double y, double radius) {
  SetColour(cr, {1.0, 0.31, 0.60});
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  SetColour(cr, {1.0, 0.95, 0.98});
  cairo_arc(cr, x, y, radius * 0.5, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Drawn before the ship, which covers the middle of the flame's top edge down to the ship's tail
// at y 0.80.
void PaintFlame(cairo_t* cr) {
  cairo_move_to(cr, 0.42, 0.74);
  cairo_line_to(cr, 0.58, 0.74);
  cairo_line_to(cr, 0.50, 0.95);
  cairo_close_path(cr);
  SetColour(cr, {1.0, 0.70, 0.0});
  cairo_fill(cr);
}

// The ship, nose up: an arrow with swept wings, pale blue with a dark rim.
void PaintShip(cairo_t* cr) {
  cairo_move_to(cr, 0.50, 0.14);
  cairo_line_to(cr, 0.86, 0.74);
  cairo_line_to(cr, 0.62, 0.66);
  cairo_line_to(cr, 0.50, 0.80);
  cairo_line_to(cr, 0.38, 0.66);
  cairo_line_to(cr, 0.14, 0.74);
  cairo_close_path(cr);
  cairo_pattern_t* hull = cairo_pattern_create_linear(0, 0.14, 0, 0.80);
  cairo_pattern_add_color_stop_rgb(hull, 0.0, 0.94, 0.98, 1.0);
  cairo_pattern_add_color_stop_rgb(hull, 1.0, 0.31, 0.76, 0.97);
  cairo_set_source(cr, hull);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(hull);
  // The width is in unit coordinates: about 9 pixels at 256 and about half a pixel at 16.
  cairo_set_line_width(cr, 0.035);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, {0.05, 0.16, 0.45});
  cairo_stroke(cr);
  // The cockpit.
  cairo_save(cr);
  // The scale turns a unit circle into a 0.06 by 0.10 ellipse; restoring before the fill keeps the
  // path's shape but drops the scale from later drawing.
  cairo_translate(cr, 0.50, 0.50);
  cairo_scale(cr, 0.06, 0.10);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, {1.0, 0.31, 0.60});
  cairo_fill(cr);
}

bool WritePng(const gen::CairoCanvas& canvas, const std::filesystem::path& file) {
  std::error_code made;
  // A failure here is not reported directly; it surfaces as a failed PNG write.
  std::filesystem::create_directories(file.parent_path(), made);
  cairo_surface_flush(canvas.surface());
  return cairo_surface_write_to_png(canvas.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

const std::vector<int>& ThemeSizes() {
  static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
  return sizes;
}

void Paint(const gen::CairoCanvas& canvas) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  // After this scale every painter works in 0 to 1 coordinates, whatever the canvas size.
  cairo_scale(cr, canvas.width(), canvas.height());
  PaintSky(cr);
  PaintBullet(cr, 0.24, 0.26, 0.065);
  PaintBullet(cr, 0.78, 0.34, 0.065);
  PaintFlame(cr);
  PaintShip(cr);
  cairo_restore(cr);
}

bool WriteIcons(const std::string& iconDir, const std::string& dataDir) {
  bool written = true;
  for (int size : ThemeSizes()) {
    gen::CairoCanvas canvas(size, size, CAIRO_ANTIALIAS_GOOD);
    Paint(canvas);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    // Using &= rather than && means every size is still written after a failure, e.g.
    // iconDir/hicolor/48x48/apps/pellunato.png.
    written &= WritePng(canvas, std::filesystem::path(iconDir) / "hicolor" / folder / "apps" / "pellunato.png");
  }
  gen::CairoCanvas window(kWindowIconSize, kWindowIconSize, CAIRO_ANTIALIAS_GOOD);
  Paint(window);
  written &= window.SaveBmp32(dataDir + "/icon.bmp");
  return written;
}

}  // namespace icon
