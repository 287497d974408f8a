// The shared look of the front end: one night-sky palette, framed panels,
// text styles and the floating-note motif, so every screen belongs together.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

namespace palette {
const Rgba kNight = Hex(0x0E0B24);
const Rgba kIndigo = Hex(0x231A52);
const Rgba kViolet = Hex(0x4B2C7E);
const Rgba kDusk = Hex(0x8A4C9C);
const Rgba kRose = Hex(0xFF8FC6);
const Rgba kGold = Hex(0xFFD46E);
const Rgba kCyan = Hex(0x86E6FF);
const Rgba kInk = Hex(0x16122C);
const Rgba kPaper = Hex(0xF4F0FF);
}  // namespace palette

// Full-size backdrop: a dusk gradient with a few nebula glows and stars.
// The seed varies the scatter between screens.
void NightSky(cairo_t* cr, int w, int h, uint32_t seed, const Rgba& top = palette::kNight,
              const Rgba& bottom = palette::kViolet);
void StarField(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed);
// A few faint music notes drifting over a region.
void NoteDrift(cairo_t* cr, double x, double y, double w, double h, int count, uint32_t seed,
               const Rgba& colour);
// The framed translucent panel that holds text on every screen.
void Panel(cairo_t* cr, double x, double y, double w, double h, double opacity = 0.78);
// A small gold caption bar (the heading of a panel) at most `room` pixels
// wide; false when the text makes it wider (see DrawFitting).
bool PanelTab(cairo_t* cr, double x, double y, const std::string& text, double room);

// Letters a word into its place, `room` pixels wide. A word that needs more
// is named on stderr and the call returns false, so that a translation too
// long for its place fails the picture (and the build) instead of running
// over the neighbouring art.
bool DrawFitting(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s,
                 double room);
// The same check alone, for words set by hand (width measured in style s).
bool Fits(cairo_t* cr, const std::string& text, const TextStyle& s, double room);

// Bulleted paragraphs wrapped to a width; returns the y below the last one.
double BulletList(cairo_t* cr, double x, double y, double width,
                  const std::vector<std::string>& items, double size, double gap = 4);
// A key cap with its label, as the manual shows keys; returns its width.
double KeyCap(cairo_t* cr, double x, double y, const std::string& label, double height = 20);

// A ring ornament: circles, a star polygon {points/step} and notes, light on
// transparent so it can be added onto a backdrop. Variant 0 is cyan, 1 rose.
void MagicCircle(cairo_t* cr, double cx, double cy, double r, int points, int step, int variant);

// Text styles of the front end.
TextStyle Heading(double size);   // big title lettering: white, dark edge, soft shadow
TextStyle Body(double size);      // running Japanese text
TextStyle Latin(double size, bool bold = true);
TextStyle Accent(double size);    // gold labels

}  // namespace art
