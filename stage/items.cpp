#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

constexpr int kMaxPower = 7;
constexpr int kPickUpAge = 15;
constexpr int kAttractAge = 60;

int32_t& I(int field, int slot) { return ItemPool.f[field][slot]; }

void CollectNotes(int slot, int notes) {
  PlaySoundEffect(kSoundCoin);
  CurrentGame.noteStock += notes;
  I(ItemField::kScoreValue, slot) = CurrentGame.noteStock;
  GainPoints(ScaledPoints(CurrentGame.noteStock), kStatNotes);
}

void Collect(int slot) {
  I(kState, slot) = kItemCollected;
  I(kAnimFrame, slot) = 8;
  I(kAnimCounter, slot) = 0;
  switch (I(kKind, slot)) {
    case kItemPowerUp:
      if (CurrentGame.power < kMaxPower) {
        PlaySoundEffect(kSoundPowerUp);
        CurrentGame.power += 1;
      }
      break;
    case kItemBigNote:
      CollectNotes(slot, 5);
      break;
    default:
      CollectNotes(slot, 1);
      break;
  }
}

void Fall(int slot, const ObjectPool& players) {
  const bool powerUp = I(kKind, slot) == kItemPowerUp;
  const int sx = players.f[kX][ActivePlayer];
  const int sy = players.f[kY][ActivePlayer];
  I(kVy, slot) += powerUp ? 64 : 32;
  const int reach = powerUp ? 96 : 128;
  if (CircleHit(I(kX, slot), I(kY, slot), reach, sx, sy, 16) == 1 &&
      CurrentGame.gameOverCount == 0 && I(ItemField::kAge, slot) > kAttractAge) {
    const int angle = AngleTo(sx, sy, I(kX, slot), I(kY, slot));
    I(kMoveAngle, slot) = angle;
    I(kSpeed, slot) = I(kSpeed, slot) + 8 < 128 ? I(kSpeed, slot) + 8 : 128;
    I(kVx, slot) = CosTable[angle] * I(kSpeed, slot);
    I(kVy, slot) = SinTable[angle] * I(kSpeed, slot);
  }
  const int ageBefore = I(ItemField::kAge, slot);
  I(kAnimCounter, slot) += 1;
  I(ItemField::kAge, slot) += 1;
  I(kX, slot) += I(kVx, slot);
  I(kY, slot) += I(kVy, slot);
  if (I(kAnimCounter, slot) > 6) {
    I(kAnimFrame, slot) += 1;
    I(kAnimCounter, slot) = 0;
  }
  if (I(kAnimFrame, slot) > 7) I(kAnimFrame, slot) = 0;
  if (CircleHit(I(kX, slot), I(kY, slot), I(kHalfWidth, slot), sx, sy, 32) == 1 &&
      ageBefore >= kPickUpAge) {
    Collect(slot);
  }
  if (int64_t(I(kY, slot)) > (int64_t(MapBottom) + 32) * 1024) I(kState, slot) = kItemFree;
}

void PickUpAnimation(int slot) {
  I(kAnimCounter, slot) += 1;
  const int period = I(kKind, slot) == kItemPowerUp ? 2 : 4;
  if (I(kAnimCounter, slot) > period) {
    I(kAnimFrame, slot) += 1;
    I(kAnimCounter, slot) = 0;
  }
  if (I(kAnimFrame, slot) > 15) I(kState, slot) = kItemFree;
}

void SetItemImage(int slot) {
  const int row = I(ItemField::kImageRow, slot);
  const int frame = I(kAnimFrame, slot);
  I(kImage, slot) = row >= 0 && row < 16 && frame >= 0 && frame < kSpriteColumns
                        ? SpriteAt(ItemSpriteTable, row, frame)
                        : 0;
}

}  // namespace

void UpdateItems(ObjectPool& players) {
  for (int slot = 0; slot < ItemPool.count; ++slot) {
    if (I(kState, slot) == kItemFalling) {
      Fall(slot, players);
    } else if (I(kState, slot) == kItemCollected) {
      PickUpAnimation(slot);
    }
    if (I(kState, slot) != kItemFree) SetItemImage(slot);
  }
}
