// The manual page reached from the title menu: controls, rules and scoring,
// in the words of assets/front/manual.txt.
#include "front_art.h"
#include "look.h"

namespace art {
namespace {

using namespace palette;

// The key rows, then the pad note under them; the note keeps clear of the
// panel's lower edge.
bool DrawControls(cairo_t* cr, double x, double y, double w, const ManualTexts& t) {
  // Rows start 22 below the panel top and step 23, so with n keys the pad note starts at y + 24 +
  // 23n. The result checks only the tab and the note's bottom, which must stay 8 above the edge of
  // the 262-pixel panel.
  constexpr double kHeight = 262, kRowStep = 23, kMargin = 8;
  Panel(cr, x, y, w, kHeight);
  const bool tabFits = PanelTab(cr, x + 12, y - 10, t.controlsTab, w - 24);
  TextStyle what = Body(13);
  double ry = y + 22;
  for (const auto& [key, action] : t.keys) {
    KeyCap(cr, x + 14, ry, key, 19);
    DrawText(cr, action, x + 104, ry + 2, what);
    ry += kRowStep;
  }
  TextStyle pad = Body(12);
  pad.fill = kCyan;
  pad.wrapWidth = int(w - 28);
  const double padHeight = DrawText(cr, t.pad, x + 14, ry + 2, pad);
  return tabFits && ry + 2 + padHeight <= y + kHeight - kMargin;
}

bool DrawRules(cairo_t* cr, double x, double y, double w, const ManualTexts& t) {
  Panel(cr, x, y, w, 262);
  const bool tabFits = PanelTab(cr, x + 12, y - 10, t.rulesTab, w - 24);
  BulletList(cr, x + 12, y + 22, w - 24, t.rules, 13, 6);
  return tabFits;
}

bool DrawScoring(cairo_t* cr, double x, double y, double w, const ManualTexts& t) {
  Panel(cr, x, y, w, 104);
  const bool tabFits = PanelTab(cr, x + 12, y - 10, t.scoringTab, w - 24);
  // Two columns with 12 pixels at each edge and between them: for w 604, half is 284, and 12 + 284
  // + 12 + 284 + 12 = 604.
  const double half = (w - 36) / 2;
  BulletList(cr, x + 12, y + 18, half, t.scoringLeft, 12, 4);
  BulletList(cr, x + 24 + half, y + 18, half, t.scoringRight, 12, 4);
  return tabFits;
}

}  // namespace

bool MakeManual(const std::string& dataDir, const ManualTexts& texts) {
  Canvas c(640, 480);
  cairo_t* cr = c.cr();
  NightSky(cr, 640, 480, 2, kNight, Hex(0x2A1B5C));
  NoteDrift(cr, 0, 0, 640, 480, 14, 21, kCyan);
  DrawText(cr, texts.heading, 22, 10, Heading(32));
  TextStyle sub = Latin(13);
  sub.fill = kGold;
  DrawText(cr, texts.subheading, 200, 26, sub);
  bool fits = DrawControls(cr, 18, 64, 300, texts);
  // Each panel call comes before && fits, so every panel is drawn even after an earlier overflow.
  // The picture is saved whatever fits says.
  fits = DrawRules(cr, 330, 64, 292, texts) && fits;
  fits = DrawScoring(cr, 18, 340, 604, texts) && fits;
  TextStyle back = Body(13);
  back.align = Align::kCentre;
  back.fill = kGold;
  DrawText(cr, texts.back, 320, 456, back);
  return c.SaveBmp32(dataDir + "/manual.bmp") && fits;
}

}  // namespace art
