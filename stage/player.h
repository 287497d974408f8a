// The player: the characters' objects in PlayerPool, the ship's update and
// the shot spawner.
#pragma once

#include <cstdint>

#include "core/game_constants.h"
#include "core/object_pool.h"
#include "core/pool_view.h"

// PlayerPool fields beyond the shared ones of core/object_pool.h.
enum class PlayerField : int {
  kDirX = 2,
  kAnchorX = 3,
  kDirY = 10,
  kAnchorY = 11,
  kCharType = 19,     // 1..8, on every object of the character
  kSpecialWait = 20,  // type 8: the gather cycle; body-immune while above 0
  kGatherIndex = 21,
  kTrailAngle = 23,  // 9999 when the ship did not move this frame
  kTargetAngle = 24,
  kSpread = 25,
  kIndex = 26,
  kHealth = 28,  // the ship's lives
  kSpinClock = 40,
  kDamage = 41,
  kScoreValue = 42,
  kBlend = 48,
  kAnimDir = 54,
  kImageRow = 55,
  kParent = 57,
  kPhaseTimer = 317,
  kHitFlash = 318,
  kSide = 321,
  kGatherState = 322,
};
using PlayerView = PoolView<PlayerField>;

// Behaviour numbers of PlayerPool slots (the `kind` field).
enum PlayerKind : int {
  kShipKind = 0,
  kChainLink = 1,
  kPathFollower = 2,
  kAura = 3,
  kSpecialField = 4,
  kShortFollower = 5,
  kBomb = 6,
  kMissile = 7,
  kBlastRing = 8,
  kScreenBomb = 9,
  kRepellingField = 10,
  kConvertingField = 11,
  kGatherFollower = 12,
  kGatheringShip = 13,
  kOrnament = 14,
};

constexpr int kNoTrail = 9999;

void SetupCharacter();
void PlaceAtStageStart();
void UpdatePlayer(PlayerView players);
void FireVolley(PlayerView players);

// The number of ShotPool slots launching or flying.
int ShotsInFlight();
// The most shots in flight that still allow a volley of this type.
int VolleyLimit(int charType);
// Frames a volley of this type holds off the next.
int ShotCooldown(int charType);
// A ship whose special gathers its partners cannot be touched while it does.
bool ShipUntouchable(PlayerView players, int slot);
// One step of the ship's back-and-forth animation (0, 1, 2, 1, 0, ...).
void StepPingPong(PlayerView players, int slot);
// Shows `frame` with the animation clock at 0; `dir` is the step the next
// frame change takes (0 holds the frame).
void RestartAnimation(PlayerView players, int slot, int frame, int dir);
// Every entry of slot's position history at its current position, so that
// whatever follows the trail starts on it.
void FillShipHistory(PlayerView players, int slot);
// The explosions of the game-over countdown around a player object.
void GameOverExplosion(PlayerView players, int slot);
// Sets slot's image from its row and frame.
void SetPlayerImage(PlayerView players, int slot);
