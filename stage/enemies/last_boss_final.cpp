// The final stage of the last boss, let loose by the core's death: six
// satellites trailing unbreakable chains that ram the player, and the final
// form, a boss of its own whose death (or self-destruction) clears the stage.
#include <cstdlib>

#include "core/fixed_math.h"
#include "stage/enemies/boss_common.h"
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/parts.h"
#include "stage/enemies/pool_math.h"
#include "stage/pools.h"

using enum EnemyField;

namespace {
// The scratch fields of the satellites (1064) and the final form (1066).
// satellite: angle of the sine its speed pulses with
constexpr EnemyField kPulsePhase = kWork0;
// satellite: timer / this, even or odd, picks the centre or the player; drawn anew every frame
constexpr EnemyField kRamLeg = kWork1;
// final form: angle of the sine its stream sways with, +16 a frame
constexpr EnemyField kStreamSway = kWork1;
// final form: +1 a frame, wrapping at 1024; the stream rests from 768
constexpr EnemyField kSweepClock = kWork2;

int& Timer(int slot) { return Enemies(kPhaseTimer, slot); }

// ---------------------------------------------------------------------------
// Satellites.

constexpr int kSatelliteGatherFrames = 600;
constexpr int kSatelliteWarningAt = 240;
constexpr int kHomeX = 0;
constexpr int kHomeY = Px(128);

// Turns toward the target by at most 4 a frame and flies on at a pulsing
// speed around `cruise`.
void HomeOn(int slot, int tx, int ty, int pulseStep, int cruise) {
  int turn =
      AngleDiff(AngleTo(tx, ty, Enemies(kX, slot), Enemies(kY, slot)), Enemies(kMoveAngle, slot));
  if (std::abs(turn) > 4) turn = Sign(turn) * 4;
  Enemies(kTurnRate, slot) = turn;
  Enemies(kMoveAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + turn);
  Enemies(kPulsePhase, slot) = WrapAngle(Enemies(kPulsePhase, slot) + pulseStep);
  Enemies(kSpeed, slot) = Sin(Enemies(kPulsePhase, slot)) / 16 + cruise;
  Enemies(kVx, slot) = Enemies(kSpeed, slot) * Cos(Enemies(kMoveAngle, slot));
  Enemies(kVy, slot) = Enemies(kSpeed, slot) * Sin(Enemies(kMoveAngle, slot));
  Enemies(kX, slot) += Enemies(kVx, slot);
  Enemies(kY, slot) += Enemies(kVy, slot);
  Enemies(kDrawAngle, slot) = WrapAngle(Enemies(kMoveAngle, slot) + 256);
}

void Gather(int slot) {
  HomeOn(slot, kHomeX, kHomeY, 8, 4);
  Timer(slot) += 1;
  if (Timer(slot) == kSatelliteWarningAt) {
    BossWarning(1, 2);
    BossWarning(2, 2);
  }
  if (Timer(slot) > kSatelliteGatherFrames) {
    Enemies(kPhase, slot) = 1;
    Timer(slot) = 0;
    Enemies(kContactClass, slot) = 10;
  }
}

// Alternates between the centre and the player at random intervals.
void Ram(int slot) {
  const bool toCentre = Timer(slot) / Enemies(kRamLeg, slot) % 2 == 0;
  const int tx = toCentre ? kHomeX : PlayerX();
  const int ty = toCentre ? kHomeY : PlayerY();
  Enemies(kRamLeg, slot) = NextRandom() % 180 + 30;
  HomeOn(slot, tx, ty, 16, 16);
  Timer(slot) += 1;
}

void Satellite(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      Enemies(kState, slot) = kEnemyAlive;
      AttachPart(-1, 0, slot, kKindLastBossSatelliteTail, 0);
      Enemies(kRamLeg, slot) = NextRandom() % 60 + 120;
      break;
    case kEnemyAlive: break;
    case kEnemyDying:
      Enemies(kAlpha, slot) = Clamp(Enemies(kAlpha, slot) - 4, 0, 1 << 30);
      EnemyDeathStep(slot, 100, 0, 0, 2);
      return;
    default: return;
  }
  if (Enemies(kPhase, slot) == 0) {
    Gather(slot);
  } else {
    Ram(slot);
  }
}

// ---------------------------------------------------------------------------
// The final form.

constexpr int kFormComingInFrames = 60;
constexpr int kFormChainsFrom = 1200;
constexpr int kFormStreamFrom = 2400;
constexpr int kFormFrames = 5400;

void FormMove(int slot) {
  Enemies(kX, slot) += Enemies(kVx, slot);
  Enemies(kY, slot) += Enemies(kVy, slot);
}

void FormVolleys(int slot) {
  const int clock = Enemies(kFireClock, slot);
  const int x = Enemies(kX, slot);
  const int y = Enemies(kY, slot);
  if (clock % 320 == 0 && Timer(slot) > kFormChainsFrom) {
    Volley v{kSoundLaser};
    for (int a = 0; a <= 820; a += 205) {
      const int chain =
          v.Shot({.angle = a, .x = x, .y = y, .speed = 8, .kind = kBulletWanderingChain});
      if (v.lastMade) MakeChainHead(chain, 8);
    }
    v.End();
  }
  const int sweepClock = Enemies(kSweepClock, slot);
  if (clock % 4 == 0 && Timer(slot) > kFormStreamFrom && sweepClock < 768) {
    // A stream that sweeps from side to side, narrowing as the sweep clock
    // runs; it rests in the last quarter of every 1024 frames.
    const int width = 512 - Clamp(sweepClock, 0, 420);
    const int offset = width * Sin(Enemies(kStreamSway, slot)) / 2 / 80;
    ShotWithSound(
        kSoundVolley1,
        {.angle = AimFrom(x, y) + offset, .x = x, .y = y, .speed = 48, .kind = kBulletRow0});
  }
}

void FormFight(int slot) {
  Enemies(kMoveAngle, slot) = 768;
  Enemies(kDrawAngle, slot) = 0;
  Timer(slot) += 1;
  const int timer = Timer(slot);
  SteerX(slot, 1024, PlayerX() - Px(16) + timer / 300 % 2 * Px(32), 64);
  SteerY(slot, 512, (timer / 400 % 2 + 2) * Px(32), 16);
  FormMove(slot);
  Enemies(kFireClock, slot) = (Enemies(kFireClock, slot) + 1) % 4096;
  Enemies(kStreamSway, slot) = WrapAngle(Enemies(kStreamSway, slot) + 16);
  Enemies(kSweepClock, slot) = WrapAngle(Enemies(kSweepClock, slot) + 1);
  FormVolleys(slot);
  if (Timer(slot) > kFormFrames) SelfDestruct(slot);
}

void FinalForm(int slot) {
  switch (Enemies(kState, slot)) {
    case kEnemyPlaced:
      Enemies(kState, slot) = kEnemyAlive;
      Enemies(PartField::kToTip, slot) = 8;
      AttachPart(-1, 0, slot, kKindLastBossFinalFormTail, 0);
      break;
    case kEnemyAlive: break;
    case kEnemyDying:
      Enemies(kHalfWidth, slot) = 128;
      Enemies(kHalfHeight, slot) = 128;
      BossDeathStep(slot);
      return;
    default: return;
  }
  if (Enemies(kPhase, slot) == 0) {
    SteerX(slot, 2048, 1024, 64);
    SteerY(slot, 512, Px(64), 16);
    FormMove(slot);
    Timer(slot) += 1;
    Refill(slot);
    if (Timer(slot) > kFormComingInFrames) {
      Enemies(kPhase, slot) = 1;
      Timer(slot) = 0;
      Enemies(kContactClass, slot) = 10;
    }
    return;
  }
  FormFight(slot);
}
}  // namespace

void InstallLastBossFinalKinds() {
  RegisterKind(kKindLastBossSatellite, Satellite);
  RegisterKind(kKindLastBossFinalForm, FinalForm);
}
