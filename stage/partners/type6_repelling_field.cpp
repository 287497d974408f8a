// Type 6: no partners in flight until its special opens a field around the
// ship that pushes enemy bullets away. It costs no notes.
#include "core/fixed_math.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/partners/partner_common.h"
#include "stage/partners/partner_table.h"
#include "stage/world_state.h"

namespace partner {
namespace {

constexpr int kFieldSound = 20;
constexpr int kGrowFrames = 48;  // it grows and repels; then it fades
constexpr int kLastFrame = 80;

constexpr PartnerSpec kRows[] = {
    {.slotOffset = 1, .kind = kRepellingField, .row = 20, .damage = 8, .score = 64,
     .moveAngle = 0, .alpha = 0, .scale = 0, .blend = 1},
};
constexpr int kFieldOffset = 1;

void OpenField(ObjectPool& players, int ship, bool pressed) {
  const int field = ship + kFieldOffset;
  if (!pressed || !Free(players, field)) return;
  OpenSpecial(players, ship, kFieldSound);
  StartField(players, field, ship);
  P(players, kAlpha, field) = 0;
  P(players, kHalfHeight, field) = 8;
  P(players, kScale, field) = 8 * 1024;
  UsedSpecial = 1;
}

// Every bullet inside the field is pushed 6 pixels out from its centre.
void RepelBullets(ObjectPool& players, int slot) {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (BulletPool.f[kState][b] == kBulletFree || !TouchesBullet(players, slot, b)) continue;
    const int a = AngleTo(BulletPool.f[kX][b], BulletPool.f[kY][b], P(players, kX, slot),
                          P(players, kY, slot));
    BulletPool.f[kX][b] += CosTable[a] * 48;
    BulletPool.f[kY][b] += SinTable[a] * 48;
  }
}

void RepellingField(ObjectPool& players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = P(players, kAlpha, slot);
  if (t < kGrowFrames) {
    alpha = alpha + 32 < 200 ? alpha + 32 : 200;
    const int half = P(players, kHalfWidth, slot) + 4 < 96 ? P(players, kHalfWidth, slot) + 4 : 96;
    P(players, kHalfWidth, slot) = half;
    P(players, kHalfHeight, slot) = half;
    if (t == 46) alpha -= 128;
    RepelBullets(players, slot);
  }
  if (t > kGrowFrames) alpha -= 4;
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 1024;
  if (t > kLastFrame) P(players, kState, slot) = 0;
}

constexpr KindBehaviour kKinds[] = {{.kind = kRepellingField, .update = RepellingField}};

}  // namespace

constinit const CharacterPartners kRepellingFieldPartners = {
    .rows = kRows, .special = OpenField, .kinds = kKinds};

}  // namespace partner
