// Painters for the enemies' bodies and parts, shared by the enemy and boss
// sheets. Each draws around the current origin inside a box of half sizes
// (hw, hh), in the colours of a Paint.
#pragma once
#include "craft.h"

namespace stage_art {

enum class Facing { kDown, kUp, kRight };

// A craft from the stock bodies, turned to face the given way and fitted
// into the box.
void PaintCraft(cairo_t* cr, const Craft& craft, const Paint& paint, Facing facing, double hw, double hh, int frame,
                int damage = 0);

// Ground machines seen from above; `frame` animates treads and lights.
void PaintTank(cairo_t* cr, const Paint& paint, double hw, double hh, int frame);
void PaintBunker(cairo_t* cr, const Paint& paint, double r, int frame, int barrels);
void PaintPods(cairo_t* cr, const Paint& paint, double r, int frame);
void PaintFortressTurret(cairo_t* cr, const Paint& paint, double r, int frame);

// Round things: a drone with fins facing right, an armoured orb, a jelly blob.
void PaintDrone(cairo_t* cr, const Paint& paint, double r, int frame);
void PaintOrb(cairo_t* cr, const Paint& paint, double r, int frame);
void PaintBlob(cairo_t* cr, const Paint& paint, double r, int frame);
void PaintMissile(cairo_t* cr, const Paint& paint, double hw, double hh);  // faces right

// Limbs that the game turns about their root: they lie along +x from the
// box's left edge.
void PaintGunArm(cairo_t* cr, const Paint& paint, double hw, double hh);
void PaintWingPlate(cairo_t* cr, const Paint& paint, double hw, double hh);
void PaintClaw(cairo_t* cr, const Paint& paint, double hw, double hh);
// A chain link that lies along the y axis (the game turns it a quarter).
void PaintSegment(cairo_t* cr, const Paint& paint, double hw, double hh, bool end);
// A long blade spinning about its centre, along the y axis.
void PaintBlade(cairo_t* cr, const Paint& paint, double hw, double hh);
// A decorative halo or crest hanging on a larger machine.
void PaintOrnament(cairo_t* cr, const Paint& paint, double hw, double hh, int frame);

// Draws the intact picture through `paint`, then darkens and scorches it:
// the wreck a ground enemy leaves behind.
template <typename Draw>
void PaintWreck(cairo_t* cr, double hw, double hh, uint32_t seed, Draw draw) {
  cairo_push_group(cr);
  draw();
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, 0.08, 0.06, 0.05, 0.6);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  DrawDamage(cr, 2, hw * 0.8, hh * 0.8, seed);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

Paint StagePaint(int stage, bool alternate);

}  // namespace stage_art
