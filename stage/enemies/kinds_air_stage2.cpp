// Stage set 2's air enemies: the twin-gun weaver (34), the ring dropper (35)
// and the burster carrier (36). Its midboss, 37, is with the other midbosses.
#include "stage/enemies/bullets.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/kind_families.h"
#include "stage/enemies/kind_registry.h"
#include "stage/enemies/kinds_air.h"
#include "stage/enemies/pool_math.h"

using namespace EnemyField;

namespace {
// From a gun 24 pixels to either side, four waves of three aimed bullets.
void Volleys34(int slot) {
  GlowAt(slot, 128, 1);
  if (!VolleyAt(slot, 128, 64)) return;
  int last = kSpawnRefused;
  for (int side : {-24, 24}) {
    const int x = MuzzleX(slot) + side * kPx;
    const int y = MuzzleY(slot);
    const int aim = AimFrom(x, y);
    for (int delay = 0; delay <= 12; delay += 4) {
      for (int d = -64; d <= 64; d += 64) last = SpawnBullet(Turn(aim + d), x, y, 48, 3, delay, 0);
    }
  }
  VolleySound(last, 26);
}

void Volleys35(int slot) {
  GlowAt(slot, 256, 1);
  if (!VolleyAt(slot, 256, 64)) return;
  VolleySound(SpawnBullet(AimFromBody(slot), MuzzleX(slot), MuzzleY(slot), 1, 24, 0, 0), 27);
}

// Four braking bursters spread round the aim, early in its climb only.
void Volleys36(int slot) {
  if (EF(kPhaseTimer, slot) >= 256 || !VolleyAt(slot, 384, 64)) return;
  const int aim = AimFromBody(slot);
  int last = kSpawnRefused;
  for (int d : {-224, -96, 32, 160}) {
    last = SpawnBullet(Turn(aim + d), MuzzleX(slot), MuzzleY(slot), 48, 27, 0, 0);
  }
  VolleySound(last, 28);
}

void Motion34(int slot) { WeaveMotion(slot, 3072, 600); }
void Motion35(int slot) {
  HoverMotion(slot, {100, 4096, 128, 480, +1});
  if (EF(kPhase, slot) == 1) CycleAnimation(slot, 4, 1);
}
void Motion36(int slot) { HoverMotion(slot, {128, 2048, 64, 480, -1}); }

constexpr AirScript kKind34 = {
    {400, 1000, {0, 0, 4}, 48, 32, 4, 10, 65, 12}, {60, 0, 1, 1}, 128, nullptr, Motion34,
    1, 1024, false, Volleys34, 64, -1, nullptr, 4, false};
constexpr AirScript kKind35 = {
    {800, 2000, {1, 0, 8}, 48, 48, 4, 10, 66, 13}, {60, 0, 0, 1}, 128, nullptr, Motion35,
    1, 1024, true, Volleys35, 64, -1, nullptr, 4, false};
constexpr AirScript kKind36 = {
    {800, 2000, {1, 0, 8}, 48, 48, 4, 10, 67, 13}, {60, 0, 0, 1}, 128, nullptr, Motion36,
    2, 1024, false, Volleys36, 64, 64, nullptr, 4, false};
}  // namespace

void InstallAirStage2Kinds() {
  RegisterKind(34, AirKind<&kKind34>);
  RegisterKind(35, AirKind<&kKind35>);
  RegisterKind(36, AirKind<&kKind36>);
}
