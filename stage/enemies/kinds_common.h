// Shared steps of the enemy kind scripts: the constants a kind sets when it
// starts, its firing clock and volleys, turning, moving, leaving and dying.
// Every script reads like "init, phase, fire, leave" built from these.
#pragma once

#include <initializer_list>

#include "core/enemy_sprite_rows.h"
#include "core/object_pool.h"
#include "core/sound_effects.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/pools.h"
#include "stage/world_state.h"

// The constants a kind sets when it initialises itself.
struct KindConstants {
  int health;
  int score;
  int drops[3];  // power items, second item kind, notes
  int halfWidth, halfHeight;
  int layer, contactClass;
  EnemySpriteRow imageRow;
  SoundEffect deathSound;
};

// The arguments of EnemyDeathStep for a kind.
struct DeathConstants {
  int duration;  // frames of the dying
  int margin;    // a wreck is freed this many pixels below the bottom
  int blast;     // explosion style 0..3
  int mode;      // 1..3 in the air, 4..6 wrecks on the ground
};

inline int MuzzleX(int slot) { return Enemies(EnemyField::kMuzzleX, slot); }
inline int MuzzleY(int slot) { return Enemies(EnemyField::kMuzzleY, slot); }

constexpr int kPx = 1024;  // one pixel in position units
// A distance of n pixels in speed units (multiplied by a table value).
constexpr int SpeedUnits(int pixels) { return pixels * 8; }

// ResetSlot, the constants, state 2, phase 0, phaseTimer 0.
void InitKind(int slot, const KindConstants& k);
// The entry of a map-placed air enemy: `pixelsAbove` above the top, its
// entry column kept in homeX, steerX pushing toward the centre line, facing
// down and drawn upright.
void EnterFromAbove(int slot, int pixelsAbove);

// fireClock + step (mod `modulus`) in frames FireHeld does not hold back.
void AdvanceFireClock(int slot, int step = 1, int modulus = 1024);
// The firing point follows the body, shifted by (dx, dy) pixels.
void SetMuzzle(int slot, int dxPixels = 0, int dyPixels = 0);
// The volley sound, only when the volley's last spawn made a bullet.
void VolleySound(int lastSpawn, SoundEffect sound);
// A chain head of kind 53 with `length` members, unless it was refused.
void StartChain(int bullet, int length);

// Turns moveAngle toward `target` by at most `maxStep` angle units.
void TurnToward(int slot, int target, int maxStep);
// Position += velocity.
void Move(int slot);
// Velocity = speed along moveAngle.
void VelocityFromAngle(int slot);
// The ground scroll of the current map layer moves the slot with the map.
void RideGround(int slot);
// StepAnimation, with the frame wrapped back to 0 past lastFrame.
void CycleAnimation(int slot, int period, int lastFrame);

// The point `pixels` away from (x, y) in direction `angle`.
int OffsetX(int x, int angle, int pixels);
int OffsetY(int y, int angle, int pixels);

// The field's bounds in position units.
int FieldBottom(int marginPixels);
int FieldTop(int marginPixels);
// Beyond the field on any side by more than the margin.
bool OutsideField(int slot, int marginPixels);

// A part whose parent slot has been freed leaves with it.
bool ParentGone(int slot);
int ParentState(int slot);

// An air enemy's death frame: fade by `fade`, then EnemyDeathStep.
void FadeAndDie(int slot, int fade, const DeathConstants& d);
// A ground enemy's death frame: the wreck below everything, then the step.
void WreckAndDie(int slot, int wreckFrame, const DeathConstants& d);

// The death timer before this frame's step: revenge shots come at 4.
inline bool RevengeFrame(int slot) { return Enemies(EnemyField::kDeathTimer, slot) == 4; }

// A segment of a chain of parts bursts after waiting (10 - segments to the
// tip) x 12
// frames from its first dying frame, without a second first-frame explosion
// or death sound.
void ChainSegmentDeath(int slot, const DeathConstants& d);
