// The enemy sheets: the common enemies (teki_00) and each stage's enemies,
// midboss and parts (teki_0N), drawn from one table of looks per stage in
// that stage's colours.
#include <cmath>
#include <cstdio>
#include <functional>

#include "art.h"
#include "core/enemy_sprite_rows.h"
#include "machines.h"

namespace stage_art {
namespace {

enum class Look {
  kCraft,    // an air enemy or midboss from the stock bodies
  kTank,     // treaded ground vehicle
  kBunker,   // gun emplacement
  kPods,     // cluster of ground pods
  kTurret,   // heavy fortress turret
  kDrone,    // small finned drone facing right
  kOrb,      // armoured orb
  kBlob,     // jelly blob
  kMissile,  // facing right
  kGunArm,   // gun on a pivot, along +x
  kWing,     // wing plate, along +x
  kSegment,  // chain link along y; the last column is the loose end when marked
  kBlade,    // spinning blade
  kOrnament  // crest with lamps
};

struct Sprite {
  int row;
  Look look;
  Craft (*body)() = nullptr;  // for kCraft
  Facing facing = Facing::kDown;
  double fill = 0.9;          // share of the cell used
  bool alternate = false;     // second hull colour
  int wreckColumn = -1;       // the column that shows the wreck, if any
  int endColumn = -1;         // kSegment: the column drawn as the loose end
  int extraLights = 0;        // midbosses carry more lamps
};

void PaintLook(cairo_t* cr, const Sprite& s, const Paint& paint, double hw, double hh, int frame) {
  const double r = std::min(hw, hh);
  switch (s.look) {
    case Look::kCraft: {
      Craft craft = s.body();
      for (int i = 0; i < s.extraLights; ++i) craft.lights.push_back({0.25 + 0.6 * i / s.extraLights, 0.1 + 0.2 * (i % 2)});
      PaintCraft(cr, craft, paint, s.facing, hw, hh, frame);
      break;
    }
    case Look::kTank: PaintTank(cr, paint, hw * 0.85, hh, frame); break;
    case Look::kBunker: PaintBunker(cr, paint, r, frame, hw > 40 ? 2 : 1); break;
    case Look::kPods: PaintPods(cr, paint, r, frame); break;
    case Look::kTurret: PaintFortressTurret(cr, paint, r, frame); break;
    case Look::kDrone: PaintDrone(cr, paint, r, frame); break;
    case Look::kOrb: PaintOrb(cr, paint, r, frame); break;
    case Look::kBlob: PaintBlob(cr, paint, r, frame); break;
    case Look::kMissile: PaintMissile(cr, paint, hw, hh * 0.6); break;
    case Look::kGunArm: PaintGunArm(cr, paint, hw, hh); break;
    case Look::kWing: PaintWingPlate(cr, paint, hw, hh); break;
    case Look::kSegment: PaintSegment(cr, paint, hw * (1.0 - 0.12 * frame), hh * (1.0 - 0.1 * frame), frame == s.endColumn); break;
    case Look::kBlade: PaintBlade(cr, paint, hw, hh); break;
    case Look::kOrnament: PaintOrnament(cr, paint, hw, hh, frame); break;
  }
}

void PaintRow(cairo_t* cr, const std::string& sheet, const Sprite& s, int stage) {
  const Paint paint = StagePaint(stage, s.alternate);
  std::vector<Rect> cells = CellsOf(sheet, s.row);
  for (size_t c = 0; c < cells.size(); ++c) {
    CellScope scope(cr, cells[c]);
    const double hw = cells[c].w * 0.5 * s.fill, hh = cells[c].h * 0.5 * s.fill;
    if (int(c) == s.wreckColumn) {
      PaintWreck(cr, hw, hh, 40u + s.row, [&] { PaintLook(cr, s, paint, hw, hh, 0); });
    } else {
      PaintLook(cr, s, paint, hw, hh, int(c));
    }
  }
}

// Rows of the common sheet, shared by every stage (drawn in stage 4's steel).
const std::vector<Sprite> kCommon = {
    {kRowFormation, Look::kDrone, nullptr, Facing::kRight, 0.8},
    {kRowMissile, Look::kMissile, nullptr, Facing::kRight, 0.85},
    {kRowConvoy, Look::kTank, nullptr, Facing::kDown, 0.82, false, 4},
    {kRowGunEmplacement, Look::kBunker, nullptr, Facing::kDown, 0.85, true, 4},
    {kRowGroundPiece, Look::kPods, nullptr, Facing::kDown, 0.8, false, 4},
    {kRowTurret, Look::kTurret, nullptr, Facing::kDown, 0.78, true, 3},
};

// Each stage's rows: 64 is its large ground enemy and wreck; 65.. its air
// enemies, midboss and parts, as the stage loader cuts them.
std::vector<Sprite> StageSprites(int stage) {
  switch (stage) {
    case 1:
      return {{kRowLargeGround, Look::kTank, nullptr, Facing::kDown, 0.75, true, 1},
              {kRowWeaver, Look::kCraft, DartCraft, Facing::kDown, 0.9},
              {kRowHoverer, Look::kCraft, BeetleCraft, Facing::kDown, 0.8},
              {kRowClimber, Look::kCraft, MantaCraft, Facing::kDown, 0.8, true},
              {kRowMidboss1, Look::kCraft, HeavyCraft, Facing::kDown, 0.92, false, -1, -1, 3}};
    case 2:
      return {{kRowLargeGround, Look::kTurret, nullptr, Facing::kDown, 0.7, true, 1},
              {kRowTwinGunWeaver, Look::kCraft, StarCraft, Facing::kDown, 0.9},
              {kRowRingDropper, Look::kCraft, BeetleCraft, Facing::kDown, 0.8, true},
              {kRowBursterCarrier, Look::kCraft, ForkCraft, Facing::kDown, 0.8},
              {kRowMidboss2, Look::kCraft, MantaCraft, Facing::kDown, 0.92, false, -1, -1, 4}};
    case 3:
      return {{kRowLargeGround, Look::kBunker, nullptr, Facing::kDown, 0.7, true, 1},
              {kRowHelixWeaver, Look::kCraft, LanceCraft, Facing::kDown, 0.75},
              {kRowWeavingStream, Look::kCraft, DeltaCraft, Facing::kDown, 0.8, true},
              {kRowHeavyBomber, Look::kCraft, HeavyCraft, Facing::kDown, 0.92, false, -1, -1, 4},
              {kRowMidboss3, Look::kCraft, MantaCraft, Facing::kDown, 0.85, true, -1, -1, 4}};
    case 4:
      return {{kRowLargeGround, Look::kTurret, nullptr, Facing::kDown, 0.72, false, 1},
              {kRowWideFanWeaver, Look::kCraft, DartCraft, Facing::kDown, 0.9, true},
              {kRowDroneCarrier, Look::kCraft, ForkCraft, Facing::kDown, 0.8},
              {kRowMineLayer, Look::kCraft, HeavyCraft, Facing::kDown, 0.8, true},
              {kRowMineLayerCrest, Look::kOrnament, nullptr, Facing::kDown, 0.9},
              {kRowMidboss4, Look::kCraft, BeetleCraft, Facing::kDown, 0.9, false, -1, -1, 4},
              {kRowMidboss4Crest, Look::kOrnament, nullptr, Facing::kDown, 0.9, true},
              {kRowDrone, Look::kOrb, nullptr, Facing::kDown, 0.8, true}};
    case 5:
      return {{kRowLargeGround, Look::kTurret, nullptr, Facing::kDown, 0.72, true, 1},
              {kRowTurretBaseGun, Look::kGunArm, nullptr, Facing::kRight, 0.95},
              {kRowTurningGunship, Look::kCraft, StarCraft, Facing::kDown, 0.85},
              {kRowTwinGunHoverer, Look::kCraft, MantaCraft, Facing::kDown, 0.8, true},
              {kRowChainThrower, Look::kCraft, ForkCraft, Facing::kDown, 0.85},
              {kRowChainThrowerBlade, Look::kBlade, nullptr, Facing::kDown, 0.95},
              {kRowBouncingBlob, Look::kBlob, nullptr, Facing::kDown, 0.95},
              {kRowMidboss5, Look::kCraft, HeavyCraft, Facing::kDown, 0.9, true, -1, -1, 4},
              {kRowMidboss5GunPod, Look::kCraft, LanceCraft, Facing::kDown, 0.9}};
    default:
      return {{kRowLargeGround, Look::kTank, nullptr, Facing::kDown, 0.72, true, 1},
              {kRowWingedGunship, Look::kCraft, StarCraft, Facing::kDown, 0.8},
              {kRowWingedGunshipWing, Look::kWing, nullptr, Facing::kRight, 0.95, true},
              {kRowFanGunship, Look::kCraft, DeltaCraft, Facing::kDown, 0.8, true},
              {kRowSpiteMine, Look::kPods, nullptr, Facing::kDown, 0.8},
              {kRowCrossFortress, Look::kTurret, nullptr, Facing::kDown, 0.78, false, 1},
              {kRowArmedCruiser, Look::kCraft, LanceCraft, Facing::kUp, 0.9, true},
              {kRowArmedCruiserArm, Look::kSegment, nullptr, Facing::kDown, 0.8},
              {kRowMidboss6, Look::kCraft, MantaCraft, Facing::kDown, 0.9, false, -1, -1, 4},
              {kRowMidboss6Rope, Look::kSegment, nullptr, Facing::kDown, 0.8, true, -1, 1}};
  }
}

}  // namespace

void WriteCommonEnemySheet(const std::string& dir) {
  const std::string name = "teki_00.bmp";
  Canvas sheet = NewSheet(name);
  for (const Sprite& s : kCommon) PaintRow(sheet.cr(), name, s, 4);
  SaveSheet(sheet, dir, name);
}

void WriteStageEnemySheet(const std::string& dir, int stage) {
  char name[16];
  std::snprintf(name, sizeof name, "teki_%02d.bmp", stage);
  Canvas sheet = NewSheet(name);
  for (const Sprite& s : StageSprites(stage)) PaintRow(sheet.cr(), name, s, stage);
  SaveSheet(sheet, dir, name);
}

}  // namespace stage_art
