/*
 * Moves and collects falling item drops. SetFallingItem fills a slot. Each frame UpdateItems
 * either runs a falling slot through gravity, ship attraction and pick-up, or advances a collected
 * slot's pick-up animation until the slot frees itself. It then sets the sprite from the slot's
 * image row and frame.
 */
#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

namespace {

constexpr int kMaxPower = 7;
constexpr int kPickUpAge = 15;
constexpr int kAttractAge = 60;

// Score grows with the stock: with 10 notes held, a big note raises the stock to 15 and scores
// ScaledPoints(15), and the slot keeps that stock value.
void CollectNotes(int slot, int notes) {
  PlaySoundEffect(kSoundCoin);
  CurrentGame.noteStock += notes;
  Items(ItemField::kScoreValue, slot) = CurrentGame.noteStock;
  GainPoints(ScaledPoints(CurrentGame.noteStock), kStatNotes);
}

// Starting at frame 8 makes PickUpAnimation play cells 8..15. A power-up collected at maximum
// power is still taken but gives nothing.
void Collect(int slot) {
  Items(kState, slot) = kItemCollected;
  Items(kAnimFrame, slot) = 8;
  Items(kAnimCounter, slot) = 0;
  switch (Items(kKind, slot)) {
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

void Fall(int slot, PlayerView players) {
  const bool powerUp = Items(kKind, slot) == kItemPowerUp;
  const int sx = players(kX, ActivePlayer);
  const int sy = players(kY, ActivePlayer);
  // Gravity per frame is 64 for power-ups and 32 for other items.
  Items(kVy, slot) += powerUp ? 64 : 32;
  const int reach = powerUp ? 96 : 128;
  // Once an item is older than 60 frames and no game over has begun, an item within reach is
  // re-aimed along AngleTo's angle. It gains 8 speed per frame up to 128, and the new velocity
  // replaces this frame's gravity.
  if (CircleHit(Items(kX, slot), Items(kY, slot), reach, sx, sy, 16) == 1 &&
      CurrentGame.gameOverCount == 0 && Items(ItemField::kAge, slot) > kAttractAge) {
    const int angle = AngleTo(sx, sy, Items(kX, slot), Items(kY, slot));
    Items(kMoveAngle, slot) = angle;
    Items(kSpeed, slot) = Items(kSpeed, slot) + 8 < 128 ? Items(kSpeed, slot) + 8 : 128;
    Items(kVx, slot) = CosTable[angle] * Items(kSpeed, slot);
    Items(kVy, slot) = SinTable[angle] * Items(kSpeed, slot);
  }
  // Pick-up tests the age from before this frame's increment, so items aged 0..14 cannot be
  // collected.
  const int ageBefore = Items(ItemField::kAge, slot);
  Items(kAnimCounter, slot) += 1;
  Items(ItemField::kAge, slot) += 1;
  Items(kX, slot) += Items(kVx, slot);
  Items(kY, slot) += Items(kVy, slot);
  if (Items(kAnimCounter, slot) > 6) {
    Items(kAnimFrame, slot) += 1;
    Items(kAnimCounter, slot) = 0;
  }
  if (Items(kAnimFrame, slot) > 7) Items(kAnimFrame, slot) = 0;
  if (CircleHit(Items(kX, slot), Items(kY, slot), Items(kHalfWidth, slot), sx, sy, 32) == 1 &&
      ageBefore >= kPickUpAge) {
    Collect(slot);
  }
  // The slot is freed 32 pixels below the map bottom; the comparison runs in 64 bits so the
  // multiplication by 1024 cannot wrap.
  if (int64_t(Items(kY, slot)) > (int64_t(MapBottom) + 32) * 1024) Items(kState, slot) = kItemFree;
}

// Going from frame 8 to past 15 takes 8 steps: 24 frames for a power-up and 40 for other items.
void PickUpAnimation(int slot) {
  Items(kAnimCounter, slot) += 1;
  const int period = Items(kKind, slot) == kItemPowerUp ? 2 : 4;
  if (Items(kAnimCounter, slot) > period) {
    Items(kAnimFrame, slot) += 1;
    Items(kAnimCounter, slot) = 0;
  }
  if (Items(kAnimFrame, slot) > 15) Items(kState, slot) = kItemFree;
}

void SetItemImage(int slot) {
  const int row = Items(ItemField::kImageRow, slot);
  const int frame = Items(kAnimFrame, slot);
  // A row outside 0..15 or a frame outside the table gets image 0.
  Items(kImage, slot) = row >= 0 && row < 16 && frame >= 0 && frame < kSpriteColumns
                            ? SpriteAt(ItemSpriteTable, row, frame)
                            : 0;
}

}  // namespace

void SetFallingItem(int slot, const FallingItem& item) {
  Items.Set(slot, {{kState, kItemFalling},
                   {kKind, item.kind},
                   {ItemField::kImageRow, item.imageRow},
                   {ItemField::kAge, 0},
                   {kSpeed, 0},
                   {kAnimFrame, 0},
                   {kAnimCounter, 0},
                   {kMoveAngle, 0},
                   {kDrawAngle, 0},
                   {kScale, 0x10000},
                   {kAlpha, 255},
                   {kHalfWidth, item.halfSize},
                   {kHalfHeight, item.halfSize},
                   {kX, item.x},
                   {kY, item.y},
                   {kVx, item.vx},
                   {kVy, item.vy}});
}

void UpdateItems(PlayerView players) {
  for (int slot = 0; slot < ItemPool.count; ++slot) {
    if (Items(kState, slot) == kItemFalling) {
      Fall(slot, players);
    } else if (Items(kState, slot) == kItemCollected) {
      PickUpAnimation(slot);
    }
    // This runs after the state change, so a slot freed this frame keeps its old image.
    if (Items(kState, slot) != kItemFree) SetItemImage(slot);
  }
}
