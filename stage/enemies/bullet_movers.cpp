// Bullets that only move: straight, curving, accelerating, homing, weaving,
// bouncing.
#include "stage/enemies/bullet_program.h"
#include "stage/pools.h"
#include "stage/stage_map.h"

namespace bullet {
namespace {
constexpr int kAdditive = 1;

using namespace MoverField;

// Curving kinds take their turn direction from the spawn speed's parity.
void TakeTurn(int slot, int step) { Bullets(kTurnStep, slot) = TakeParity(slot) ? step : -step; }

// Heading and picture turn together, so the sprite keeps pointing along its path.
void TurnBoth(int slot, int step) {
  Bullets(kMoveAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + step);
  Bullets(kDrawAngle, slot) = WrapAngle(Bullets(kDrawAngle, slot) + step);
}

// Adding the current layer's vertical speed keeps the bullet fixed to the scrolling ground.
void SinkWithGround(int slot) { Bullets(kY, slot) += Layers(kVy, CurrentLayer); }

void FirstHealth(int slot, int health) {
  if (FirstFrame(slot)) Bullets(kHealth, slot) = health;
}

// Velocity is rebuilt before the turn, so each frame moves along the previous heading. With
// lastTurnAge 191 the bullet turns on 192 frames, ages 0 to 191.
void Curve(int slot, int lastTurnAge) {
  Recompute(slot);
  if (Age(slot) <= lastTurnAge) TurnBoth(slot, Bullets(kTurnStep, slot));
  Bullets(kImageRow, slot) = 0;
}

void Bounce(int slot) {
  // The positions are widened so that the edge times 1024 is compared in 64 bits.
  const int64_t x = Bullets(kX, slot);
  const int64_t y = Bullets(kY, slot);
  auto reflect = [slot](int angle) {
    Bullets(kMoveAngle, slot) = WrapAngle(angle);
    Recompute(slot);
    Bullets(kX, slot) += Bullets(kVx, slot);
    Bullets(kY, slot) += Bullets(kVy, slot);
  };
  // More than 16 beyond the left or right edge, 512 minus the angle mirrors the horizontal motion;
  // the top and bottom edges use the negated angle. Each reflection also takes one step at once,
  // on top of the sweep's own step.
  if (x < (MapLeft - 16) * 1024LL || x > (MapRight + 16) * 1024LL) {
    reflect(512 - Bullets(kMoveAngle, slot));
  }
  if (y < (MapTop - 16) * 1024LL || y > (MapBottom + 16) * 1024LL) {
    reflect(-Bullets(kMoveAngle, slot));
  }
}

void Spinning(int slot) { Spin(slot, 64); }
void SlowSpinning(int slot) { Spin(slot, 16); }
void Glowing(int slot) { Bullets(kBlend, slot) = kAdditive; }

void CurvingAccelerator(int slot) {
  if (FirstFrame(slot)) TakeTurn(slot, 4);
  // The speed rises by 1 every fourth frame, capped at 32.
  if (Age(slot) % 4 == 1) AddSpeed(slot, 1, -32, 32);
  Curve(slot, 191);
}

// Slows, stops and flies back.
void StopAndReturn(int slot) {
  Bullets(kImageRow, slot) = 7;
  // The speed drops by 1 on odd ages, to at least -32: a bullet spawned at 32 stops near age 64
  // and flies back at full speed near age 128.
  if (Age(slot) % 2 == 1) AddSpeed(slot, -1, -32, 32);
  Recompute(slot);
}

void Accelerating(int slot) {
  Bullets(kImageRow, slot) = 1;
  FirstHealth(slot, 65535);
  // The speed rises by 1 every third frame, up to 96.
  if (Age(slot) % 3 == 1) AddSpeed(slot, 1, -32, 96);
  Recompute(slot);
}

// Homes in between two ages, turning by at most `limit` a frame, while it
// speeds up within lo..hi.
void HomeBetween(int slot, int from, int to, int limit, int lo, int hi) {
  const int age = Age(slot);
  Bullets(kImageRow, slot) = 10;
  Spin(slot, 32);
  // The bullet turns toward the player only between ages from and to, inclusive; its speed changes
  // outside that window too.
  if (age >= from && age <= to) TurnToward(slot, Aim(slot), limit);
  AddSpeed(slot, 1, lo, hi);
  Recompute(slot);
}

void AimedAtStart(int slot) {
  Bullets(kImageRow, slot) = 0;
  // Aims on ages 0 and 1, then keeps that heading.
  if (Age(slot) <= 1) Bullets(kMoveAngle, slot) = Aim(slot);
  Bullets(kDrawAngle, slot) = Bullets(kMoveAngle, slot);
  Recompute(slot);
}

void StopAimGo(int slot) {
  const int age = Age(slot);
  Bullets(kImageRow, slot) = 0;
  // Ages 16 to 31 brake by 4 down to 0, ages 32 to 47 lock onto the player each frame, and ages 48
  // to 255 speed back up by 1 to 64. A bullet spawned at 40 stops at age 25.
  if (age >= 16 && age <= 31) AddSpeed(slot, -4, 0, 64);
  if (age >= 32 && age <= 47) Bullets(kMoveAngle, slot) = Aim(slot);
  if (age >= 48 && age <= 255) AddSpeed(slot, 1, 0, 64);
  Bullets(kDrawAngle, slot) = Bullets(kMoveAngle, slot);
  Recompute(slot);
}

void Pulsing(int slot) {
  Bullets(kImageRow, slot) = 8;
  // Brakes by 4 for 32 frames, then speeds up by 1 for 32, within 0 to 32. From 16 it stops at age
  // 3 and climbs back to 32 by age 63.
  AddSpeed(slot, Age(slot) % 64 > 31 ? 1 : -4, 0, 32);
  Spin(slot, 32);
  Recompute(slot);
}

void Weaving(int slot) {
  // The bullet keeps its own scale; only the row and blend change.
  Look(slot, 11, Bullets(kScale, slot), kAdditive);
  if (FirstFrame(slot)) {
    const int p = TakeParity(slot);
    Bullets(kTurnStep, slot) = 2 * p - 1;
    // Parity 1 turns +1 and starts 256 behind its spawn angle; parity 0 turns -1 and starts 256
    // ahead. Either way it begins a quarter turn off and curves back.
    Bullets(kMoveAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + 256 - 512 * p);
  }
  // The turn flips each time the count passes 32, that is every 33 frames, while the heading
  // swings 16 a frame.
  if (++Bullets(kFireClock, slot) > 32) {
    Bullets(kFireClock, slot) = 0;
    Bullets(kTurnStep, slot) = -Bullets(kTurnStep, slot);
  }
  Bullets(kMoveAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + Bullets(kTurnStep, slot) * 16);
  Bullets(kDrawAngle, slot) = Bullets(kMoveAngle, slot);
  Recompute(slot);
}

void GroundGlow(int slot) {
  Look(slot, 11, Bullets(kScale, slot), kAdditive);
  // No velocity rebuild here, so the bullet keeps its spawn velocity plus the ground's drift.
  SinkWithGround(slot);
}

void HelixStrand(int slot) {
  const int age = Age(slot);
  Bullets(kImageRow, slot) = 0;
  // From age 36 the speed rises by 1 every fourth frame, up to 128. A strand spawned at -6 first
  // moves along the emitter's heading, stops at age 56 and then moves backward.
  if (age > 32 && age % 4 == 0) AddSpeed(slot, 1, 0, 128);
  Spin(slot, 64);
  Recompute(slot);
}

void AimedHelixStrand(int slot) {
  const int age = Age(slot);
  Bullets(kImageRow, slot) = 0;
  // At age 32 the strand stops and turns to the player, then speeds up by 1 every other frame, up
  // to 64.
  if (age == 32) {
    Bullets(kMoveAngle, slot) = Aim(slot);
    Bullets(kSpeed, slot) = 0;
  }
  if (age > 32 && age % 2 == 0) AddSpeed(slot, 1, 0, 64);
  Spin(slot, 64);
  Recompute(slot);
}

void TriangleShot(int slot) {
  Bullets(kImageRow, slot) = 4;
  // The speed rises by 1 a frame up to 128, starting from the 0 it is spawned with in Triangle.
  AddSpeed(slot, 1, 0, 128);
  Recompute(slot);
}

// Two quarter turns one way, two the other.
void Meander(int slot) {
  Bullets(kImageRow, slot) = 5;
  if (FirstFrame(slot)) {
    Bullets(kMeanderTurn, slot) = 256;
    Bullets(kMeanderTurns, slot) = 0;
  }
  // Every 16 frames from age 0 the heading turns by the current amount, which flips sign after
  // every second turn: +256, +256, -256, -256.
  if (Age(slot) % 16 == 0) {
    Bullets(kMoveAngle, slot) = WrapAngle(Bullets(kMoveAngle, slot) + Bullets(kMeanderTurn, slot));
    if (++Bullets(kMeanderTurns, slot) % 2 == 0)
      Bullets(kMeanderTurn, slot) = -Bullets(kMeanderTurn, slot);
  }
  Bullets(kDrawAngle, slot) = Bullets(kMoveAngle, slot);
  Recompute(slot);
}

void Surging(int slot) {
  Bullets(kImageRow, slot) = 0;
  const int a = Age(slot) % 64;
  // Ages 0 to 31 add 1, ages 33 to 63 subtract 1 and age 32 holds, all within -16 to 20.
  AddSpeed(slot, a < 32 ? 1 : (a > 32 ? -1 : 0), -16, 20);
  Spin(slot, 64);
  Recompute(slot);
}

void LateCurving(int slot) {
  const int age = Age(slot);
  Bullets(kImageRow, slot) = 0;
  if (FirstFrame(slot)) TakeTurn(slot, 12);
  Recompute(slot);
  // Both angles turn by 12 either way for ages 31 to 119, which is 89 frames; before that the
  // bullet flies straight.
  if (age >= 31 && age <= 119) TurnBoth(slot, Bullets(kTurnStep, slot));
}

// Brakes, then flies back with another look.
void Returning(int slot) {
  if (FirstFrame(slot)) {
    Bullets(kImageRow, slot) = 0;
    Bullets(kLaunchSpeed, slot) = Bullets(kSpeed, slot);
  }
  Recompute(slot);
  if (Age(slot) > 60 && Age(slot) % 3 == 0) {
    // From age 63, every third frame the speed drops by 1 until it reaches the negated spawn
    // speed: spawned at 30, it ends at -30 after 60 steps. Picture row 10 stays from the first
    // step on.
    if (Bullets(kSpeed, slot) > -Bullets(kLaunchSpeed, slot)) Bullets(kSpeed, slot) -= 1;
    Bullets(kImageRow, slot) = 10;
  }
}

// Aims for a second, then launches.
void AimingLauncher(int slot) {
  Bullets(kImageRow, slot) = 1;
  if (FirstFrame(slot)) {
    Bullets(kLaunchSpeed, slot) = Bullets(kSpeed, slot);
    Bullets(kSpeed, slot) = 0;
    Bullets(kVx, slot) = 0;
    Bullets(kVy, slot) = 0;
    Bullets(kPhase, slot) = 1;
  }
  if (Bullets(kPhase, slot) == 1) {
    // Turns at most 2 a frame toward the player and keeps the step in kTurnRate, for 61 frames.
    const int turn = Clamp(AngleDiff(Aim(slot), Bullets(kMoveAngle, slot)), -2, 2);
    Bullets(kTurnRate, slot) = turn;
    TurnBoth(slot, turn);
    if (Age(slot) > 60) Bullets(kPhase, slot) = 2;
  } else if (Bullets(kPhase, slot) == 2) {
    // Velocity is rebuilt before the speed gain, so the motion lags a frame while the speed climbs
    // by 1 a frame back to the launch speed.
    Recompute(slot);
    if (Bullets(kSpeed, slot) < Bullets(kLaunchSpeed, slot)) Bullets(kSpeed, slot) += 1;
  }
}

void Curving(int slot) {
  if (FirstFrame(slot)) TakeTurn(slot, 4);
  Curve(slot, 191);
}

// Bounces off the field's edges for a while.
void Bouncer(int slot) {
  Look(slot, 11, Bullets(kScale, slot), kAdditive);
  if (FirstFrame(slot)) Bullets(kPhase, slot) = 1;
  if (Bullets(kPhase, slot) == 1) {
    Bounce(slot);
    // After age 320 bouncing stops and the bullet flies straight until it leaves the field.
    if (Age(slot) > 320) Bullets(kPhase, slot) = 2;
  }
}

void RotorShot(int slot) {
  Look(slot, 11, Bullets(kScale, slot), kAdditive);
  FirstHealth(slot, 4);
}

// The tough kinds differ only in their picture row.
void Tough(int slot, int imageRow) {
  // Row and health are set once, on the first frame.
  if (FirstFrame(slot)) {
    Bullets(kImageRow, slot) = imageRow;
    Bullets(kHealth, slot) = 8;
  }
}

void GroundMine(int slot) {
  Look(slot, 11, Bullets(kScale, slot), kAdditive);
  FirstHealth(slot, 4);
  SinkWithGround(slot);
}

void BrakeThenSpeed(int slot) {
  Bullets(kImageRow, slot) = 3;
  FirstHealth(slot, 16);
  // The speed is not clamped: it falls by 1 each frame for ages 0 to 59, then rises. Spawned at
  // 40, it reaches -20 and flies backward until age 80.
  Bullets(kSpeed, slot) += Age(slot) < 60 ? -1 : 1;
  Recompute(slot);
}

// ProgramsByKind writes entries in order, so if a kind were listed twice the later program would
// win.
constexpr KindProgram kMovers[] = {
    {kBulletSpinning5, Spinning},
    {kBulletSlowSpinning, SlowSpinning},
    {kBulletSpinning8, Spinning},
    {kBulletSpinning10, Spinning},
    {kBulletGlowing, Glowing},
    {kBulletCurvingAccelerator, CurvingAccelerator},
    {kBulletStopAndReturn, StopAndReturn},
    {kBulletAccelerating, Accelerating},
    {kBulletHoming, [](int slot) { HomeBetween(slot, 33, 127, 2, -32, 64); }},
    {kBulletLateHoming, [](int slot) { HomeBetween(slot, 65, 95, 16, -64, 32); }},
    {kBulletAimedAtStart, AimedAtStart},
    {kBulletStopAimGo, StopAimGo},
    {kBulletPulsing, Pulsing},
    {kBulletWeaving, Weaving},
    {kBulletGroundGlow, GroundGlow},
    {kBulletHelixStrand, HelixStrand},
    {kBulletAimedHelixStrand, AimedHelixStrand},
    {kBulletTriangleShot, TriangleShot},
    {kBulletMeander, Meander},
    {kBulletSurging, Surging},
    {kBulletLateCurving, LateCurving},
    {kBulletReturning, Returning},
    {kBulletAimingLauncher, AimingLauncher},
    {kBulletCurving, Curving},
    {kBulletBouncer, Bouncer},
    {kBulletRotorShot, RotorShot},
    {kBulletTough60, [](int slot) { Tough(slot, 1); }},
    {kBulletTough61, [](int slot) { Tough(slot, 9); }},
    {kBulletGroundMine, GroundMine},
    {kBulletTough63, [](int slot) { Tough(slot, 7); }},
    {kBulletBrakeThenSpeed, BrakeThenSpeed},
};

// The mover of each kind; nullptr for the kinds that fly straight with the
// picture row of their number.
constexpr auto kMoverOfKind = ProgramsByKind(kMovers);
}  // namespace

void RunMover(int slot, int kind) {
  if (const Program run = ProgramOf(kMoverOfKind, kind)) run(slot);
}

}  // namespace bullet
