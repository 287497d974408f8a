// Bullets that release further bullets: rings, sprays, turrets, rotors.
#include <initializer_list>

#include "stage/enemies/bullet_program.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/pools.h"

namespace bullet {
namespace {
constexpr int kAdditive = 1;
constexpr int kTurretScale = 98303;
constexpr int kHelixScale = 131070;

// The scratch field the emitters keep from frame to frame.
// the pentagon turret: 0 or 1, its spawn speed's parity; 1 turns its five bouncers 48 further
constexpr BulletField kBouncerTwist = kWork0;

int X(int slot) { return Bullets(kX, slot); }
int Y(int slot) { return Bullets(kY, slot); }
int Angle(int slot) { return Bullets(kMoveAngle, slot); }

// fireClock + step, wrapped at period (0: no wrap); returns the new value.
int Tick(int slot, int step, int period) {
  // Each emitter keeps its own count in kFireClock, which spawning clears, so the first call
  // returns step: with step 4 and period 1024 it runs 4, 8, ... 1020, 0, 4.
  int& clock = Bullets(kFireClock, slot);
  clock += step;
  if (period > 0) clock %= period;
  return clock;
}

void FirstHealth(int slot, int health) {
  // Health is set only while the age is 0, so damage taken later is not undone on the next frame.
  if (FirstFrame(slot)) Bullets(kHealth, slot) = health;
}

// The turrets 48, 50 and 51 turn their releases by the parity direction.
void TurretStart(int slot) {
  Look(slot, 4, kTurretScale, kAdditive);
  // The look is reapplied every frame, but the rest runs only once, on the first frame.
  if (!FirstFrame(slot)) return;
  // Parity 1 gives a direction of +1 and parity 0 gives -1. The speed is then dropped to 0, so the
  // turret stays where it appeared.
  Bullets(kTurnStep, slot) = 2 * TakeParity(slot) - 1;
  Bullets(kSpeed, slot) = 0;
  Bullets(kVx, slot) = 0;
  Bullets(kVy, slot) = 0;
  Bullets(kPhase, slot) = 1;
}

// The rotors 55, 56 and 57 stand still and spray.
void RotorStart(int slot) {
  Look(slot, 6, kTurretScale, kAdditive);
  if (!FirstFrame(slot)) return;
  Bullets(kHealth, slot) = 16;
  Bullets(kVx, slot) = 0;
  Bullets(kVy, slot) = 0;
}

void VanishAfter(int slot, int age) {
  if (Age(slot) > age) Vanish(slot);
}

void Ring(int slot, int count, int speed, BulletKind kind, SoundEffect sound) {
  // Only the last spawn's result is kept, so the sound depends on whether the ring's final bullet
  // was made.
  int last = kSpawnRefused;
  // The step uses integer division, so count must be nonzero; 16 bullets get angles 0, 64, ...
  // 960.
  for (int k = 0; k < count; ++k)
    last = SpawnBullet(
        {.angle = 1024 / count * k, .x = X(slot), .y = Y(slot), .speed = speed, .kind = kind});
  VolleySound(last, sound);
}

void RotatingRing(int slot) {  // 18
  Bullets(kImageRow, slot) = 6;
  FirstHealth(slot, 16);
  Spin(slot, 64);
  // The count starts at 1 and never wraps, so a 16-bullet ring leaves every sixth frame while no
  // special attack runs.
  if (Tick(slot, 1, 0) % 6 == 0 && NoSpecial())
    Ring(slot, 16, 32, kBulletStopAndReturn, kSoundVolley1);
}

void TurningEmitter(int slot) {  // 20
  Bullets(kImageRow, slot) = 6;
  if (FirstFrame(slot)) {
    // Parity 1 stores +4 and parity 0 stores -4. For the first 128 frames the heading moves three
    // steps, 12, per frame.
    Bullets(kTurnStep, slot) = TakeParity(slot) ? 4 : -4;
    Bullets(kHealth, slot) = 16;
  }
  Spin(slot, 64);
  // The speed drops by 1 every fourth frame, down to -32, so the emitter slows, stops and then
  // backs away along its heading.
  if (Age(slot) % 4 == 1) AddSpeed(slot, -1, -32, 32);
  // Velocity is rebuilt before this frame's turn, so the position step uses last frame's angle.
  Recompute(slot);
  if (Age(slot) < 128)
    Bullets(kMoveAngle, slot) = WrapAngle(Angle(slot) + 3 * Bullets(kTurnStep, slot));
  const int clock = Tick(slot, 1, 0);
  // A volley leaves on every fourth count up to 127, and each volley has one shot along the
  // heading.
  if (clock % 4 != 0 || clock > 127 || !NoSpecial()) return;
  int last = SpawnBullet({.angle = Angle(slot),
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = 24,
                          .kind = kBulletRow1,
                          .delay = 32});
  // For counts below 48 a three-way fan aimed at the player, with its shots 64 apart, is added,
  // and its last shot decides the sound.
  if (clock < 48) {
    const int aim = Aim(slot);
    for (int d = -64; d <= 64; d += 64)
      last = SpawnBullet({.angle = aim + d,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = 32,
                          .kind = kBulletRow1,
                          .delay = 32});
  }
  VolleySound(last, kSoundVolley1);
}

void SideSpray(int slot) {  // 21
  Bullets(kImageRow, slot) = 6;
  FirstHealth(slot, 8);
  Spin(slot, 64);
  // Every 32 counts the spray releases eight bullets on each side, a quarter turn off the heading.
  if (Tick(slot, 1, 0) % 32 != 0 || !NoSpecial()) return;
  int last = kSpawnRefused;
  for (int k = 0; k < 8; ++k) {
    // Each later bullet leans 6 further out and leaves faster and later: k = 0 leaves at speed 16
    // after 64 frames, and k = 7 at speed 30 after 120.
    SpawnBullet({.angle = Angle(slot) + 256 + 6 * k,
                 .x = X(slot),
                 .y = Y(slot),
                 .speed = 16 + 2 * k,
                 .kind = kBulletRow0,
                 .delay = 64 + 8 * k});
    last = SpawnBullet({.angle = Angle(slot) - 256 - 6 * k,
                        .x = X(slot),
                        .y = Y(slot),
                        .speed = 16 + 2 * k,
                        .kind = kBulletRow0,
                        .delay = 64 + 8 * k});
  }
  VolleySound(last, kSoundVolley1);
}

void PairLauncher(int slot) {  // 23
  Bullets(kImageRow, slot) = 1;
  FirstHealth(slot, 65535);
  // Fires every 16 counts with no sound and without checking for the special attack.
  if (Tick(slot, 1, 0) % 16 != 0) return;
  SpawnBullet({.angle = Angle(slot) - 64,
               .x = X(slot),
               .y = Y(slot),
               .speed = 2,
               .kind = kBulletAccelerating});
  SpawnBullet({.angle = Angle(slot) + 64,
               .x = X(slot),
               .y = Y(slot),
               .speed = 2,
               .kind = kBulletAccelerating});
}

void RingDropper(int slot) {  // 24
  Bullets(kImageRow, slot) = 6;
  FirstHealth(slot, 8);
  // The dropper itself speeds up by 1 a frame, to at most 64.
  AddSpeed(slot, 1, -64, 64);
  Recompute(slot);
  const int clock = Tick(slot, 1, 128);
  if (clock % 3 != 0 || !NoSpecial()) return;
  for (int k = 0; k < 4; ++k) {
    // The four release points are a quarter turn apart and advance 8 per count: at count 3, k = 0
    // gives 8232 % 1024 = 40 and k = 1 gives 280.
    const int dir = (1024 + 32 * k + clock) * 8 % 1024;
    // Each bullet starts at speed -32 along the dropper's heading, so the homing bullets first
    // move against the dropper's direction.
    SpawnBullet({.angle = Angle(slot),
                 .x = X(slot) + 256 * Cos(dir),
                 .y = Y(slot) + 256 * Sin(dir),
                 .speed = -32,
                 .kind = kBulletHoming});
  }
}

void BrakingBurster(int slot) {  // 27
  Bullets(kImageRow, slot) = 6;
  FirstHealth(slot, 8);
  Spin(slot, 32);
  // The speed falls by 1 a frame and stops at 0; the burst then waits at 0 until no special attack
  // runs.
  AddSpeed(slot, -1, 0, 64);
  Recompute(slot);
  Tick(slot, 1, 128);
  if (Bullets(kSpeed, slot) != 0 || !NoSpecial()) return;
  const int aim = Aim(slot);
  int last = kSpawnRefused;
  // Three fans, one at the aim and one 64 to either side, of eight bullets each. Within a fan each
  // bullet is 4 further round, 2 faster and 2 frames later.
  for (int d = -64; d <= 64; d += 64) {
    for (int k = 0; k < 8; ++k)
      last = SpawnBullet({.angle = aim + d + 4 * k,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = 32 + 2 * k,
                          .kind = kBulletRow1,
                          .delay = 2 * k});
  }
  Vanish(slot);
  VolleySound(last, kSoundVolley2);
}

void HomingMine(int slot) {  // 28
  Bullets(kImageRow, slot) = 6;
  FirstHealth(slot, 10);
  // For its first 128 frames the mine turns toward the player by at most 3 a frame.
  if (Age(slot) < 128) TurnToward(slot, Aim(slot), 3);
  Spin(slot, 32);
  Recompute(slot);
  const int clock = Tick(slot, 1, 128);
  // Fires one aimed shot every eighth count while the mine is younger than 96 frames.
  if (clock % 8 == 0 && Age(slot) < 96 && NoSpecial()) {
    VolleySound(SpawnBullet({.angle = Aim(slot),
                             .x = X(slot),
                             .y = Y(slot),
                             .speed = 16,
                             .kind = kBulletAimedAtStart,
                             .delay = 32}),
                kSoundVolley1);
  }
  // The age rises once per program run, so this frame comes exactly once even while the special
  // attack slows the sweep. The ring of 32 bullets, 32 apart, covers the full circle and fires
  // regardless of the special attack.
  if (Age(slot) == 128) {
    int last = kSpawnRefused;
    for (int k = 0; k < 32; ++k)
      last = SpawnBullet(
          {.angle = 32 * k, .x = X(slot), .y = Y(slot), .speed = 16, .kind = kBulletRow1});
    Vanish(slot);
    VolleySound(last, kSoundVolley2);
  }
}

void CurlingSpray(int slot) {  // 30
  Bullets(kImageRow, slot) = 6;
  if (FirstFrame(slot)) {
    // Parity 1 stores +3, but the heading below subtracts the step, so the bullet curls by -3 a
    // frame until age 224.
    Bullets(kTurnStep, slot) = TakeParity(slot) ? 3 : -3;
    Bullets(kHealth, slot) = 10;
  }
  // Every 64 counts eight pairs leave at right angles to the heading, with speeds from -8 to 48.
  // The bullet at -8 drifts toward the opposite side.
  if (Tick(slot, 1, 1024) % 64 == 0) {
    int last = kSpawnRefused;
    for (int k = 0; k < 8; ++k) {
      SpawnBullet({.angle = Angle(slot) + 256,
                   .x = X(slot),
                   .y = Y(slot),
                   .speed = -8 + 8 * k,
                   .kind = kBulletStopAimGo,
                   .delay = 32});
      last = SpawnBullet({.angle = Angle(slot) - 256,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = -8 + 8 * k,
                          .kind = kBulletStopAimGo,
                          .delay = 32});
    }
    VolleySound(last, kSoundVolley2);
  }
  if (Age(slot) < 224)
    Bullets(kMoveAngle, slot) = WrapAngle(Angle(slot) - Bullets(kTurnStep, slot));
  Recompute(slot);
  // At age 224 it bursts into 32 pulsing bullets and vanishes.
  if (Age(slot) == 224) {
    int last = kSpawnRefused;
    for (int k = 0; k < 32; ++k)
      last = SpawnBullet(
          {.angle = 32 * k, .x = X(slot), .y = Y(slot), .speed = 16, .kind = kBulletPulsing});
    Vanish(slot);
    VolleySound(last, kSoundVolley2);
  }
}

void Helix(int slot, BulletKind releasedKind, int releasedSpeed) {
  Bullets(kImageRow, slot) = 6;
  Bullets(kScale, slot) = kHelixScale;
  FirstHealth(slot, 8);
  Recompute(slot);
  // The count wraps at 32 and fires on even values, giving 16 pairs per cycle.
  const int clock = Tick(slot, 1, 32);
  if (clock % 2 != 0 || !NoSpecial()) return;
  // The two phases, (256 + c) * 32 and (272 + c) * 32 modulo 1024, differ by 512, so the strands
  // swing to opposite sides of the path.
  for (int e : {256, 272}) {
    // The phase advances 32 per count, so one full turn of 1024 takes the whole 32-count cycle.
    const int w = Cos((e + clock) * 32 % 1024);
    const int side = Angle(slot) + 256;
    // Strands leave backward, at the heading plus 512, shifted sideways by twice w along the side
    // direction.
    SpawnBullet({.angle = Angle(slot) + 512,
                 .x = X(slot) + w * Cos(side) * 2,
                 .y = Y(slot) + w * Sin(side) * 2,
                 .speed = releasedSpeed,
                 .kind = releasedKind});
  }
}

void Triangle(int slot) {  // 39
  Bullets(kImageRow, slot) = 6;
  Bullets(kScale, slot) = kHelixScale;
  FirstHealth(slot, 8);
  AddSpeed(slot, -1, 0, 64);
  Recompute(slot);
  const int clock = Tick(slot, 1, 256);
  // Shots come only once the emitter has braked to 0, and then only on every fourth count.
  if (Bullets(kSpeed, slot) == 0 && clock % 4 == 0 && NoSpecial()) {
    int last = kSpawnRefused;
    // Three points a third of the circle apart, 768 from the emitter, rotate by 4 per count. Each
    // point fires a three-way fan with shots 128 apart, aimed from that point and starting at
    // speed 0.
    for (int e : {0, 341, 682}) {
      const int px = X(slot) + 768 * Cos(e + 4 * clock);
      const int py = Y(slot) + 768 * Sin(e + 4 * clock);
      const int aim = AimFrom(px, py);
      for (int d = -128; d <= 128; d += 128)
        last = SpawnBullet(
            {.angle = aim + d, .x = px, .y = py, .speed = 0, .kind = kBulletTriangleShot});
    }
    VolleySound(last, kSoundVolley1);
  }
  // Past count 112 the slot is freed outright, with no fade.
  if (clock > 112) Bullets(kState, slot) = kBulletFree;
}

void SideEmitter(int slot) {  // 43
  Look(slot, 6, kTurretScale, kAdditive);
  FirstHealth(slot, 8);
  // Every eighth count it fires one pulsing bullet to each side, without checking for the special
  // attack.
  if (Tick(slot, 1, 256) % 8 != 0) return;
  SpawnBullet(
      {.angle = Angle(slot) - 256, .x = X(slot), .y = Y(slot), .speed = 8, .kind = kBulletPulsing});
  VolleySound(SpawnBullet({.angle = Angle(slot) + 256,
                           .x = X(slot),
                           .y = Y(slot),
                           .speed = 8,
                           .kind = kBulletPulsing}),
              kSoundVolley1);
}

void SideGun(int slot) {  // 44
  Look(slot, 6, kTurretScale, kAdditive);
  FirstHealth(slot, 8);
  // Fires every fourth count once the gun is older than 30 frames.
  if (Tick(slot, 1, 256) % 4 != 0 || Age(slot) <= 30 || !NoSpecial()) return;
  SpawnBullet(
      {.angle = Angle(slot) - 256, .x = X(slot), .y = Y(slot), .speed = 48, .kind = kBulletRow0});
  SpawnBullet(
      {.angle = Angle(slot) + 256, .x = X(slot), .y = Y(slot), .speed = 48, .kind = kBulletRow0});
  // Every volley ages the gun one frame more.
  if (++Bullets(kPhaseTimer, slot) > 120) Vanish(slot);
}

void SpiralTurret(int slot) {  // 48
  TurretStart(slot);
  // Steps of 4 with a period of 1024 repeat every 256 frames. A volley needs a multiple of 16
  // below 256, which comes every four frames in the first quarter of each cycle.
  const int clock = Tick(slot, 4, 1024);
  if (clock % 16 == 0 && clock < 256 && NoSpecial()) {
    int last = kSpawnRefused;
    for (int k = 0; k < 4; ++k) {
      // Four arms a quarter turn apart rotate with the count in the turret's direction. Speed and
      // delay grow with the count: count 16 gives speed 10 and delay 2, and count 240 gives speed
      // 38 and delay 30.
      last = SpawnBullet({.angle = 256 * k + Bullets(kTurnStep, slot) * clock,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = clock / 8 + 8,
                          .kind = kBulletRow0,
                          .delay = clock / 8});
    }
    VolleySound(last, kSoundVolley1);
  }
  VanishAfter(slot, 360);
}

void AimedFan(int slot) {  // 49
  Bullets(kImageRow, slot) = 1;
  if (FirstFrame(slot)) Bullets(kPhase, slot) = 1;
  // The count never wraps, so it equals 31 on one frame only.
  if (Tick(slot, 1, 0) != 31 || !NoSpecial()) return;
  const int aim = Aim(slot);
  int last = kSpawnRefused;
  // Five directions 64 apart, from -128 to 128. Each direction gets three bullets released 0, 3
  // and 6 frames later, all at the fan's own speed.
  for (int d = -128; d <= 128; d += 64) {
    for (int delay : {0, 3, 6})
      last = SpawnBullet({.angle = aim + d,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = Bullets(kSpeed, slot),
                          .kind = kBulletRow0,
                          .delay = delay});
  }
  Vanish(slot);
  VolleySound(last, kSoundVolley2);
}

void TwinSpiral(int slot) {  // 50
  TurretStart(slot);
  // Steps of 8 hit a multiple of 32 every fourth frame. The two bullets leave half a turn apart,
  // so the pair turns 32 with each volley.
  const int clock = Tick(slot, 8, 1024);
  if (clock % 32 == 0 && NoSpecial()) {
    SpawnBullet({.angle = clock, .x = X(slot), .y = Y(slot), .speed = 12, .kind = kBulletRow0});
    VolleySound(
        SpawnBullet(
            {.angle = clock + 512, .x = X(slot), .y = Y(slot), .speed = 12, .kind = kBulletRow0}),
        kSoundVolley1);
  }
  VanishAfter(slot, 360);
}

void Flower(int slot) {  // 51
  TurretStart(slot);
  const int clock = Tick(slot, 1, 1024);
  // Counts 1, 129 and 257 all fall before the age passes 256, so the flower fires three times.
  if (clock % 128 == 1 && NoSpecial()) {
    const int direction = Bullets(kTurnStep, slot);
    int last = kSpawnRefused;
    for (int k = 0; k < 64; ++k) {
      // Sixty-four bullets 16 apart make a full ring, rotated by the direction times the count.
      last = SpawnBullet({.angle = 16 * k + direction * clock,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = (direction + 1) / 2 + 24,
                          .kind = kBulletCurving});
    }
    VolleySound(last, kSoundVolley3);
  }
  VanishAfter(slot, 256);
}

void StarTurret(int slot) {  // 54
  Look(slot, 6, kTurretScale, kAdditive);
  if (FirstFrame(slot)) {
    Bullets(kHealth, slot) = 16;
    Bullets(kPhase, slot) = 1;
  }
  if (Tick(slot, 1, 1024) % 64 != 1 || !NoSpecial()) return;
  int last = kSpawnRefused;
  for (int dir = 0; dir < 8; ++dir) {
    // Eight directions 128 apart, each with a line of eight bullets released 4 frames apart, from
    // 64 to 92 frames after the volley.
    for (int j = 0; j < 8; ++j)
      last = SpawnBullet({.angle = 128 * dir,
                          .x = X(slot),
                          .y = Y(slot),
                          .speed = 64,
                          .kind = kBulletGlowing,
                          .delay = 64 + 4 * j});
  }
  VolleySound(last, kSoundLaser);
}

void Rotor(int slot) {  // 55
  RotorStart(slot);
  // Every third count from 1, eight bullets 128 apart, offset 64 from the rotor's angle.
  if (Tick(slot, 1, 1024) % 3 == 1 && NoSpecial()) {
    for (int k = 0; k < 8; ++k)
      SpawnBullet({.angle = Angle(slot) + 64 + 128 * k,
                   .x = X(slot),
                   .y = Y(slot),
                   .speed = 72,
                   .kind = kBulletRotorShot});
  }
  VanishAfter(slot, 192);
}

void AimedRotor(int slot) {  // 56
  RotorStart(slot);
  const int clock = Tick(slot, 1, 0);
  // On count 62 of every 64 the rotor turns to face the player.
  if (clock % 64 == 62) Bullets(kMoveAngle, slot) = Aim(slot);
  // Sprays only in the first half of each 64 counts, on every third count: five shots 48 apart
  // across 192. It does not check for the special attack.
  if (clock % 3 == 1 && clock % 64 < 32) {
    for (int k = 0; k < 5; ++k)
      SpawnBullet({.angle = Angle(slot) - 96 + 48 * k,
                   .x = X(slot),
                   .y = Y(slot),
                   .speed = 64,
                   .kind = kBulletRotorShot});
  }
  VanishAfter(slot, 248);
}

void PentagonTurret(int slot) {  // 57
  RotorStart(slot);
  if (FirstFrame(slot)) Bullets(kBouncerTwist, slot) = TakeParity(slot);
  const int clock = Tick(slot, 1, 1024);
  // With the age limit of 128 only one window fires: counts 1 to 61 on every fifth count, thirteen
  // volleys of five bouncers 205 apart.
  if (clock % 5 == 1 && clock % 128 < 64 && NoSpecial()) {
    for (int k = 0; k < 5; ++k) {
      SpawnBullet({.angle = Angle(slot) + 205 * k + 48 * Bullets(kBouncerTwist, slot),
                   .x = X(slot),
                   .y = Y(slot),
                   .speed = 40,
                   .kind = kBulletBouncer});
    }
  }
  VanishAfter(slot, 128);
}
}  // namespace

namespace {
// Capture-free lambdas convert to Program pointers. The two helices differ only in the strand kind
// and its starting speed.
constexpr KindProgram kEmitters[] = {
    {kBulletRotatingEmitter, RotatingRing},
    {kBulletTurningEmitter, TurningEmitter},
    {kBulletSideSpray, SideSpray},
    {kBulletPairLauncher, PairLauncher},
    {kBulletRingDropper, RingDropper},
    {kBulletBrakingBurster, BrakingBurster},
    {kBulletHomingMine, HomingMine},
    {kBulletCurlingSpray, CurlingSpray},
    {kBulletHelix, [](int slot) { Helix(slot, kBulletHelixStrand, -6); }},
    {kBulletAimedHelix, [](int slot) { Helix(slot, kBulletAimedHelixStrand, 4); }},
    {kBulletTriangle, Triangle},
    {kBulletSideEmitter, SideEmitter},
    {kBulletSideGun, SideGun},
    {kBulletSpiralTurret, SpiralTurret},
    {kBulletAimedFan, AimedFan},
    {kBulletTwinSpiral, TwinSpiral},
    {kBulletFlower, Flower},
    {kBulletStarTurret, StarTurret},
    {kBulletRotor, Rotor},
    {kBulletAimedRotor, AimedRotor},
    {kBulletPentagonTurret, PentagonTurret},
};

// The emitter program of each kind, nullptr for the kinds that are no emitter.
constexpr auto kEmitterOfKind = ProgramsByKind(kEmitters);
}  // namespace

// Kinds outside the table's range count as no emitter.
bool IsEmitter(int kind) { return ProgramOf(kEmitterOfKind, kind) != nullptr; }

void RunEmitter(int slot, int kind) {
  if (const Program run = ProgramOf(kEmitterOfKind, kind)) run(slot);
}

}  // namespace bullet
