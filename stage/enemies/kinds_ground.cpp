// Ground enemies ride on the current map layer, are harmless to touch and
// leave wrecks that scroll away with the ground: convoys (101), gun
// emplacements (102), ground pieces and their cluster (103, 104), the turret
// (105), each stage set's large ground enemy (106..110, 112, 114) with the
// turret of 110 (111), and the late ground piece (113).
#include <cstdint>

#include "core/fixed_math.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_common.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

using enum EnemyField;

namespace {
// One road tile. RoadAt's map cells are 65536 position units wide, which is 64 pixels at kPx 1024.
constexpr int kTile = 64;  // pixels

// Holds the InitKind constants, the EnemyDeathStep arguments, the wreck frame shown while dying
// (below 0 means no wreck, see RunGround) and the leave margin.
struct Ground {
  KindConstants constants;
  DeathConstants death;
  int wreckFrame;
  int leaveMargin;  // below the bottom, pixels
};

// A placed ground enemy enters 128 pixels above the top, facing right.
void StartGround(int slot, const Ground& g) {
  InitKind(slot, g.constants);
  // Group 0 marks the slot as standalone; kinds that own parts open a group later in their start
  // step. x stays where the map placed the enemy.
  Enemies(kGroup, slot) = 0;
  Enemies(kY, slot) = -128 * kPx;
  Enemies(kMoveAngle, slot) = 0;
  Enemies(kDrawAngle, slot) = 0;
}

// Phase 0 of most ground kinds is over in their first frame.
void EndFirstPhase(int slot) {
  // InitKind left phaseTimer at 0, so the first call takes it to -1, ends phase 0 and resets the
  // timer to 0. The && leaves the timer untouched once the phase is 1.
  if (Enemies(kPhase, slot) == 0 && --Enemies(kPhaseTimer, slot) < 0) {
    Enemies(kPhaseTimer, slot) = 0;
    Enemies(kPhase, slot) = 1;
  }
}

// Only the top edge is tested: any y below the top counts, even past the bottom.
bool OnScreen(int slot) { return Enemies(kY, slot) > 0; }
bool PlayerClose(int slot, int radius) {
  // radius is in pixels and is measured from the body centre, not from the muzzle.
  return PlayerWithin(radius, Enemies(kX, slot), Enemies(kY, slot));
}

// y grows downward, so this is true once the body passes the bottom plus the margin.
bool LeftBelow(int slot, int marginPixels) { return Enemies(kY, slot) > FieldBottom(marginPixels); }

void LeaveAlone(int slot) {
  // Frees this slot alone and clears its group. Slots sharing that group stay, unlike with
  // FreeGroup.
  Enemies(kState, slot) = kEnemyFree;
  Enemies(kGroup, slot) = 0;
}

// Three bullets about the aim, speed 16, from the body.
void AimedTriple(int slot, BulletKind kind, int spread) {
  // Reads the muzzle, so SetMuzzle must already have run this frame. With spread 16 the loop fires
  // at aim - 16, aim and aim + 16.
  const int x = MuzzleX(slot);
  const int y = MuzzleY(slot);
  const int aim = AimFrom(x, y);
  int last = kSpawnRefused;
  for (int d = -spread; d <= spread; d += spread)
    last = SpawnBullet({.angle = WrapAngle(aim + d), .x = x, .y = y, .speed = 16, .kind = kind});
  VolleySound(last, kSoundVolley1);
}

// ---------------------------------------------------------------------------
// 101: a convoy of eight that sets off 48 frames apart and follows the road
// tiles of the current map layer, turning right wherever the road ends.

constexpr Ground kConvoy = {
    .constants = {.health = 120,
                  .score = 500,
                  .drops = {0, 0, 4},
                  .halfWidth = 32,
                  .halfHeight = 32,
                  .layer = 3,
                  .contactClass = 2,
                  .imageRow = kRowConvoy,
                  .deathSound = kSoundBlast2},
    .death = {.duration = 4, .margin = 64, .blast = 1, .mode = 4},
    .wreckFrame = 4,
    .leaveMargin = 128,
};
// Eight vehicles in all: the placed one plus seven copies attached in StartConvoy.
constexpr int kConvoyLength = 8;
// The k-th copy starts its drive 48 x k frames after the placed vehicle.
constexpr int kConvoySpacing = 48;

// The road byte of the current layer at a point; off the map is no road.
bool RoadAt(int x, int y) {
  const int layer = CurrentLayer;
  // With no valid current layer there is no road anywhere.
  if (layer < 0 || layer >= kMapLayers) return false;
  const int64_t column =
      (int64_t(x) + int64_t(MapWidthTiles / 2) * 65536 - Layers(kX, layer)) / 65536;
  // Adding half a cell rounds to the nearest row. For example, y 40000 with layer y 0 gives (40000
  // + 32768) / 65536 = row 1.
  const int64_t shifted = int64_t(y) - Layers(kY, layer) + 32768;
  // A negative value is rejected before the division, because truncation toward zero would put
  // points just above the map into row 0.
  if (shifted < 0) return false;
  const int64_t row = shifted / 65536;
  if (column < 0 || column >= kMapColumns || row >= kMapRows) return false;
  // Any cell other than kEmptyCell counts as road.
  return MapCell(int(column), int(row), layer) != kEmptyCell;
}

void StartConvoy(int slot) {
  StartGround(slot, kConvoy);
  // Parameter 255 falls back to 4. Bits 0..3 pick the heading in steps of 64 units, and the rest
  // picks the start delay in steps of 60 frames. Parameter 4 gives heading 256 and no delay; 35
  // gives heading 192 and a 120-frame delay.
  const int param = Enemies(kSpawnParam, slot) == 255 ? 4 : Enemies(kSpawnParam, slot);
  Enemies(kSpeed, slot) = 8;
  Enemies(kMoveAngle, slot) = (param % 16) * 64;
  Enemies(kPhaseTimer, slot) = (param / 16) * 60;
  VelocityFromAngle(slot);
  for (int k = 1; k < kConvoyLength; ++k) {
    // Each copy is the same kind with part index 0, and its timer adds 48 frames per place in the
    // line. The seventh copy waits the placed vehicle's delay plus 336 frames.
    const int copy = AttachPart(1, 0, slot, kKindConvoy, 0);
    Enemies(kPhaseTimer, copy) = Enemies(kPhaseTimer, slot) + kConvoySpacing * k;
  }
}

void ConvoyFire(int slot) {
  const int f = Enemies(kFireClock, slot);
  // The timer is -1 when driving starts and gains 1 in each ConvoyDrive. Because it is read here
  // before this frame's gain, no shot comes before the 123rd driving frame.
  if (Enemies(kPhaseTimer, slot) <= 120 || !OnScreen(slot) || FireHeld()) return;
  // Glow at clock 1 of each 160-frame cycle and the triple 63 frames later, at 64. There is no
  // triple while the player is within 96 pixels.
  if (f % 160 == 1) MuzzleFlash(slot, 0);
  if (f % 160 == 64 && !PlayerClose(slot, 96)) AimedTriple(slot, kBulletRow1, 16);
}

void ConvoyDrive(int slot) {
  // Velocity comes from the heading before any turn. The probe and the move below both use it, so
  // a turn made here shows next frame.
  VelocityFromAngle(slot);
  // The probe point is one tile ahead along the sign of each velocity component, so a diagonal
  // heading probes the diagonal neighbour.
  const int aheadX = Enemies(kX, slot) + Sign(Enemies(kVx, slot)) * kTile * kPx;
  const int aheadY = Enemies(kY, slot) + Sign(Enemies(kVy, slot)) * kTile * kPx;
  // With no road ahead, a quarter turn (256 units) is added to the heading; the vehicle still
  // moves this frame on its old velocity.
  if (!RoadAt(aheadX, aheadY))
    Enemies(kMoveAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + 256);
  Enemies(kPhaseTimer, slot) += 1;
  Move(slot);
  // The vehicle moves by its own velocity and then by the layer's scroll, so it drives along the
  // map while the map moves.
  RideGround(slot);
}

bool ConvoyGone(int slot) {
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // The leave margin is 256 pixels past either side and 128 above or below.
  return x < (MapLeft - 256) * kPx || x > (MapRight + 256) * kPx || y > FieldBottom(128) ||
         y < FieldTop(128);
}

void Convoy(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      StartConvoy(slot);
      return;
    case kEnemyAlive:
      // Tread frames 0..3 change every 4 frames. The heading lives in kMoveAngle, but the sprite
      // is always drawn at angle 0.
      CycleAnimation(slot, 4, 3);
      Enemies(kDrawAngle, slot) = 0;
      if (Enemies(kPhase, slot) == 0) {
        // While waiting, the vehicle only rides with the ground, so it keeps its map spot. Unlike
        // EndFirstPhase, this leaves the timer at -1.
        RideGround(slot);
        if (--Enemies(kPhaseTimer, slot) < 0) Enemies(kPhase, slot) = 1;
      } else {
        AdvanceFireClock(slot);
        SetMuzzle(slot);
        ConvoyFire(slot);
        ConvoyDrive(slot);
      }
      // Each vehicle leaves on its own, so copies still on the road stay alive.
      if (ConvoyGone(slot)) LeaveAlone(slot);
      return;
    case kEnemyDying:
      // Wreck frame 4 comes right after the four tread frames 0..3.
      WreckAndDie(slot, kConvoy.wreckFrame, kConvoy.death);
      return;
  }
}

// ---------------------------------------------------------------------------
// The simple ground kinds: a shared frame with each kind's fire.

struct GroundScript {
  Ground ground;
  // Runs once, in the placed frame after StartGround, so it can override any field StartGround
  // set.
  void (*start)(int slot);
  // Runs first in each alive frame, before the phase check and the ground ride.
  void (*animate)(int slot);
  // Runs each alive frame after the muzzle is set. It also carries per-frame work that never
  // shoots, such as TurretBaseShield.
  void (*fire)(int slot);
  int muzzleAbove;        // pixels above the centre
  bool countsPhaseTimer;  // the large enemies 106..110
  // When set, passing the bottom frees the whole group with FreeGroup; otherwise only this slot
  // leaves.
  bool leavesWithGroup;
  void (*dying)(int slot);  // extra work of each dying frame, or nullptr
};

void RunGround(int slot, const GroundScript& s) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      StartGround(slot, s.ground);
      if (s.start != nullptr) s.start(slot);
      return;
    case kEnemyAlive:
      if (s.animate != nullptr) s.animate(slot);
      EndFirstPhase(slot);
      // The ground ride comes before SetMuzzle, so shots leave from this frame's position.
      RideGround(slot);
      // Counted after EndFirstPhase, so the timer is 1 on the first phase-1 frame and then holds
      // the number of frames alive.
      if (s.countsPhaseTimer) Enemies(kPhaseTimer, slot) += 1;
      // Negated because y grows downward: muzzleAbove 32 puts the muzzle 32 pixels above the
      // centre.
      SetMuzzle(slot, 0, -s.muzzleAbove);
      if (s.fire != nullptr) s.fire(slot);
      if (LeftBelow(slot, s.ground.leaveMargin)) {
        if (s.leavesWithGroup) {
          FreeGroup(slot);
        } else {
          LeaveAlone(slot);
        }
      }
      return;
    case kEnemyDying:
      if (s.dying != nullptr) s.dying(slot);
      // Only a negative wreckFrame (113) skips the wreck and takes the plain death step.
      if (s.ground.wreckFrame >= 0) {
        WreckAndDie(slot, s.ground.wreckFrame, s.ground.death);
      } else {
        EnemyDeathStep(slot, s.ground.death.duration, s.ground.death.margin, s.ground.death.blast,
                       s.ground.death.mode);
      }
      return;
  }
}

template <const GroundScript* S>
void GroundKind(int slot) {
  RunGround(slot, *S);
}

void Treads(int slot) { CycleAnimation(slot, 4, 3); }

// The usual clock with the glow at 1 and `fire` at `value` of `period`, on
// screen, unheld and with the player not within `radius`.
bool GroundVolleyAt(int slot, int period, int value, int radius) {
  // Advances the clock itself, so a fire step that calls this must not advance it again. The clock
  // also runs off screen; only the glow and the shot wait for it.
  AdvanceFireClock(slot);
  const int f = Enemies(kFireClock, slot);
  if (!OnScreen(slot) || FireHeld()) return false;
  // With period 256 and value 64, the glow shows on clocks 1, 257 and so on, and the shot comes on
  // 64, 320 and so on, 63 frames after each glow.
  if (f % period == 1) MuzzleFlash(slot, 0);
  return f % period == value && !PlayerClose(slot, radius);
}

// 102: an emplacement firing aimed triples.
void GunEmplacementFire(int slot) {
  // A player within 96 pixels cancels the triple, but the glow still shows.
  if (GroundVolleyAt(slot, 256, 64, 96)) AimedTriple(slot, kBulletRow1, 16);
}

// 103 and 104: ground pieces, alone or in a cluster of eight on an ellipse.
void GroundPieceStart(int slot) { NewGroup(slot); }
void GroundPieceClusterStart(int slot) {
  // The cluster opens a group and attaches eight kind-103 pieces with indices 0..7. Its
  // leavesWithGroup frees them with it.
  NewGroup(slot);
  for (int k = 0; k < 8; ++k) AttachPart(1, k, slot, kKindGroundPiece, 0);
}

// 105: a turret nodding through frames 0, 1, 2, 1, ... firing six waves of
// nine.
void TurretStart(int slot) {
  Enemies(kAnimFrame, slot) = 0;
  Enemies(kAnimCounter, slot) = 0;
  // Frame 0 with direction 1 starts the nod moving up toward frame 1.
  Enemies(kAnimDir, slot) = 1;
}

void Nod(int slot) {
  // The counter runs 1..5. Four calls return early, and the fifth resets the counter and steps the
  // frame, so each frame shows for five frames.
  if (++Enemies(kAnimCounter, slot) <= 4) return;
  Enemies(kAnimCounter, slot) = 0;
  Enemies(kAnimFrame, slot) += Enemies(kAnimDir, slot);
  // Reaching either end reverses the direction: 0, 1, 2, 1, 0, 1, ...
  if (Enemies(kAnimFrame, slot) == 0 || Enemies(kAnimFrame, slot) == 2)
    Enemies(kAnimDir, slot) = -Enemies(kAnimDir, slot);
}

void TurretFire(int slot) {
  // Glow at clock 1 and the volley at 60 of each 256-frame cycle. There is no volley while the
  // player is within 128 pixels.
  if (!GroundVolleyAt(slot, 256, 60, 128)) return;
  const int aim = AimFrom(MuzzleX(slot), MuzzleY(slot));
  int last = kSpawnRefused;
  // Six waves of nine make 54 bullets. Each wave spans aim - 128 to aim + 128 in steps of 32. Each
  // wave is turned 8 units further than the one before, flies one speed faster and is delayed 4
  // frames more. Wave 5's last bullet goes at aim + 168, speed 21, delay 20.
  for (int w = 0; w < 6; ++w) {
    for (int j = 0; j < 9; ++j) {
      last = SpawnBullet({.angle = WrapAngle(aim - 128 + 8 * w + 32 * j),
                          .x = MuzzleX(slot),
                          .y = MuzzleY(slot),
                          .speed = 16 + w,
                          .kind = kBulletSpinning5,
                          .delay = 4 * w});
    }
  }
  // The sound depends only on the last of the 54 spawns.
  VolleySound(last, kSoundVolley3);
}

// 106: two streams turning opposite ways about straight down, after a
// long silence.
void TwinStreamFortFire(int slot) {
  // Step 2 keeps the clock even from an even start, so f % 32 == 0 comes every 16 unheld frames.
  AdvanceFireClock(slot, 2);
  const int f = Enemies(kFireClock, slot);
  // Silent for the first 384 frames alive, and whenever the player is within 128 pixels.
  if (Enemies(kPhaseTimer, slot) <= 384 || f % 32 != 0 || FireHeld() || PlayerClose(slot, 128))
    return;
  int last = kSpawnRefused;
  for (int i = 0; i < 4; ++i) {
    // Successive volleys are 32 clock units apart, so both streams turn 32 units between volleys.
    const int b = WrapAngle(f + 8 * i);
    SpawnBullet({.angle = WrapAngle(b + 256),
                 .x = MuzzleX(slot),
                 .y = MuzzleY(slot),
                 .speed = 16 + 2 * i,
                 .kind = kBulletRow1,
                 .delay = 4 * i});
    // 1280 - b wraps to 256 - b, the mirror of b + 256 about straight down. f 64 with i 0 gives
    // 320 and 192, each 64 units from straight down.
    last = SpawnBullet({.angle = WrapAngle(1280 - b),
                        .x = MuzzleX(slot),
                        .y = MuzzleY(slot),
                        .speed = 16 + 2 * i,
                        .kind = kBulletRow1,
                        .delay = 4 * i});
  }
  // Only the second stream's last spawn decides the sound.
  VolleySound(last, kSoundVolley1);
}

// 107: a ring of 64 late homers released from a circle above its centre.
void RingFortFire(int slot) {
  if (!GroundVolleyAt(slot, 256, 64, 128)) return;
  int last = kSpawnRefused;
  for (int i = 0; i < 64; ++i) {
    // 64 points 16 units apart make a full ring.
    const int a = 16 * i;
    // d runs -4..3 across each eight bullets, so the speed runs -24, -22, -20, -18, -16, -18, -20,
    // -22 and then repeats.
    const int d = i % 8 - 4;
    // Each bullet starts on a circle whose centre is 128 x 256 position units (32 pixels) above
    // the body. It heads a quarter turn from its point's angle, with negative speed.
    last = SpawnBullet({.angle = WrapAngle(a + 256),
                        .x = Enemies(kX, slot) + Cos(a) * 256,
                        .y = Enemies(kY, slot) + (Sin(a) - 128) * 256,
                        .speed = -16 - 2 * (d < 0 ? -d : d),
                        .kind = kBulletLateHoming});
  }
  VolleySound(last, kSoundVolley4);
}

// 108: sprays along the ground to both sides without pause or mercy.
void SideGunFortFire(int slot) {
  // Runs its own clock and fires both sides on every fourth unheld clock value. There is no screen
  // check, no player-distance check and no sound.
  AdvanceFireClock(slot);
  if (Enemies(kFireClock, slot) % 4 != 0 || FireHeld()) return;
  // The two shots start 48 pixels to the right and left and fly in opposite directions (angles 0
  // and 512), both with ignoreMap set.
  SpawnBullet({.angle = 0,
               .x = Enemies(kX, slot) + 48 * kPx,
               .y = Enemies(kY, slot),
               .speed = 60,
               .kind = kBulletGroundGlow,
               .ignoreMap = true});
  SpawnBullet({.angle = 512,
               .x = Enemies(kX, slot) - 48 * kPx,
               .y = Enemies(kY, slot),
               .speed = 60,
               .kind = kBulletGroundGlow,
               .ignoreMap = true});
}

// 109: launches five drones while in the upper part of the field.
void DroneFortFire(int slot) {
  AdvanceFireClock(slot);
  const int f = Enemies(kFireClock, slot) % 256;
  const int y = Enemies(kY, slot);
  // Stops once y reaches 400 pixels. This check comes before the glow, so neither glow nor launch
  // happens lower down.
  if (FireHeld() || y >= 400 * kPx) return;
  if (f == 64) MuzzleFlash(slot, 0);
  // The launch also needs y past the top and the player beyond 128 pixels; the glow at 64 needs
  // neither.
  if (f != 128 || y <= 0 || PlayerClose(slot, 128)) return;
  int last = kSpawnRefused;
  // Five curling drones start 32 pixels above the centre at headings 0, 205, 410, 615 and 820,
  // about a fifth of the turn apart.
  for (int i = 0; i < 5; ++i)
    last = SpawnChild(32, Enemies(kX, slot), y - 32 * kPx, WrapAngle(205 * i), kKindCurlingDrone,
                      128, 1);
  VolleySound(last, kSoundVolley4);
}

// 110: a fortress that shots pass through until its turret (111) is dying.
void TurretBaseStart(int slot) {
  // Replaces the contactClass 2 from its constants with 1, until TurretBaseShield switches it
  // back.
  Enemies(kContactClass, slot) = 1;
  Enemies(kMoveAngle, slot) = 256;
  Enemies(kDrawAngle, slot) = 256;
  // Its own group holds the turret, so leavesWithGroup takes the turret along when the base
  // leaves.
  NewGroup(slot);
  AttachPart(1, 0, slot, kKindTurretBaseGun, 0);
}

void TurretBaseShield(int slot) {
  // Entry 0 of the slot's table is read as the turret's slot.
  const int turret = EnemyPool.table(slot, 0);
  // The class goes from 1 to 2 once, on the first alive frame that finds the turret dying, and
  // nothing here sets it back to 1.
  if (ValidSlot(turret) && Enemies(kState, turret) == kEnemyDying &&
      Enemies(kContactClass, slot) == 1) {
    Enemies(kContactClass, slot) = 2;
  }
}

// 112: a twin gun that takes aim, then fires a burst of ground-hugging
// shots; one last aimed triple when destroyed.
void TwinGunBunkerFire(int slot) {
  AdvanceFireClock(slot);
  const int f = Enemies(kFireClock, slot);
  // Within each 256-frame cycle: glow at 1, aim at 62, and shots on every third clock value from
  // 64 to 191.
  const int phase = f % 256;
  if (phase == 1 && !FireHeld()) MuzzleFlash(slot, 0);
  // The heading is fixed once per cycle at phase 62, even while FireHeld, and the burst then flies
  // along it without tracking the player.
  if (phase == 62) Enemies(kMoveAngle, slot) = AimFrom(Enemies(kX, slot), Enemies(kY, slot));
  // The whole burst is skipped while the player is within 96 pixels.
  if (phase <= 63 || phase >= 192 || f % 3 != 0 || FireHeld() || PlayerClose(slot, 96)) return;
  // Each shot is a pair from 26 pixels either side and 14 pixels above the centre, at speed 80,
  // with no volley sound.
  for (int side : {26, -26}) {
    SpawnBullet({.angle = Enemies(kMoveAngle, slot),
                 .x = Enemies(kX, slot) + side * kPx,
                 .y = Enemies(kY, slot) - 14 * kPx,
                 .speed = 80,
                 .kind = kBulletGroundMine});
  }
}

// The revenge of a dying ground enemy: bullets of kind 60 at the given
// offsets from the aim, unless the player is within `radius` pixels.
template <int kRadius, int kSpeed, int... kOffsets>
void GroundRevenge(int slot) {
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  // Runs in every dying frame but fires only when the death timer reads 4, and not while the
  // player is within kRadius pixels.
  if (!RevengeFrame(slot) || PlayerWithin(kRadius, x, y)) return;
  const int aim = AimFrom(x, y);
  int last = kSpawnRefused;
  // One bullet per offset: <128, 40, -32, 0, 32> gives an aimed triple 32 units apart, and <160,
  // 40, 0> gives a single aimed shot.
  for (int d : {kOffsets...})
    last = SpawnBullet(
        {.angle = WrapAngle(aim + d), .x = x, .y = y, .speed = kSpeed, .kind = kBulletTough60});
  VolleySound(last, kSoundVolley1);
}

// 114: two crosses of four turning opposite ways; a ring when destroyed.
void CrossFortressFire(int slot) {
  AdvanceFireClock(slot);
  const int f = Enemies(kFireClock, slot);
  // Fires on every tenth clock value, only when on screen and unheld, with the player beyond 96
  // pixels.
  if (f % 10 != 0 || !OnScreen(slot) || FireHeld() || PlayerClose(slot, 96)) return;
  int last = kSpawnRefused;
  // Two crosses of four bullets, 256 units apart. s = 1 turns with the clock and s = -1 mirrors
  // it: f 10 gives 10, 266, 522 and 778, plus -10 wrapped with the same steps.
  for (int s : {-1, 1}) {
    for (int k = 0; k < 4; ++k)
      last = SpawnBullet({.angle = WrapAngle(s * f + 256 * k),
                          .x = MuzzleX(slot),
                          .y = MuzzleY(slot),
                          .speed = 64,
                          .kind = kBulletTough60});
  }
  VolleySound(last, kSoundVolley2);
}

void CrossFortressRing(int slot) {
  if (!RevengeFrame(slot) || PlayerClose(slot, 160)) return;
  int last = kSpawnRefused;
  // On the revenge frame, unless the player is within 160 pixels: 16 bullets every 64 units at
  // speed 40.
  for (int a = 0; a < 1024; a += 64)
    last = SpawnBullet({.angle = a,
                        .x = Enemies(kX, slot),
                        .y = Enemies(kY, slot),
                        .speed = 40,
                        .kind = kBulletTough60});
  VolleySound(last, kSoundVolley1);
}

// 113: never fires while alive; fades fast when destroyed and fires once.
void SpiteMineDying(int slot) {
  // Fades 64 per dying frame, so a full 255 is gone after four frames (191, 127, 63, 0).
  Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 64, 0, 255);
  // One aimed bullet at speed 40 on the revenge frame, unless the player is within 160 pixels.
  GroundRevenge<160, 40, 0>(slot);
}

// 102: treads plus the emplacement volley, freed alone 64 pixels below the bottom.
constexpr GroundScript kGunEmplacement = {
    .ground =
        {
            .constants = {.health = 160,
                          .score = 500,
                          .drops = {0, 0, 4},
                          .halfWidth = 32,
                          .halfHeight = 32,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowGunEmplacement,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 4, .margin = 64, .blast = 1, .mode = 4},
            .wreckFrame = 4,
            .leaveMargin = 64,
        },
    .start = nullptr,
    .animate = Treads,
    .fire = GunEmplacementFire,
    .muzzleAbove = 0,
    .countsPhaseTimer = false,
    .leavesWithGroup = false,
    .dying = nullptr,
};
// 103: never fires. Its start opens a group, but leavesWithGroup is false, so it leaves alone.
constexpr GroundScript kGroundPiece = {
    .ground =
        {
            .constants = {.health = 240,
                          .score = 500,
                          .drops = {0, 0, 1},
                          .halfWidth = 24,
                          .halfHeight = 24,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowGroundPiece,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 8, .margin = 0, .blast = 1, .mode = 4},
            .wreckFrame = 4,
            .leaveMargin = 64,
        },
    .start = GroundPieceStart,
    .animate = Treads,
    .fire = nullptr,
    .muzzleAbove = 0,
    .countsPhaseTimer = false,
    .leavesWithGroup = false,
    .dying = nullptr,
};
// 104: passing 128 pixels below frees its eight pieces with it. It dies in mode 5 and shows wreck
// frame 1.
constexpr GroundScript kGroundPieceCluster = {
    .ground =
        {
            .constants = {.health = 500,
                          .score = 500,
                          .drops = {0, 0, 3},
                          .halfWidth = 48,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowGroundPieceCluster,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 5},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = GroundPieceClusterStart,
    .animate = nullptr,
    .fire = nullptr,
    .muzzleAbove = 0,
    .countsPhaseTimer = false,
    .leavesWithGroup = true,
    .dying = nullptr,
};
// 105: nods instead of rolling treads, and dies over 32 frames into wreck frame 3.
constexpr GroundScript kTurret = {
    .ground =
        {
            .constants = {.health = 1000,
                          .score = 2000,
                          .drops = {1, 0, 8},
                          .halfWidth = 48,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowTurret,
                          .deathSound = kSoundBlast3},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 3,
            .leaveMargin = 128,
        },
    .start = TurretStart,
    .animate = Nod,
    .fire = TurretFire,
    .muzzleAbove = 0,
    .countsPhaseTimer = false,
    .leavesWithGroup = false,
    .dying = nullptr,
};
// 106: countsPhaseTimer is what holds back its first volley, until 384 frames have passed.
constexpr GroundScript kTwinStreamFort = {
    .ground =
        {
            .constants = {.health = 1000,
                          .score = 2000,
                          .drops = {1, 0, 8},
                          .halfWidth = 32,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowLargeGround,
                          .deathSound = kSoundBlast3},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = TwinStreamFortFire,
    .muzzleAbove = 0,
    .countsPhaseTimer = true,
    .leavesWithGroup = false,
    .dying = nullptr,
};
constexpr GroundScript kRingFort = {
    .ground =
        {
            .constants = {.health = 1000,
                          .score = 2000,
                          .drops = {1, 0, 8},
                          .halfWidth = 32,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowLargeGround,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = RingFortFire,
    .muzzleAbove = 32,
    .countsPhaseTimer = true,
    .leavesWithGroup = false,
    .dying = nullptr,
};
constexpr GroundScript kSideGunFort = {
    .ground =
        {
            .constants = {.health = 1800,
                          .score = 2000,
                          .drops = {1, 0, 8},
                          .halfWidth = 32,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowLargeGround,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = SideGunFortFire,
    .muzzleAbove = 0,
    .countsPhaseTimer = true,
    .leavesWithGroup = false,
    .dying = nullptr,
};
constexpr GroundScript kDroneFort = {
    .ground =
        {
            .constants = {.health = 2000,
                          .score = 2000,
                          .drops = {1, 4, 8},
                          .halfWidth = 32,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowLargeGround,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = DroneFortFire,
    .muzzleAbove = 32,
    .countsPhaseTimer = true,
    .leavesWithGroup = false,
    .dying = nullptr,
};
// 110: its fire step only runs the shield check, so it never shoots. leavesWithGroup takes the
// turret along.
constexpr GroundScript kTurretBase = {
    .ground =
        {
            .constants = {.health = 2000,
                          .score = 2000,
                          .drops = {1, 4, 8},
                          .halfWidth = 48,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowLargeGround,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 32, .margin = 128, .blast = 0, .mode = 5},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = TurretBaseStart,
    .animate = nullptr,
    .fire = TurretBaseShield,
    .muzzleAbove = 0,
    .countsPhaseTimer = true,
    .leavesWithGroup = true,
    .dying = nullptr,
};
// 112: its dying step adds the revenge triple to a 60-frame death.
constexpr GroundScript kTwinGunBunker = {
    .ground =
        {
            .constants = {.health = 1000,
                          .score = 1000,
                          .drops = {1, 4, 8},
                          .halfWidth = 48,
                          .halfHeight = 48,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowLargeGround,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 60, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = TwinGunBunkerFire,
    .muzzleAbove = 16,
    .countsPhaseTimer = false,
    .leavesWithGroup = false,
    .dying = GroundRevenge<128, 40, -32, 0, 32>,
};
// 113: wreckFrame -1 sends its dying frames to a plain EnemyDeathStep in mode 1, after
// SpiteMineDying's fade and shot.
constexpr GroundScript kSpiteMine = {
    .ground =
        {
            .constants = {.health = 160,
                          .score = 500,
                          .drops = {0, 0, 4},
                          .halfWidth = 32,
                          .halfHeight = 32,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowSpiteMine,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 10, .margin = 0, .blast = 0, .mode = 1},
            .wreckFrame = -1,
            .leaveMargin = 64,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = nullptr,
    .muzzleAbove = 0,
    .countsPhaseTimer = false,
    .leavesWithGroup = false,
    .dying = SpiteMineDying,
};
// 114: 96-pixel half sizes, with the muzzle 41 pixels above the centre and a ring of shots when it
// dies.
constexpr GroundScript kCrossFortress = {
    .ground =
        {
            .constants = {.health = 2400,
                          .score = 5000,
                          .drops = {1, 4, 16},
                          .halfWidth = 96,
                          .halfHeight = 96,
                          .layer = 3,
                          .contactClass = 2,
                          .imageRow = kRowCrossFortress,
                          .deathSound = kSoundBlast2},
            .death = {.duration = 60, .margin = 128, .blast = 0, .mode = 4},
            .wreckFrame = 1,
            .leaveMargin = 128,
        },
    .start = nullptr,
    .animate = nullptr,
    .fire = CrossFortressFire,
    .muzzleAbove = 41,
    .countsPhaseTimer = false,
    .leavesWithGroup = false,
    .dying = CrossFortressRing,
};

// ---------------------------------------------------------------------------
// 111: the turret of 110, 32 pixels out from its centre: it turns toward the
// player for half its clock and fires along its barrel for the other half.

void TurretAlive(int slot) {
  const int parent = Enemies(kParent, slot);
  Enemies(kAnimFrame, slot) = 0;
  // The turret's heading also sets where it sits on the ring around its parent, so turning to aim
  // carries it around the base.
  Enemies(kX, slot) = Enemies(kX, parent) + Cos(Enemies(kMoveAngle, slot)) * 256;
  Enemies(kY, slot) = Enemies(kY, parent) + Sin(Enemies(kMoveAngle, slot)) * 256;
  // Its own 256-frame clock ticks even while FireHeld: values 0..127 turn, and 128..255 fire.
  Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 256;
  const int f = Enemies(kFireClock, slot);
  if (f < 128) {
    // It turns at most one angle unit per frame, over the 128 turning frames.
    TurnToward(slot, AimFrom(Enemies(kX, slot), Enemies(kY, slot)), 1);
  } else if (f % 4 == 0 && !FireHeld() && !PlayerClose(slot, 128)) {
    const int a = Enemies(kMoveAngle, slot);
    // The shot starts 480 x the table value out, farther than the turret's own 256 x offset from
    // its parent.
    SpawnBullet({.angle = a,
                 .x = Enemies(kX, slot) + Cos(a) * 480,
                 .y = Enemies(kY, slot) + Sin(a) * 480,
                 .speed = 64,
                 .kind = kBulletGlowing});
  }
  Enemies(kDrawAngle, slot) = Enemies(kMoveAngle, slot);
  // Any parent state other than alive turns the turret to dying, including a parent slot that
  // reads as free. TurretBaseShield reacts to that state.
  if (ParentState(slot) != kEnemyAlive) Enemies(kState, slot) = kEnemyDying;
}

void TurretBaseGun(int slot) {
  // Does nothing in any state except alive and dying, including placed.
  if (Enemies(kState, slot) == kEnemyAlive) {
    TurretAlive(slot);
  } else if (Enemies(kState, slot) == kEnemyDying) {
    // Alpha is zeroed in each dying frame before the death step.
    Enemies(kAlpha, slot) = 0;
    EnemyDeathStep(slot, 32, 128, 1, 6);
  }
}
}  // namespace

void InstallGroundKinds() {
  RegisterKind(kKindConvoy, Convoy);
  RegisterKind(kKindGunEmplacement, GroundKind<&kGunEmplacement>);
  RegisterKind(kKindGroundPiece, GroundKind<&kGroundPiece>);
  RegisterKind(kKindGroundPieceCluster, GroundKind<&kGroundPieceCluster>);
  RegisterKind(kKindTurret, GroundKind<&kTurret>);
  RegisterKind(kKindTwinStreamFort, GroundKind<&kTwinStreamFort>);
  RegisterKind(kKindRingFort, GroundKind<&kRingFort>);
  RegisterKind(kKindSideGunFort, GroundKind<&kSideGunFort>);
  RegisterKind(kKindDroneFort, GroundKind<&kDroneFort>);
  RegisterKind(kKindTurretBase, GroundKind<&kTurretBase>);
  RegisterKind(kKindTurretBaseGun, TurretBaseGun);
  RegisterKind(kKindTwinGunBunker, GroundKind<&kTwinGunBunker>);
  RegisterKind(kKindSpiteMine, GroundKind<&kSpiteMine>);
  RegisterKind(kKindCrossFortress, GroundKind<&kCrossFortress>);
}
