/*
 * Sets up and runs the partner objects that travel with a player's ship in the players pool, along
 * with each character type's special attack. SetupPartners fills slots at fixed offsets from the
 * ship's slot, either from a per-type spec table or, for type 1, as two chains of links.
 * FireSpecial checks the special button and the note stock, then arms some of those slots by
 * setting kState to 2 and placing them. UpdatePartner runs one slot per call, picks a behaviour
 * from kKind, and that behaviour may move the slot, hit enemies or touch the bullet, shot and
 * effect pools. A behaviour frees its slot by setting kState to 0. The behaviours read kParent,
 * kIndex and sizes that SetupPartners writes, so SetupPartners must run first.
 */
#include "stage/partners.h"

#include <cstdlib>
#include <initializer_list>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "platform/kit.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/frame_input.h"
#include "stage/player.h"
#include "stage/shots_items.h"
#include "stage/world_state.h"

using namespace PlayerField;

namespace {

// Indexes into SoundEffectTable, passed to PlayEffect.
constexpr int kSpecialSound = 2;
constexpr int kExplosionSound = 11;
constexpr int kFieldSound6 = 20;
constexpr int kFieldSound7 = 21;
constexpr int kGatherSound = 22;
// The kHitFlash value set when a partner touches an enemy. Fade lowers it by one per frame, so it
// fades out over 64 frames.
constexpr int kFlashOnContact = 64;
// A spec with this index gets its own slot number as kIndex. Type 8's followers then come out as
// 0..3 when the ship is slot 8.
constexpr int kIndexIsSlot = -1;

// The starting values of a partner slot besides the common defaults.
struct PartnerSpec {
  int slotOffset;  // from the ship's slot
  int kind;
  int state;
  // Written to kImageRow. `half` sets both kHalfWidth and kHalfHeight.
  int row;
  int half;
  int damage;
  int score;
  int moveAngle;
  int alpha;
  int scale;
  int blend;
  int index;   // kIndexIsSlot: the slot number
  int parentOffset;  // from the ship's slot; 0 = the ship
};

// The ship of types 2 and 3 is slot 4, of type 8 slot 8.
constexpr PartnerSpec kType2[] = {
    {.slotOffset = -1, .kind = kPathFollower, .state = 2, .row = 8, .half = 1, .damage = 0,
     .score = 0, .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 0,
     .parentOffset = 0},
    {.slotOffset = -2, .kind = kAura, .state = 2, .row = 16, .half = 128, .damage = 16, .score = 0,
     .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 1, .index = 1, .parentOffset = -1},
    {.slotOffset = -3, .kind = kSpecialField, .state = 0, .row = 16, .half = 128, .damage = 16,
     .score = 0, .moveAngle = 768, .alpha = 255, .scale = 0x7FFF, .blend = 1, .index = 1,
     .parentOffset = 0},
};
// With the ship in slot 4, the short follower is slot 3 and the bombs are slots 2 and 1. The
// second bomb's parent is the follower, and the type-3 special launches that bomb from the
// follower's position.
constexpr PartnerSpec kType3[] = {
    {.slotOffset = -1, .kind = kShortFollower, .state = 2, .row = 9, .half = 8, .damage = 0,
     .score = 0, .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1,
     .parentOffset = 0},
    {.slotOffset = -2, .kind = kBomb, .state = 0, .row = 17, .half = 128, .damage = 2, .score = 64,
     .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1, .parentOffset = 0},
    {.slotOffset = -3, .kind = kBomb, .state = 0, .row = 17, .half = 128, .damage = 2, .score = 64,
     .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1, .parentOffset = -1},
};
// Positive offsets, so the three missiles sit just after the ship, in the slots a+1..a+3 that the
// type-4 special checks and arms.
constexpr PartnerSpec kType4[] = {
    {.slotOffset = 1, .kind = kMissile, .state = 0, .row = 18, .half = 64, .damage = 1, .score = 64,
     .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1, .parentOffset = 0},
    {.slotOffset = 2, .kind = kMissile, .state = 0, .row = 18, .half = 64, .damage = 1, .score = 64,
     .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1, .parentOffset = 0},
    {.slotOffset = 3, .kind = kMissile, .state = 0, .row = 18, .half = 64, .damage = 1, .score = 64,
     .moveAngle = 768, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1, .parentOffset = 0},
};
// The ring is slot a+1 and the screen bomb a+2. Only the bomb is armed by the type-5 special.
constexpr PartnerSpec kType5[] = {
    {.slotOffset = 1, .kind = kBlastRing, .state = 0, .row = 19, .half = 64, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1,
     .parentOffset = 0},
    {.slotOffset = 2, .kind = kScreenBomb, .state = 0, .row = 19, .half = 64, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = 1,
     .parentOffset = 0},
};
// Starts with zero size, alpha and scale. The special grows the field from there.
constexpr PartnerSpec kType6[] = {
    {.slotOffset = 1, .kind = kRepellingField, .state = 0, .row = 20, .half = 0, .damage = 8,
     .score = 64, .moveAngle = 0, .alpha = 0, .scale = 0, .blend = 1, .index = 1, .parentOffset = 0},
};
constexpr PartnerSpec kType7[] = {
    {.slotOffset = 1, .kind = kConvertingField, .state = 0, .row = 20, .half = 0, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 0, .scale = 0, .blend = 1, .index = 1, .parentOffset = 0},
};
// With the ship in slot 8 the followers take slots 0..3 and the ornament slot 4. Ornament sits on
// slot a-5, the last follower.
constexpr PartnerSpec kType8[] = {
    {.slotOffset = -8, .kind = kGatherFollower, .state = 2, .row = 24, .half = 0, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = kIndexIsSlot,
     .parentOffset = 0},
    {.slotOffset = -7, .kind = kGatherFollower, .state = 2, .row = 24, .half = 0, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = kIndexIsSlot,
     .parentOffset = 0},
    {.slotOffset = -6, .kind = kGatherFollower, .state = 2, .row = 24, .half = 0, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = kIndexIsSlot,
     .parentOffset = 0},
    {.slotOffset = -5, .kind = kGatherFollower, .state = 2, .row = 24, .half = 0, .damage = 1,
     .score = 64, .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 0, .index = kIndexIsSlot,
     .parentOffset = 0},
    {.slotOffset = -4, .kind = kOrnament, .state = 2, .row = 26, .half = 0, .damage = 1, .score = 0,
     .moveAngle = 0, .alpha = 255, .scale = 0xFFFF, .blend = 1, .index = 1, .parentOffset = 0},
};

// A spec table seen as a pointer and an element count.
struct PartnerList {
  const PartnerSpec* specs;
  int size;
};

// Takes the count from the array type, so a table and its size cannot drift apart.
template <size_t N>
constexpr PartnerList List(const PartnerSpec (&specs)[N]) {
  return {specs, static_cast<int>(N)};
}

// Types without a table, including 1, give an empty list. SetupPartners handles type 1 through
// SetupChains before it gets here.
PartnerList PartnersOf(int type) {
  switch (type) {
    case 2: return List(kType2);
    case 3: return List(kType3);
    case 4: return List(kType4);
    case 5: return List(kType5);
    case 6: return List(kType6);
    case 7: return List(kType7);
    case 8: return List(kType8);
    default: return {nullptr, 0};
  }
}

// Returns a reference, so callers use it both to read and to assign a field of a slot.
int32_t& P(ObjectPool& players, int field, int slot) { return players.f[field][slot]; }

// Sets the fields every partner starts with. SetupPartners then overwrites kMoveAngle, kAlpha and
// kScale from the spec.
void CommonDefaults(ObjectPool& players, int slot, int type) {
  P(players, kCharType, slot) = type;
  P(players, kHealth, slot) = 3;
  P(players, kMoveAngle, slot) = 768;
  P(players, kDrawAngle, slot) = 0;
  RestartAnimation(players, slot, 0, 0);
  P(players, kSide, slot) = 0;
  P(players, kAlpha, slot) = 255;
  P(players, kScale, slot) = 0xFFFF;
}

// Builds two chains of kChainLinks links in slots a+1 onward. Link k of chain c goes in slot
// a+1+kChainLinks*c+k, so with 16 links chain 1 starts at a+17. Link 0 hangs from the ship and
// every later link from the link before it.
void SetupChains(ObjectPool& players, int a) {
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < kChainLinks; ++k) {
      const int slot = a + 1 + kChainLinks * c + k;
      CommonDefaults(players, slot, 1);
      P(players, kState, slot) = 2;
      P(players, kKind, slot) = kChainLink;
      // Link 0 gets row 1, link 1 row 2, link 2 row 3, links 3 up to the second-to-last row 4, and
      // the last link row 5.
      P(players, kImageRow, slot) = k == kChainLinks - 1 ? 5 : (k + 1 < 4 ? k + 1 : 4);
      P(players, kHalfWidth, slot) = 12;
      P(players, kHalfHeight, slot) = 12;
      P(players, kDamage, slot) = 3;
      P(players, kScoreValue, slot) = 0;
      // The chain number becomes kSide. ChainLink turns it into a sign of -1 or +1, so the two
      // chains mirror each other.
      P(players, kSide, slot) = c;
      P(players, kIndex, slot) = k;
      P(players, kSpeed, slot) = 0;
      P(players, kParent, slot) = k == 0 ? a : slot - 1;
      // The first link splays 320 angle units from the parent's heading. Later links splay less
      // and less: link 1 by 30, link 15 by 2.
      P(players, kSpread, slot) = k == 0 ? 320 : 32 - 2 * k;
    }
  }
}

// Stops any playback of the table entry before playing it once.
void PlayEffect(int effect) {
  StopSound(SoundEffectTable[effect]);
  PlaySound(SoundEffectTable[effect], kPlayOnce, 1);
}

// kState 0 marks an unused slot. Most specials arm only when their slots are free, so pressing
// again while one is still flying does nothing.
bool Free(ObjectPool& players, int slot) { return P(players, kState, slot) == 0; }

void TakePosition(ObjectPool& players, int slot, int from) {
  P(players, kX, slot) = P(players, kX, from);
  P(players, kY, slot) = P(players, kY, from);
}

// The burst of light that opens a special attack.
void SpecialFlash(const ObjectPool& players, int ship) {
  // Scans effect slots from 0 up to count-1-kBannerSlots, leaving the last kBannerSlots untouched.
  // It takes the first free one and returns. If none is free, no flash is shown.
  for (int e = 0; e <= EffectPool.count - 1 - kBannerSlots; ++e) {
    if (EffectPool.f[kState][e] != kEffectFree) continue;
    ResetSlot(EffectPool, e);
    EffectPool.f[kState][e] = kEffectWaiting;
    EffectPool.f[kX][e] = players.f[kX][ship];
    EffectPool.f[kY][e] = players.f[kY][ship];
    EffectPool.f[kKind][e] = kEffectSpecialFlash;
    EffectPool.f[kMoveAngle][e] = 0;
    EffectPool.f[kDrawAngle][e] = 0;
    EffectPool.f[kSpeed][e] = 0;
    EffectPool.f[EffectField::kPhaseTimer][e] = 0;
    EffectPool.f[EffectField::kWork7][e] = 0;
    EffectPool.f[kVx][e] = 0;
    EffectPool.f[kVy][e] = 0;
    EffectPool.f[EffectField::kParent][e] = 0;
    EffectPool.f[EffectField::kBlend][e] = 1;
    EffectPool.f[EffectField::kImageRow][e] = 10;
    EffectPool.f[kScale][e] = 0x3FFF;
    return;
  }
}

void Contact(ObjectPool& players, int slot) {
  // Only a result of exactly 1 from HitEnemies starts the flash.
  if (HitEnemies(players, slot, players, 1) == 1) P(players, kHitFlash, slot) = kFlashOnContact;
}

void Fade(ObjectPool& players, int slot) {
  if (P(players, kHitFlash, slot) > 0) P(players, kHitFlash, slot) -= 1;
}

void FollowHistory(ObjectPool& players, int slot, int source, int behind) {
  // Reads the ring buffer of `source`'s past positions at an offset of `behind` from
  // historyCursor. The index wraps at kHistoryLength.
  const int i = (players.historyCursor + behind) % ObjectPool::kHistoryLength;
  P(players, kX, slot) = players.historyX[source][i];
  P(players, kY, slot) = players.historyY[source][i];
}

// Turns the drawn picture by `step` angle units.
void Turn(ObjectPool& players, int slot, int step) {
  P(players, kDrawAngle, slot) = WrapAngle(P(players, kDrawAngle, slot) + step);
}

// The hit box of a round partner grows and shrinks with its drawn scale.
void SizeFromScale(ObjectPool& players, int slot) {
  // Dividing by 1024 turns a scale into a half size. For example, 0xC000 (49152) gives a 48-by-48
  // half box.
  P(players, kHalfWidth, slot) = P(players, kScale, slot) / 1024;
  P(players, kHalfHeight, slot) = P(players, kScale, slot) / 1024;
}

bool Near(ObjectPool& players, int slot, int other) {
  // Tests a square of 16 pixels (16*1024) on each axis, not a circle.
  return std::abs(P(players, kX, slot) - P(players, kX, other)) <= 16 * 1024 &&
         std::abs(P(players, kY, slot) - P(players, kY, other)) <= 16 * 1024;
}

// ---------------------------------------------------------------------------
// Specials.

void SpendNotes(int n) { CurrentGame.noteStock -= n; }

// `a` is the ship's slot. Each case fires only when its button, note cost and target slots allow
// it, and sets UsedSpecial. `G` is the note stock as it stood before this frame's spending.
void FireSpecialOfType(ObjectPool& players, int type, int a) {
  // A lost ship fires nothing, and a held type-2 field drops with it.
  const bool pressed = (FrameInput & kInputSpecial) != 0 && CurrentGame.gameOverCount == 0;
  // Snapshot of the stock, checked against each case's cost.
  const int G = CurrentGame.noteStock;
  switch (type) {
    case 1:
      // Costs one note. It can only fire once specialTimer is back at zero.
      if (pressed && G > 0 && CurrentGame.specialTimer == 0) {
        SpendNotes(1);
        CurrentGame.specialTimer = 6;
        UsedSpecial = 1;
      }
      break;
    case 2: {
      // The type-2 field lives in slot a-3 and exists only while the button is held.
      const int field = a - 3;
      if (pressed && G >= 1) {
        TakePosition(players, field, a);
        P(players, kState, field) = 2;
        int32_t& t = P(players, kPhaseTimer, field);
        // Grows by 16 per held frame and stays between 0 and 512.
        t = Clamp(t + 16, 512, 0);
        // Scale runs from (16+256)*128 = 34816 on the first frame (half size 34 through
        // SizeFromScale) up to 768*128 = 98304 at full size (half size 96).
        P(players, kScale, field) = (t + 256) * 128;
        CurrentGame.invulnTimer = 3;
        // Spends one note on each frame where RunFrameCounter is a multiple of 6.
        if (RunFrameCounter % 6 == 0) SpendNotes(1);
        UsedSpecial = 1;
      } else {
        // Letting go, or running out of notes, frees the field and resets its timer, so the next
        // press starts small again.
        P(players, kState, field) = 0;
        P(players, kPhaseTimer, field) = 0;
      }
      break;
    }
    case 3:
      // Costs 64 notes and needs both bomb slots free.
      if (pressed && G >= 64 && Free(players, a - 2) && Free(players, a - 3)) {
        SpecialFlash(players, a);
        PlayEffect(kSpecialSound);
        for (const int bomb : {a - 2, a - 3}) {
          P(players, kState, bomb) = 2;
          // Bomb a-2 starts at the ship and bomb a-3 at the follower in slot a-1.
          TakePosition(players, bomb, bomb == a - 2 ? a : a - 1);
          // Bomb takes 96 from kVy each frame, so starting at +1024 the bombs move down for 10
          // frames and turn upward on the 11th (1024-11*96 = -32).
          P(players, kVy, bomb) = 1024;
          P(players, kPhaseTimer, bomb) = 0;
          P(players, kScale, bomb) = 0x8000;
        }
        SpendNotes(64);
        UsedSpecial = 1;
      }
      break;
    case 4:
      if (pressed && G >= 64 && Free(players, a + 1) && Free(players, a + 2) &&
          Free(players, a + 3)) {
        SpecialFlash(players, a);
        PlayEffect(kSpecialSound);
        // A fan of ±64 angle units around 768, the default move angle.
        const int angles[3] = {704, 768, 832};
        for (int i = 0; i < 3; ++i) {
          const int m = a + 1 + i;
          P(players, kState, m) = 2;
          TakePosition(players, m, a);
          P(players, kVx, m) = CosTable[angles[i]] * 32;
          P(players, kVy, m) = SinTable[angles[i]] * 32;
          P(players, kScale, m) = 0x10000;
          P(players, kPhaseTimer, m) = 0;
        }
        SpendNotes(64);
        UsedSpecial = 1;
      }
      break;
    case 5:
      // Costs 128 notes and needs the screen-bomb slot a+2 free. Invulnerability lasts 180 frames.
      if (pressed && G >= 128 && Free(players, a + 2)) {
        const int bomb = a + 2;
        CurrentGame.invulnTimer = 180;
        TakePosition(players, bomb, a);
        P(players, kState, bomb) = 2;
        P(players, kPhaseTimer, bomb) = 0;
        P(players, kAlpha, bomb) = 0;
        P(players, kHalfWidth, bomb) = 192;
        P(players, kSpecialWait, bomb) = 192;
        // Matches ScreenBomb's rule of scale = kHalfWidth*2048.
        P(players, kScale, bomb) = 192 * 2048;
        SpendNotes(128);
        UsedSpecial = 1;
      }
      break;
    case 6:
    case 7:
      // Fields 6 and 7 cost no notes. They need only slot a+1 to be free.
      if (pressed && Free(players, a + 1)) {
        const int field = a + 1;
        SpecialFlash(players, a);
        PlayEffect(type == 6 ? kFieldSound6 : kFieldSound7);
        TakePosition(players, field, a);
        P(players, kState, field) = 2;
        P(players, kPhaseTimer, field) = 0;
        P(players, kBlend, field) = 1;
        P(players, kHalfWidth, field) = 8;
        if (type == 6) {
          P(players, kAlpha, field) = 0;
          P(players, kHalfHeight, field) = 8;
          // The same 8*1024 that RepellingField derives from its half size of 8.
          P(players, kScale, field) = 8 * 1024;
        } else {
          P(players, kAlpha, field) = 256;
          P(players, kScale, field) = 0x2000;
        }
        UsedSpecial = 1;
      }
      break;
    case 8:
      // Needs the ship's kSpecialWait to be zero, and sets it to 64 when it fires.
      if (pressed && P(players, kSpecialWait, a) == 0) {
        SpecialFlash(players, a);
        PlayEffect(kGatherSound);
        // Slots a-8..a-5 are type 8's followers. Gather state 1 makes each one wait in place for
        // the ship to reach it.
        for (int f = a - 8; f <= a - 5; ++f) P(players, kGatherState, f) = 1;
        RestartAnimation(players, a, 3, 1);
        P(players, kSpecialWait, a) = 64;
        P(players, kGatherIndex, a) = 0;
        // From now on UpdatePartner runs the ship itself through GatheringShip.
        P(players, kKind, a) = kGatheringShip;
        UsedSpecial = 1;
      }
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Kind behaviours.

void ChainLink(ObjectPool& players, int slot) {
  StepAnimation(players, slot, 4);
  if (P(players, kAnimFrame, slot) > 3) P(players, kAnimFrame, slot) = 0;
  P(players, kScoreValue, slot) = 4 * CurrentGame.power + 4;
  // -1 for chain 0 and +1 for chain 1.
  const int sd = 2 * P(players, kSide, slot) - 1;
  const int parent = P(players, kParent, slot);
  const bool first = P(players, kIndex, slot) == 0;
  // The first link swings around a point 160 units out from its parent, turned 80 angle units
  // toward its own side. Later links swing around their parent's position, 48 units out.
  const int o = first ? -80 : 0;
  const int R = first ? 160 : 48;
  const int parentAngle = P(players, kMoveAngle, parent);
  int target = WrapAngle(P(players, kSpread, slot) * sd + parentAngle);
  const int trail = P(players, kTrailAngle, ActivePlayer);
  // When ActivePlayer has a trail angle, every link aims along it and ignores its own splay.
  if (trail != kNoTrail) target = trail;
  P(players, kTargetAngle, slot) = target;
  const int b = WrapAngle(parentAngle - o * sd);
  P(players, kAnchorX, slot) = P(players, kX, parent) + CosTable[b] * R;
  P(players, kAnchorY, slot) = P(players, kY, parent) + SinTable[b] * R;
  const int ax = P(players, kAnchorX, slot);
  const int ay = P(players, kAnchorY, slot);
  const int cur = AngleTo(P(players, kX, slot), P(players, kY, slot), ax, ay);
  const int d = AngleDiff(target, cur);
  // Turns toward the target by at most 32 units a frame. When the remaining gap is under 32, it
  // lands on the target plus a small random jitter. For example, d = -100 gives a step of -32, and
  // d = 20 gives 20 plus jitter.
  int step = Sign(d) * 32;
  if (std::abs(step) > std::abs(d)) step = d + (NextRandom() % 7) - 3;
  const int angle = WrapAngle(cur + step);
  P(players, kMoveAngle, slot) = angle;
  // The picture is drawn a quarter turn (256 units) behind the heading.
  P(players, kDrawAngle, slot) = WrapAngle(angle - 256);
  // The link sits 48 table units from its anchor in the new heading. The next link uses this
  // slot's position and kMoveAngle as its parent.
  P(players, kX, slot) = ax + CosTable[angle] * 48;
  P(players, kY, slot) = ay + SinTable[angle] * 48;
  P(players, kBlend, slot) = 0;
  // Only odd-indexed links test for hits, and only on odd frames. kBlend shows a hit for that
  // frame.
  if (P(players, kIndex, slot) % 2 == 1 && RunFrameCounter % 2 == 1) {
    if (HitEnemies(players, slot, players, 1) == 1) P(players, kBlend, slot) = 1;
  }
}

// `behind` is 96 for kPathFollower and 112 for kShortFollower. Only the 112 case copies its
// position into the anchor fields.
void PathFollower(ObjectPool& players, int slot, int behind) {
  StepPingPong(players, slot);
  FollowHistory(players, slot, ActivePlayer, behind);
  if (behind == 112) {
    P(players, kAnchorX, slot) = P(players, kX, slot);
    P(players, kAnchorY, slot) = P(players, kY, slot);
  }
  GameOverExplosion(players, slot);
}

void Aura(ObjectPool& players, int slot) {
  Fade(players, slot);
  int32_t& t = P(players, kPhaseTimer, slot);
  // Cycles from 0 to 1016 in steps of 8, so one full pulse takes 128 frames.
  t = (t + 8) % 1024;
  // Pulses the scale around 0xC000, and the hit box follows it through SizeFromScale.
  P(players, kScale, slot) = CosTable[WrapAngle(t)] * 320 + 0xC000;
  SizeFromScale(players, slot);
  Turn(players, slot, 16);
  // Follows kParent. For type 2 that is the path follower in slot a-1, not the ship.
  TakePosition(players, slot, P(players, kParent, slot));
  Contact(players, slot);
}

// Its scale is set each frame by the type-2 case of FireSpecialOfType. Here it only follows the
// ship, spins and hits.
void SpecialField(ObjectPool& players, int slot) {
  Fade(players, slot);
  SizeFromScale(players, slot);
  Turn(players, slot, 16);
  TakePosition(players, slot, ActivePlayer);
  Contact(players, slot);
}

void LeaveAtTop(ObjectPool& players, int slot) {
  // Frees the slot once it is more than 256 pixels above the top edge.
  if (P(players, kY, slot) < -256 * 1024) P(players, kState, slot) = 0;
}

void Bomb(ObjectPool& players, int slot) {
  Fade(players, slot);
  // Grows by 0x400 a frame. Starting from 0x8000 (half size 32), it reaches 0x10000 (half size 64)
  // after 32 frames.
  P(players, kScale, slot) += 0x400;
  P(players, kVy, slot) -= 96;
  SizeFromScale(players, slot);
  P(players, kY, slot) += P(players, kVy, slot);
  Contact(players, slot);
  LeaveAtTop(players, slot);
}

// Flies straight at the speed it was launched with, spinning 32 units a frame.
void Missile(ObjectPool& players, int slot) {
  Fade(players, slot);
  P(players, kX, slot) += P(players, kVx, slot);
  P(players, kY, slot) += P(players, kVy, slot);
  Turn(players, slot, 32);
  Contact(players, slot);
  LeaveAtTop(players, slot);
}

void BlastRing(ObjectPool& players, int slot) {
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  int32_t& alpha = P(players, kAlpha, slot);
  // Brightens by 14 a frame up to 255 for the first 15 frames. Frame 16 changes nothing.
  if (t < 16) alpha = alpha + 14 < 255 ? alpha + 14 : 255;
  if (t > 16) {
    // After frame 16 it shrinks by 1+kSpecialWait a frame. With half size 64 and a wait of 0, it
    // is freed at frame 81.
    P(players, kHalfWidth, slot) -= 1 + P(players, kSpecialWait, slot);
    alpha -= 12;
  }
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 1024;
  if (P(players, kHalfWidth, slot) < 0) P(players, kState, slot) = 0;
}

// Puts every bullet that is in use into the vanishing state, with its animation and timer reset.
void EraseAllBullets() {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (BulletPool.f[kState][b] == kBulletFree) continue;
    BulletPool.f[kState][b] = kBulletVanishing;
    BulletPool.f[kAnimFrame][b] = 0;
    BulletPool.f[kAnimCounter][b] = 0;
    BulletPool.f[BulletField::kPhaseTimer][b] = 0;
  }
}

// Takes one health from each alive enemy that still has some, never going below zero.
void WearDownEnemies() {
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (EnemyPool.f[kState][e] == kEnemyAlive && EnemyPool.f[EnemyField::kHealth][e] > 0) {
      EnemyPool.f[EnemyField::kHealth][e] -= 1;
    }
  }
}

void ScreenBombBlast() {
  // Both random values are drawn once, so all twelve explosions share one position.
  const int r1 = NextRandom();
  const int r2 = NextRandom();
  for (int k = 0; k < 12; ++k) {
    // Angles 85*k spread the twelve explosions around the 1024-unit circle (0, 85, ..., 935).
    SpawnEffect(kEffectExplosion, (85 * k) % 1024, ((r1 % 400) - 200) * 1024, (r2 % 400) * 1024,
                160, 0, 0);
  }
  PlayEffect(kExplosionSound);
  // Shakes the screen for 60 frames.
  ShakeTimer = 60;
  ShakeX = NextRandom() + 1024;
  ShakeY = NextRandom() + 1024;
  ShakeVelX = NextRandom() + 2048;
  ShakeVelY = NextRandom() + 2048;
}

void ScreenBomb(ObjectPool& players, int slot) {
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  // From the second frame on, every frame clears all bullets and wears down every enemy.
  if (t >= 2) {
    EraseAllBullets();
    WearDownEnemies();
  }
  int32_t& alpha = P(players, kAlpha, slot);
  // Brightens by 16 a frame up to 200 for the first 15 frames.
  if (t < 16) alpha = alpha + 16 < 200 ? alpha + 16 : 200;
  // Loses 1 of half size per frame after frame 16. Starting from the special's 192, it is freed at
  // frame 209.
  if (t > 16) P(players, kHalfWidth, slot) -= 1;
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 2048;
  // Sets off a ring of explosions at frames 8, 16, 24 and so on.
  if (t % 8 == 0) ScreenBombBlast();
  if (P(players, kHalfWidth, slot) < 0) P(players, kState, slot) = 0;
}

bool TouchesBullet(ObjectPool& players, int slot, int b) {
  // Uses kHalfWidth as the radius on both sides and counts only a result of 1 as a touch.
  return CircleHit(P(players, kX, slot), P(players, kY, slot), P(players, kHalfWidth, slot),
                   BulletPool.f[kX][b], BulletPool.f[kY][b], BulletPool.f[kHalfWidth][b]) == 1;
}

void RepelBullets(ObjectPool& players, int slot) {
  for (int b = 0; b < BulletPool.count; ++b) {
    if (BulletPool.f[kState][b] == kBulletFree || !TouchesBullet(players, slot, b)) continue;
    // The angle from the field to the bullet, so each touching bullet is pushed 48 table units
    // outward on every frame it overlaps.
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
  // Grows by 4 a frame up to a half size of 96 and pushes bullets only during frames 1..47. At
  // frame 46 alpha drops by 128.
  if (t < 48) {
    alpha = alpha + 32 < 200 ? alpha + 32 : 200;
    const int half = P(players, kHalfWidth, slot) + 4 < 96 ? P(players, kHalfWidth, slot) + 4 : 96;
    P(players, kHalfWidth, slot) = half;
    P(players, kHalfHeight, slot) = half;
    if (t == 46) alpha -= 128;
    RepelBullets(players, slot);
  }
  // From frame 49 it fades by 4 a frame, and it is freed after frame 80.
  if (t > 48) alpha -= 4;
  P(players, kScale, slot) = P(players, kHalfWidth, slot) * 1024;
  if (t > 80) P(players, kState, slot) = 0;
}

// The alive enemy closest by |dx| + |dy| within 2000 pixels on both axes, or
// -1; the first of equals wins.
int NearestEnemy(int x, int y) {
  constexpr int64_t kReach = 2000 * 1024;
  int best = -1;
  int64_t bestDistance = 0;
  for (int e = 0; e < EnemyPool.count; ++e) {
    if (EnemyPool.f[kState][e] != kEnemyAlive) continue;
    const int64_t dx = std::llabs(int64_t(EnemyPool.f[kX][e]) - x);
    const int64_t dy = std::llabs(int64_t(EnemyPool.f[kY][e]) - y);
    if (dx >= kReach || dy >= kReach) continue;
    if (best < 0 || dx + dy < bestDistance) {
      best = e;
      bestDistance = dx + dy;
    }
  }
  return best;
}

int FirstFreeShot() {
  for (int s = 0; s < ShotPool.count; ++s) {
    if (ShotPool.f[kState][s] == kShotFree) return s;
  }
  return -1;
}

// The bullet vanishes even when no shot slot is free.
void ConvertBullet(ObjectPool& players, int slot, int b) {
  BulletPool.f[kState][b] = kBulletVanishing;
  BulletPool.f[kAnimFrame][b] = 0;
  BulletPool.f[kAnimCounter][b] = 0;
  const int bx = BulletPool.f[kX][b];
  const int by = BulletPool.f[kY][b];
  const int e = NearestEnemy(bx, by);
  // Aims from the bullet toward the nearest enemy. With none in reach it uses 768, the default
  // move angle.
  const int a = e < 0 ? 768 : AngleTo(EnemyPool.f[kX][e], EnemyPool.f[kY][e], bx, by);
  const int s = FirstFreeShot();
  if (s < 0) return;
  ObjectPool& S = ShotPool;
  S.f[kState][s] = kShotLaunching;
  S.f[kKind][s] = kShotNormal;
  S.f[ShotField::kImageRow][s] = 13;
  S.f[kMoveAngle][s] = WrapAngle(a);
  S.f[kDrawAngle][s] = P(players, kMoveAngle, slot);
  // Damage rises with shotPowerSetting, for example setting 3 gives 60.
  S.f[ShotField::kDamage][s] = 4 * CurrentGame.shotPowerSetting + 48;
  S.f[kX][s] = bx;
  S.f[kY][s] = by;
  S.f[kVx][s] = CosTable[a] * 80;
  S.f[kVy][s] = SinTable[a] * 80;
  S.f[kSpeed][s] = 80;
  S.f[kAnimFrame][s] = 0;
  S.f[kAnimCounter][s] = 0;
  S.f[ShotField::kPhaseTimer][s] = 0;
  S.f[ShotField::kScoreValue][s] = 128;
  S.f[ShotField::kInitialScore][s] = 128;
  S.f[kAlpha][s] = 255;
  S.f[kScale][s] = 0xFFFF;
  S.f[kHalfWidth][s] = 8;
  S.f[kHalfHeight][s] = 8;
  S.f[ShotField::kBlend][s] = 0;
}

void ConvertingField(ObjectPool& players, int slot) {
  TakePosition(players, slot, ActivePlayer);
  int32_t& t = P(players, kPhaseTimer, slot);
  t += 1;
  Turn(players, slot, 16);
  int32_t& alpha = P(players, kAlpha, slot);
  int32_t& half = P(players, kHalfWidth, slot);
  // Grows by 12 a frame up to 128. From its start at 8 it is full by frame 10.
  if (t == 15) alpha = 128;
  if (t <= 15) {
    half = half + 12 < 128 ? half + 12 : 128;
    // Converts touching bullets only on frames 1, 5, 9 and 13.
    if (t % 4 == 1) {
      for (int b = 0; b < BulletPool.count; ++b) {
        if (BulletPool.f[kState][b] == kBulletFree || !TouchesBullet(players, slot, b)) continue;
        ConvertBullet(players, slot, b);
      }
    }
  }
  // After frame 16 it fades by 2 and shrinks by 4 each frame, stopping at zero. It is freed after
  // frame 64.
  if (t > 16) {
    alpha = alpha - 2 > 0 ? alpha - 2 : 0;
    half = half - 4 > 0 ? half - 4 : 0;
  }
  P(players, kScale, slot) = half * 1024;
  if (t > 64) P(players, kState, slot) = 0;
}

void GatherFollower(ObjectPool& players, int slot) {
  StepPingPong(players, slot);
  const int ship = ActivePlayer;
  // State 0 trails the ship. State 1 waits for the gathering ship to come within Near, then hides.
  // State 2 rides on the ship until it is kShipKind again, then shows itself.
  switch (P(players, kGatherState, slot)) {
    case 0:
      // Lags by (7-kIndex)*16, so follower slot 0 trails by 112 and slot 3 by 64.
      FollowHistory(players, slot, P(players, kParent, slot), (7 - P(players, kIndex, slot)) * 16);
      break;
    case 1:
      if (Near(players, slot, ship)) {
        P(players, kGatherState, slot) = 2;
        P(players, kAlpha, slot) = 0;
      }
      break;
    case 2:
      TakePosition(players, slot, ship);
      if (P(players, kKind, ship) == kShipKind) {
        P(players, kGatherState, slot) = 0;
        P(players, kAlpha, slot) = 255;
      }
      break;
    default:
      break;
  }
}

// Turns the ship back to kShipKind with an 8-by-8 box and a wait of 20. It refills the ship's
// history so the followers' FollowHistory reads start from the ship's position.
void FinishGather(ObjectPool& players, int a) {
  P(players, kKind, a) = kShipKind;
  P(players, kDrawAngle, a) = 0;
  RestartAnimation(players, a, 0, 1);
  P(players, kHalfWidth, a) = 8;
  P(players, kHalfHeight, a) = 8;
  P(players, kSpecialWait, a) = 20;
  FillShipHistory(players, a);
  for (int f = a - 8; f <= a - 5; ++f) TakePosition(players, f, a);
}

// Grows a 48-by-48 box while gathering. kBlend shows whether it hit anything this frame, and each
// frame it leaves a fade effect behind.
void GatheringShip(ObjectPool& players, int a) {
  P(players, kSpinClock, a) += 1;
  P(players, kHalfWidth, a) = 48;
  P(players, kHalfHeight, a) = 48;
  RestartAnimation(players, a, 3, 1);
  P(players, kBlend, a) = HitEnemies(players, a, players, 1) == 1 ? 1 : 0;
  SpawnEffect(kEffectFade, P(players, kMoveAngle, a), P(players, kX, a), P(players, kY, a), 0, 0,
              0);
  // The gather index, clamped to 0..3, is used directly as the slot to fly to. That matches
  // followers 0..3 only when the ship is slot 8.
  const int target = Clamp(P(players, kGatherIndex, a), 3, 0);
  if (Near(players, a, target)) {
    P(players, kGatherIndex, a) += 1;
    if (P(players, kGatherIndex, a) != 4) PlayEffect(kGatherSound);
    // Each follower reached plays the gather sound, except the fourth, which ends the gather. The
    // return skips movement on that frame.
    if (P(players, kGatherIndex, a) >= 4) FinishGather(players, a);
    return;
  }
  const int angle = AngleTo(P(players, kX, target), P(players, kY, target), P(players, kX, a),
                            P(players, kY, a));
  P(players, kMoveAngle, a) = angle;
  P(players, kDrawAngle, a) = WrapAngle(angle + 256);
  // Flies toward the target at 128 table units a frame.
  P(players, kVx, a) = CosTable[angle] * 128;
  P(players, kVy, a) = SinTable[angle] * 128;
  P(players, kX, a) += P(players, kVx, a);
  P(players, kY, a) += P(players, kVy, a);
}

void Ornament(ObjectPool& players, int slot) {
  int32_t& spin = P(players, kSpinClock, slot);
  // Completes one pulse every 32 frames.
  spin = (spin + 32) % 1024;
  Turn(players, slot, 8);
  P(players, kScale, slot) = (CosTable[WrapAngle(spin)] + 512) * 128;
  // Sits on slot ActivePlayer-5, the last follower when the ship is slot 8.
  TakePosition(players, slot, ActivePlayer - 5);
}

}  // namespace

// `a` is the ship's slot. Each spec's slot is a+slotOffset and its parent a+parentOffset. For
// example, type 3 with a = 4 fills slots 3, 2 and 1.
void SetupPartners(ObjectPool& players, int type, int a) {
  if (type == 1) {
    SetupChains(players, a);
    return;
  }
  const PartnerList list = PartnersOf(type);
  for (int i = 0; i < list.size; ++i) {
    const PartnerSpec& spec = list.specs[i];
    const int slot = a + spec.slotOffset;
    CommonDefaults(players, slot, type);
    P(players, kState, slot) = spec.state;
    P(players, kKind, slot) = spec.kind;
    P(players, kImageRow, slot) = spec.row;
    P(players, kHalfWidth, slot) = spec.half;
    P(players, kHalfHeight, slot) = spec.half;
    P(players, kDamage, slot) = spec.damage;
    P(players, kScoreValue, slot) = spec.score;
    P(players, kMoveAngle, slot) = spec.moveAngle;
    P(players, kAlpha, slot) = spec.alpha;
    P(players, kScale, slot) = spec.scale;
    P(players, kBlend, slot) = spec.blend;
    P(players, kIndex, slot) = spec.index == kIndexIsSlot ? slot : spec.index;
    // With parentOffset 0 the parent is the ship itself.
    P(players, kParent, slot) = a + spec.parentOffset;
    P(players, kGatherState, slot) = 0;
  }
}

void FireSpecial(ObjectPool& players, int shipSlot) {
  // Reads the type from shipSlot but fires from ActivePlayer's slot.
  FireSpecialOfType(players, P(players, kCharType, shipSlot), ActivePlayer);
}

// Runs one frame of the slot's kind and then updates its image. GatheringShip and unknown kinds
// skip SetPlayerImage.
void UpdatePartner(ObjectPool& players, int slot) {
  switch (P(players, kKind, slot)) {
    case kChainLink: ChainLink(players, slot); break;
    case kPathFollower: PathFollower(players, slot, 96); break;
    case kAura: Aura(players, slot); break;
    case kSpecialField: SpecialField(players, slot); break;
    case kShortFollower: PathFollower(players, slot, 112); break;
    case kBomb: Bomb(players, slot); break;
    case kMissile: Missile(players, slot); break;
    case kBlastRing: BlastRing(players, slot); break;
    case kScreenBomb: ScreenBomb(players, slot); break;
    case kRepellingField: RepellingField(players, slot); break;
    case kConvertingField: ConvertingField(players, slot); break;
    case kGatherFollower: GatherFollower(players, slot); break;
    case kGatheringShip: GatheringShip(players, slot); return;  // keeps its image
    case kOrnament: Ornament(players, slot); break;
    default: return;
  }
  SetPlayerImage(players, slot);
}
