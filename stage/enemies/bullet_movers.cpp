// Bullets that only move: straight, curving, accelerating, homing, weaving,
// bouncing.
#include "stage/enemies/bullet_program.h"
#include "stage/stage_map.h"

namespace bullet {
namespace {
constexpr int kAdditive = 1;

// Curving kinds take their turn direction from the spawn speed's parity.
void TakeTurn(int slot, int step) { F(kTurnStep, slot) = TakeParity(slot) ? step : -step; }

void TurnBoth(int slot, int step) {
  F(kMoveAngle, slot) = Turn(F(kMoveAngle, slot) + step);
  F(kDrawAngle, slot) = Turn(F(kDrawAngle, slot) + step);
}

void SinkWithGround(int slot) { F(kY, slot) += LayerPool.f[kVy][CurrentLayer]; }

void FirstHealth(int slot, int health) {
  if (FirstFrame(slot)) F(kHealth, slot) = health;
}

void Curve(int slot, int lastTurnAge) {
  Recompute(slot);
  if (Age(slot) <= lastTurnAge) TurnBoth(slot, F(kTurnStep, slot));
  F(kImageRow, slot) = 0;
}

void Bounce(int slot) {
  const int64_t x = F(kX, slot);
  const int64_t y = F(kY, slot);
  auto reflect = [slot](int angle) {
    F(kMoveAngle, slot) = Turn(angle);
    Recompute(slot);
    F(kX, slot) += F(kVx, slot);
    F(kY, slot) += F(kVy, slot);
  };
  if (x < (MapLeft - 16) * 1024LL || x > (MapRight + 16) * 1024LL) {
    reflect(512 - F(kMoveAngle, slot));
  }
  if (y < (MapTop - 16) * 1024LL || y > (MapBottom + 16) * 1024LL) {
    reflect(-F(kMoveAngle, slot));
  }
}
}  // namespace

void RunMover(int slot, int kind) {
  const int age = Age(slot);
  switch (kind) {
    case kBulletSpinning5:
    case kBulletSpinning8:
    case kBulletSpinning10:
      Spin(slot, 64);
      break;
    case kBulletSlowSpinning:
      Spin(slot, 16);
      break;
    case kBulletGlowing:
      F(kBlend, slot) = kAdditive;
      break;
    case kBulletCurvingAccelerator:
      if (FirstFrame(slot)) TakeTurn(slot, 4);
      if (age % 4 == 1) AddSpeed(slot, 1, -32, 32);
      Curve(slot, 191);
      break;
    case kBulletStopAndReturn:  // slows, stops and flies back
      F(kImageRow, slot) = 7;
      if (age % 2 == 1) AddSpeed(slot, -1, -32, 32);
      Recompute(slot);
      break;
    case kBulletAccelerating:
      F(kImageRow, slot) = 1;
      FirstHealth(slot, 65535);
      if (age % 3 == 1) AddSpeed(slot, 1, -32, 96);
      Recompute(slot);
      break;
    case kBulletHoming:
      F(kImageRow, slot) = 10;
      Spin(slot, 32);
      if (age >= 33 && age <= 127) TurnToward(slot, Aim(slot), 2);
      AddSpeed(slot, 1, -32, 64);
      Recompute(slot);
      break;
    case kBulletLateHoming:
      F(kImageRow, slot) = 10;
      Spin(slot, 32);
      if (age >= 65 && age <= 95) TurnToward(slot, Aim(slot), 16);
      AddSpeed(slot, 1, -64, 32);
      Recompute(slot);
      break;
    case kBulletAimedAtStart:
      F(kImageRow, slot) = 0;
      if (age <= 1) F(kMoveAngle, slot) = Aim(slot);
      F(kDrawAngle, slot) = F(kMoveAngle, slot);
      Recompute(slot);
      break;
    case kBulletStopAimGo:
      F(kImageRow, slot) = 0;
      if (age >= 16 && age <= 31) AddSpeed(slot, -4, 0, 64);
      if (age >= 32 && age <= 47) F(kMoveAngle, slot) = Aim(slot);
      if (age >= 48 && age <= 255) AddSpeed(slot, 1, 0, 64);
      F(kDrawAngle, slot) = F(kMoveAngle, slot);
      Recompute(slot);
      break;
    case kBulletPulsing:
      F(kImageRow, slot) = 8;
      AddSpeed(slot, age % 64 > 31 ? 1 : -4, 0, 32);
      Spin(slot, 32);
      Recompute(slot);
      break;
    case kBulletWeaving: {
      Look(slot, 11, F(kScale, slot), kAdditive);
      if (FirstFrame(slot)) {
        const int p = TakeParity(slot);
        F(kTurnStep, slot) = 2 * p - 1;
        F(kMoveAngle, slot) = Turn(F(kMoveAngle, slot) + 256 - 512 * p);
      }
      if (++F(kFireClock, slot) > 32) {
        F(kFireClock, slot) = 0;
        F(kTurnStep, slot) = -F(kTurnStep, slot);
      }
      F(kMoveAngle, slot) = Turn(F(kMoveAngle, slot) + F(kTurnStep, slot) * 16);
      F(kDrawAngle, slot) = F(kMoveAngle, slot);
      Recompute(slot);
      break;
    }
    case kBulletGroundGlow:
      Look(slot, 11, F(kScale, slot), kAdditive);
      SinkWithGround(slot);
      break;
    case kBulletHelixStrand:
      F(kImageRow, slot) = 0;
      if (age > 32 && age % 4 == 0) AddSpeed(slot, 1, 0, 128);
      Spin(slot, 64);
      Recompute(slot);
      break;
    case kBulletAimedHelixStrand:
      F(kImageRow, slot) = 0;
      if (age == 32) {
        F(kMoveAngle, slot) = Aim(slot);
        F(kSpeed, slot) = 0;
      }
      if (age > 32 && age % 2 == 0) AddSpeed(slot, 1, 0, 64);
      Spin(slot, 64);
      Recompute(slot);
      break;
    case kBulletTriangleShot:
      F(kImageRow, slot) = 4;
      AddSpeed(slot, 1, 0, 128);
      Recompute(slot);
      break;
    case kBulletMeander:  // meander: two quarter turns one way, two the other
      F(kImageRow, slot) = 5;
      if (FirstFrame(slot)) {
        F(kWork0, slot) = 256;
        F(kWork1, slot) = 0;
      }
      if (age % 16 == 0) {
        F(kMoveAngle, slot) = Turn(F(kMoveAngle, slot) + F(kWork0, slot));
        if (++F(kWork1, slot) % 2 == 0) F(kWork0, slot) = -F(kWork0, slot);
      }
      F(kDrawAngle, slot) = F(kMoveAngle, slot);
      Recompute(slot);
      break;
    case kBulletSurging: {
      F(kImageRow, slot) = 0;
      const int a = age % 64;
      AddSpeed(slot, a < 32 ? 1 : (a > 32 ? -1 : 0), -16, 20);
      Spin(slot, 64);
      Recompute(slot);
      break;
    }
    case kBulletLateCurving:
      F(kImageRow, slot) = 0;
      if (FirstFrame(slot)) TakeTurn(slot, 12);
      Recompute(slot);
      if (age >= 31 && age <= 119) TurnBoth(slot, F(kTurnStep, slot));
      break;
    case kBulletReturning:  // brakes, then flies back with another look
      if (FirstFrame(slot)) {
        F(kImageRow, slot) = 0;
        F(kWork0, slot) = F(kSpeed, slot);
      }
      Recompute(slot);
      if (age > 60 && age % 3 == 0) {
        if (F(kSpeed, slot) > -F(kWork0, slot)) F(kSpeed, slot) -= 1;
        F(kImageRow, slot) = 10;
      }
      break;
    case kBulletAimingLauncher:  // aims for a second, then launches
      F(kImageRow, slot) = 1;
      if (FirstFrame(slot)) {
        F(kWork0, slot) = F(kSpeed, slot);
        F(kSpeed, slot) = 0;
        F(kVx, slot) = 0;
        F(kVy, slot) = 0;
        F(kPhase, slot) = 1;
      }
      if (F(kPhase, slot) == 1) {
        const int turn = ClampTo(AngleDiff(Aim(slot), F(kMoveAngle, slot)), -2, 2);
        F(kTurnRate, slot) = turn;
        TurnBoth(slot, turn);
        if (age > 60) F(kPhase, slot) = 2;
      } else if (F(kPhase, slot) == 2) {
        Recompute(slot);
        if (F(kSpeed, slot) < F(kWork0, slot)) F(kSpeed, slot) += 1;
      }
      break;
    case kBulletCurving:
      if (FirstFrame(slot)) TakeTurn(slot, 4);
      Curve(slot, 191);
      break;
    case kBulletBouncer:  // bounces off the field's edges for a while
      Look(slot, 11, F(kScale, slot), kAdditive);
      if (FirstFrame(slot)) F(kPhase, slot) = 1;
      if (F(kPhase, slot) == 1) {
        Bounce(slot);
        if (age > 320) F(kPhase, slot) = 2;
      }
      break;
    case kBulletRotorShot:
      Look(slot, 11, F(kScale, slot), kAdditive);
      FirstHealth(slot, 4);
      break;
    case kBulletTough60:
    case kBulletTough61:
    case kBulletTough63:
      if (FirstFrame(slot)) {
        F(kImageRow, slot) = kind == kBulletTough60 ? 1 : (kind == kBulletTough61 ? 9 : 7);
        F(kHealth, slot) = 8;
      }
      break;
    case kBulletGroundMine:
      Look(slot, 11, F(kScale, slot), kAdditive);
      FirstHealth(slot, 4);
      SinkWithGround(slot);
      break;
    case kBulletBrakeThenSpeed:
      F(kImageRow, slot) = 3;
      FirstHealth(slot, 16);
      F(kSpeed, slot) += age < 60 ? -1 : 1;
      Recompute(slot);
      break;
    default:  // straight, with the image row of the kind
      break;
  }
}

}  // namespace bullet
