// The volleys of the eight shot types.
#include <initializer_list>
#include <iterator>

#include "core/fixed_math.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

using enum PlayerField;

namespace {

// One shot of a volley: origin slot, side angle, muzzle distance, direction,
// speed, damage, score value, kind, image row and size factor.
struct ShotSpec {
  int origin;
  // With placedBySide, side and distance are x and y offsets from the origin ship, each times 128.
  // Otherwise side is added to the ship's move angle, and distance scales that angle's cosine and
  // sine by 4.
  int side;
  int distance;
  int angle;
  int speed;
  int damage;
  int score;
  int kind;
  int row;
  int size;
};

// Type 3 fills all six places, three shots from each of its two origins.
constexpr int kMaxVolley = 6;

struct Volley {
  ShotSpec shots[kMaxVolley];
  int count = 0;
  bool placedBySide = false;  // type 6 places by side and distance directly
  void Add(const ShotSpec& s) { shots[count++] = s; }
};

// Remainder that never comes out negative: Mod(-3, 16) is 13, where -3 % 16 alone would give -3.
int Mod(int v, int m) { return ((v % m) + m) % m; }

// Each type's volley at power p from the ship in slot a heading m; the
// types with a pattern that turns keep its step in the shot phase.
Volley Type1Volley(int p, int a, int m) {
  Volley v;
  // All types share one phase. Each type takes it modulo its own cycle, so a value left behind by
  // another type is back in range after one step.
  int32_t& s = CurrentGame.shotPhase;
  s = (s + 64) % 8192;
  // The side shots sway as the phase turns: 64 per volley, so the cosine index repeats every 16
  // volleys. The divisor runs from 16 at power 0 to 2 at power 7, so higher power sways wider.
  const int c = CosTable[s % 1024] / ((8 - p) * 2);
  const int d = 2 * p + 12;
  const int score = 16 * p + 24;
  // Worked example at p = 3: d is 18, score is 72, image row is 1, size is 3.
  v.Add({a, -192, d, m - 2 * p - c, 96, 8, score, 0, p / 2, p});
  v.Add({a, 192, d, m + 2 * p + c, 96, 8, score, 0, p / 2, p});
  v.Add({a, 0, d, m, 96, 8, score, 0, p / 2, p});
  return v;
}

Volley Type2Volley(int p, int a, int) {
  Volley v;
  int32_t& s = CurrentGame.shotPhase;
  s = (s + 1) % 3;
  const int d = 2 * p + 4;
  const int score = 8 * p + 16;
  // With s at 0, 1, 2 the outer angles go 756/780, 732/804, 708/828, so the spread widens over
  // three volleys and then starts again.
  v.Add({a, -128, d, 756 - 24 * s, 96, 16, score, 0, p / 2 + 4, p});
  v.Add({a, 128, d, 780 + 24 * s, 96, 16, score, 0, p / 2 + 4, p});
  v.Add({a, 0, d, 768, 96, 16, score, 0, p / 2 + 4, p});
  return v;
}

Volley Type3Volley(int p, int a, int) {
  Volley v;
  const int score = 48 * p + 56;
  for (const int origin : {a, a - 1}) {
    const int row = origin == a ? p / 2 + 4 : p / 2;
    v.Add({origin, 192, 0, 800, 96, 16, score, 0, row, p});
    v.Add({origin, -192, 0, 736, 96, 16, score, 0, row, p});
    v.Add({origin, 0, 0, 768, 96, 16, score, 0, row, p});
  }
  return v;
}

Volley Type4Volley(int p, int a, int) {
  Volley v;
  // A single blast whose image row and size factor are fixed and do not follow power.
  v.Add({a, 0, 0, 768, 64, 192, 384 * p + 392, kShotBlast, 8, 14});
  return v;
}

Volley Type5Volley(int p, int a, int) {
  Volley v;
  int32_t& s = CurrentGame.shotPhase;
  s = (s + 1) % 8;
  const int d = 2 * p + 4;
  // The two side shots carry different score values, 96p+104 and 128p+136.
  v.Add({a, -160, d, 768 - 12 * s, 96, 9, 96 * p + 104, 0, 9, p});
  v.Add({a, 160, d, 768 + 12 * s, 96, 9, 128 * p + 136, 0, 9, p});
  v.Add({a, 0, d, 768, 96, 9, 96 * p + 104, 0, 9, p});
  return v;
}

Volley Type6Volley(int p, int a, int) {
  Volley v;
  int32_t& s = CurrentGame.shotPhase;
  s = (s + 1) % 16;
  // The mirrored phase runs below zero; the pattern index wraps like an
  // angle instead of leaving the table.
  const int a0 = Mod(s + 4, 16) * 64;
  // Example: s = 6 gives a0 = 10*64 = 640 and a1 = Mod(-2,16)*64 = 896. Both stay inside the
  // 1024-entry table.
  const int a1 = Mod(4 - s, 16) * 64;
  const int score = 128 * p + 136;
  v.placedBySide = true;
  // The x offset is cos times 9/(10-p). With p at most 7 the divisor is at least 3.
  v.Add({a, CosTable[a0] * 9 / (10 - p), SinTable[a0] / 2 - 128, 768, 96, 12, score, 0, 10, p});
  v.Add({a, CosTable[a1] * 9 / (10 - p), SinTable[a1] / 2 - 128, 768, 96, 12, score, 0, 10, p});
  v.Add({a, 0, -32 * (8 + p), 768, 96, 12, score, 0, 10, p});
  return v;
}

Volley Type7Volley(int p, int a, int) {
  Volley v;
  int32_t& s = CurrentGame.shotPhase;
  s = (s + 1) % 8;
  v.Add({a, 0, 2 * p + 4, 768, 96, 10, 128 * p + 136, 0, 11, p});
  return v;
}

Volley Type8Volley(int p, int a, int) {
  Volley v;
  int32_t& s = CurrentGame.shotPhase;
  s = (s + 1) % 8;
  v.Add({a, 0, 0, 768, 128, 16, 128 * p + 136, 0, 12, p});
  // Four smaller shots (damage 6) start from the slots a-8 to a-5. They sit beside one centre shot
  // of damage 16.
  for (int origin = a - 8; origin <= a - 5; ++origin) {
    v.Add({origin, 0, 0, 768, 128, 6, 64 * p + 72, 0, 12, p});
  }
  return v;
}

using VolleyOfType = Volley (*)(int p, int a, int m);
// The position in this array is the shot type minus one.
constexpr VolleyOfType kVolleys[] = {Type1Volley, Type2Volley, Type3Volley, Type4Volley,
                                     Type5Volley, Type6Volley, Type7Volley, Type8Volley};

// A type without a volley fires nothing.
Volley BuildVolley(int type, int p, int a, int m) {
  // Types 1 to 8 index the table. Any other type gets an empty volley.
  if (type < 1 || type > int(std::size(kVolleys))) return Volley{};
  return kVolleys[type - 1](p, a, m);
}

// Returns the lowest free slot, or -1 when the pool is full.
int FirstFreeShotSlot() {
  for (int slot = 0; slot < ShotPool.count; ++slot) {
    if (Shots(kState, slot) == kShotFree) return slot;
  }
  return -1;
}

void Spawn(const ShotSpec& spec, bool placedBySide, int p, PlayerView players) {
  const int slot = FirstFreeShotSlot();
  // A shot with no free slot is dropped. The rest of the volley still tries.
  if (slot < 0) return;
  const int a = WrapAngle(spec.angle);
  const int ox = players(kX, spec.origin);
  const int oy = players(kY, spec.origin);
  int32_t x = 0;
  int32_t y = 0;
  if (placedBySide) {
    // Positions are in 1/1024 pixels.
    x = ox + spec.side * 128;
    y = oy + spec.distance * 128;
  } else {
    const int b = WrapAngle(players(kMoveAngle, spec.origin) + spec.side);
    x = ox + CosTable[b] * spec.distance * 4;
    y = oy + SinTable[b] * spec.distance * 4;
  }
  // A shot starts two steps along its way; the blast stays over the ship.
  const int32_t vx = CosTable[a] * spec.speed;
  const int32_t vy = SinTable[a] * spec.speed;
  x += 2 * vx;
  y += 2 * vy;
  // The blast also got the two velocity steps above, but its y is overwritten here to sit a fixed
  // 48 pixels above the ship.
  if (spec.kind == kShotBlast) y = oy - 48 * 1024;
  Shots.Set(slot, {{kState, kShotLaunching},
                   {kKind, spec.kind},
                   {ShotField::kImageRow, spec.row},
                   {kMoveAngle, a},
                   {kDrawAngle, a},
                   {kSpeed, spec.speed},
                   {ShotField::kDamage, spec.damage + 4 * CurrentGame.shotPowerSetting},
                   {ShotField::kScoreValue, spec.score},
                   {ShotField::kInitialScore, spec.score},
                   {kScale, 0x9999 + spec.size * 0x1999},
                   {kAnimFrame, 0},
                   {kAnimCounter, 0},
                   {ShotField::kPhaseTimer, 0},
                   {ShotField::kBlend, 0},
                   {kAlpha, 255},
                   {kHalfWidth, 2 * p + 4},
                   {kHalfHeight, 2 * p + 4},
                   {kX, x},
                   {kY, y},
                   {kVx, vx},
                   {kVy, vy}});
}

}  // namespace

// Turns the active ship's type into a volley and spawns each shot. The cooldown is set on every
// call, including a type that fires nothing.
void FireVolley(PlayerView players) {
  // Power outside 0..7 would divide by zero in the type 1 and 6 patterns.
  const int p = Clamp(CurrentGame.power, 0, 7);
  const int a = ActivePlayer;
  const int type = players(kCharType, a);
  const Volley volley = BuildVolley(type, p, a, players(kMoveAngle, a));
  CurrentGame.shotCooldown = ShotCooldown(type);
  for (int i = 0; i < volley.count; ++i) Spawn(volley.shots[i], volley.placedBySide, p, players);
}
