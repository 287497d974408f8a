// The boss sheets (boss_0N): each boss in its three damage steps where the
// game shows them, the body sprites hung under it, and the last boss's
// many parts, in the stage's colours.
#include <cmath>
#include <cstdio>
#include <functional>

#include "art.h"
#include "machines.h"
#include "palette.h"

namespace stage_art {
namespace {

// A boss body: a stock craft grown with armour, twin guns under the nose
// (where the game's twin muzzles are) and a ring of lamps round its core.
Craft BossBody(Craft base) {
  base.guns.push_back({0.5, 0.2});
  base.gunLength = 0.5;
  for (int i = 0; i < 3; ++i) base.lights.push_back({0.2 + 0.18 * i, -0.05 + 0.22 * i});
  base.lights.push_back({0, 0.2});
  base.lightRadius = 0.06;
  return base;
}

void PaintBossFrames(cairo_t* cr, const std::string& sheet, int stage, Craft (*body)(), double fill) {
  const Paint paint = StagePaint(stage, false);
  std::vector<Rect> cells = CellsOf(sheet, 96);
  for (size_t d = 0; d < cells.size(); ++d) {
    CellScope scope(cr, cells[d]);
    const double hw = cells[d].w * 0.5 * fill, hh = cells[d].h * 0.5 * fill;
    Glow(cr, 0, 0, std::min(hw, hh) * 0.9, Lighter(paint.glow, 0.4), paint.glow, 0.35);
    PaintCraft(cr, BossBody(body()), paint, Facing::kDown, hw, hh, int(d), int(d));
  }
}

// The wide assembly shown under the bosses of stages 1 to 4: wing plates
// spread to both sides with engine pods; the frames alternate their lamps.
void PaintBodySprite(cairo_t* cr, const std::string& sheet, int stage) {
  const Paint paint = StagePaint(stage, true);
  std::vector<Rect> cells = CellsOf(sheet, 128);
  for (size_t f = 0; f < cells.size(); ++f) {
    CellScope scope(cr, cells[f]);
    const double hw = cells[f].w * 0.5, hh = cells[f].h * 0.5;
    for (int side = -1; side <= 1; side += 2) {
      Saved s(cr);
      cairo_scale(cr, side, 1);
      cairo_translate(cr, hw * 0.5, 0);
      PaintWingPlate(cr, paint, hw * 0.46, hh * 0.8);
      EllipsePath(cr, hw * 0.15, hh * 0.45, hh * 0.22, hh * 0.3);
      DomeFill(cr, paint.wing, hw * 0.15, hh * 0.45, hh * 0.3, 1.5);
      Glow(cr, hw * 0.15, hh * 0.75, hh * (0.2 + 0.08 * f), Rgb{1, 1, 1}, paint.glow, 0.9);
    }
    RoundRectPath(cr, -hw * 0.18, -hh * 0.6, hw * 0.36, hh * 1.2, hh * 0.3);
    ShadeFill(cr, paint.hull, hh, 2);
    Glow(cr, 0, 0, hh * 0.3, Rgb{1, 1, 1}, paint.glow, 0.6 + 0.3 * f);
  }
}

// Stage 5's seraph: a haloed core, two wing cores and a hanging wing whose
// root is at the picture's upper left (the game hangs it from there).
void PaintSeraph(cairo_t* cr, const std::string& sheet) {
  const Paint paint = StagePaint(5, false), alt = StagePaint(5, true);
  {
    CellScope scope(cr, CellsOf(sheet, 96)[0]);
    Glow(cr, 0, 0, 120, Lighter(paint.glow, 0.3), paint.glow, 0.4);
    SetColor(cr, Lighter(paint.trim, 0.3), 0.9);
    cairo_set_line_width(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -10, 96, 0, 2 * kPi);
    cairo_stroke(cr);
    PaintCraft(cr, BossBody(BeetleCraft()), paint, Facing::kDown, 84, 110, 0);
    PaintOrb(cr, alt, 34, 0);
  }
  {
    CellScope scope(cr, CellsOf(sheet, 97)[0]);
    PaintOrb(cr, alt, 30, 2);
  }
  {
    CellScope scope(cr, CellsOf(sheet, 98)[0]);
    Glow(cr, 0, 0, 28, Rgb{1, 1, 1}, paint.glow, 0.7);
    PolygonPath(cr, {{0, -20}, {14, 0}, {0, 20}, {-14, 0}});
    ShadeFill(cr, paint.trim, 20, 1.5);
  }
  CellScope scope(cr, CellsOf(sheet, 128)[0]);
  const Point root{-48, -76};
  for (int k = 0; k < 6; ++k) {
    Saved s(cr);
    cairo_translate(cr, root.x, root.y);
    cairo_rotate(cr, -0.05 - k * 0.15);
    const double len = 190 - 14 * k;
    MirroredPath(cr, {{0, 0}, {9, len * 0.15}, {12, len * 0.7}, {0, len}});
    ShadeFill(cr, k % 2 ? paint.hull : alt.hull, len * 0.5, 1.5);
  }
  EllipsePath(cr, root.x, root.y, 14, 14);
  DomeFill(cr, paint.glow, root.x, root.y, 14, 1.5);
}

void One(cairo_t* cr, const std::string& sheet, int row, int column, const std::function<void(double, double)>& draw) {
  Rect cell = CellsOf(sheet, row)[column];
  CellScope scope(cr, cell);
  draw(cell.w * 0.5, cell.h * 0.5);
}

// Stage 6's sovereign: core, torso, shell, head, arms, pods, tail and chains.
void PaintSovereign(cairo_t* cr, const std::string& sheet) {
  const Paint paint = StagePaint(6, false), alt = StagePaint(6, true);
  One(cr, sheet, 96, 0, [&](double hw, double) {  // the core
    Glow(cr, 0, 0, hw, Rgb{1, 1, 1}, paint.glow, 0.6);
    PaintOrb(cr, alt, hw * 0.7, 1);
    Glow(cr, 0, 0, hw * 0.3, Rgb{1, 1, 1}, Hex(0xFFB040), 0.9);
  });
  One(cr, sheet, 97, 0, [&](double hw, double hh) {  // the torso, under the core
    PaintCraft(cr, BossBody(HeavyCraft()), paint, Facing::kDown, hw * 0.95, hh * 0.95, 0);
  });
  One(cr, sheet, 98, 0, [&](double hw, double) {  // the lower body: a shell round the core
    for (int k = 0; k < 8; ++k) {
      Saved s(cr);
      cairo_rotate(cr, k * kPi / 4 + kPi / 8);
      PolygonPath(cr, {{-hw * 0.22, -hw * 0.5}, {hw * 0.22, -hw * 0.5}, {hw * 0.36, -hw * 0.92}, {-hw * 0.36, -hw * 0.92}});
      ShadeFill(cr, k % 2 ? paint.hull : alt.hull, hw, 2);
      Glow(cr, 0, -hw * 0.72, hw * 0.07, Rgb{1, 1, 1}, paint.glow, 0.8);
    }
  });
  One(cr, sheet, 99, 0, [&](double hw, double) {  // the head: a crowned mask
    MirroredPath(cr, {{0, -hw * 0.8}, {hw * 0.25, -hw * 0.55}, {hw * 0.5, -hw * 0.85}, {hw * 0.55, -hw * 0.2},
                      {hw * 0.4, hw * 0.4}, {hw * 0.15, hw * 0.7}, {0, hw * 0.75}});
    ShadeFill(cr, Lighter(paint.trim, 0.1), hw, 2.5);
    for (int side = -1; side <= 1; side += 2) {
      PolygonPath(cr, {{side * hw * 0.08, -hw * 0.05}, {side * hw * 0.38, -hw * 0.15}, {side * hw * 0.3, hw * 0.08}});
      SetColor(cr, Hex(0x1A0404));
      cairo_fill(cr);
      Glow(cr, side * hw * 0.25, -hw * 0.05, hw * 0.12, Rgb{1, 1, 1}, paint.glow, 0.95);
    }
  });
  One(cr, sheet, 100, 0, [&](double hw, double hh) { PaintGunArm(cr, alt, hw, hh * 0.7); });  // upper arm
  One(cr, sheet, 101, 0, [&](double hw, double hh) { PaintClaw(cr, paint, hw, hh); });        // hand
  One(cr, sheet, 102, 0, [&](double hw, double hh) { PaintWingPlate(cr, alt, hw, hh * 0.7); });  // side arm
  One(cr, sheet, 103, 0, [&](double hw, double hh) { PaintClaw(cr, alt, hw, hh); });         // side claw
  One(cr, sheet, 104, 0, [&](double hw, double hh) {  // side pod
    PaintCraft(cr, BeetleCraft(), alt, Facing::kDown, hw * 0.85, hh * 0.85, 0);
  });
  One(cr, sheet, 105, 0, [&](double hw, double hh) { PaintGunArm(cr, paint, hw, hh); });  // pod gun
  One(cr, sheet, 106, 0, [&](double hw, double hh) {  // tail root
    PaintSegment(cr, paint, hw * 0.6, hh * 0.9, false);
    Glow(cr, 0, 0, hw * 0.3, Rgb{1, 1, 1}, paint.glow, 0.8);
  });
  std::vector<Rect> tail = CellsOf(sheet, 107);
  for (size_t k = 0; k < tail.size(); ++k) {
    CellScope scope(cr, tail[k]);
    PaintSegment(cr, k % 2 ? alt : paint, 26 * (1 - 0.1 * k), 30 * (1 - 0.1 * k), k + 1 == tail.size());
  }
  One(cr, sheet, 108, 0, [&](double hw, double hh) { PaintGunArm(cr, alt, hw, hh * 0.6); });  // claw arm
  One(cr, sheet, 109, 0, [&](double hw, double hh) { PaintClaw(cr, paint, hw, hh); });        // claw
  One(cr, sheet, 110, 0, [&](double hw, double) {  // satellites and the final form
    Glow(cr, 0, 0, hw, Rgb{1, 1, 1}, paint.glow, 0.8);
    PaintOrb(cr, paint, hw * 0.75, 0);
  });
  std::vector<Rect> chain = CellsOf(sheet, 111);
  for (size_t k = 0; k < chain.size(); ++k) {
    CellScope scope(cr, chain[k]);
    PaintSegment(cr, alt, 11 * (1 - 0.1 * k), 14 * (1 - 0.1 * k), false);
  }
}

}  // namespace

void WriteBossSheet(const std::string& dir, int stage) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "boss_%02d.bmp", stage);
  const std::string name = buffer;
  Canvas sheet = NewSheet(name);
  cairo_t* cr = sheet.cr();
  switch (stage) {
    case 1: PaintBossFrames(cr, name, 1, HeavyCraft, 0.92); PaintBodySprite(cr, name, 1); break;
    case 2: PaintBossFrames(cr, name, 2, BeetleCraft, 0.92); PaintBodySprite(cr, name, 2); break;
    case 3: PaintBossFrames(cr, name, 3, MantaCraft, 0.95); PaintBodySprite(cr, name, 3); break;
    case 4: PaintBossFrames(cr, name, 4, ForkCraft, 0.9); PaintBodySprite(cr, name, 4); break;
    case 5: PaintSeraph(cr, name); break;
    default: PaintSovereign(cr, name); break;
  }
  SaveSheet(sheet, dir, name);
}

}  // namespace stage_art
