/*
 * Runs the player's objects each frame. UpdatePlayer walks the live slots and sends each ship
 * through UpdateShip's fixed pipeline; every other kind goes to the partners' code. A character's
 * behaviour comes from kCharacters, found by CurrentGame.character at setup and afterwards by each
 * slot's kCharType. SetupCharacter comes before PlaceAtStageStart, which places the ship and its
 * partners for a stage. FrameInput, CurrentGame's timers and ShotMashState are shared with the
 * frame.
 */
#include "stage/player.h"

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/frame_input.h"
#include "stage/partners.h"
#include "stage/pools.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using enum PlayerField;

namespace {

// Once the count is nonzero it rises by one a frame; past 128, the stage loop and the game end.
constexpr int kGameOverFrames = 128;
constexpr int kMashCut = 60;
// Upper bound of the clamp in MashStep.
constexpr int kMaxInvulnerability = 3600;

struct CharacterSpec {
  int type;      // 1..8: its volleys, partners and special
  int shipSlot;  // the player slot its ship flies in
  int speed;     // its ship's step, position units (1024 a pixel) a frame
  int lives;     // at the start of a game
  int imageRow;  // its ship's image row
  bool drifts = false;       // steers by thrust and drifts, instead of stepping
  bool tiltsItsAim = false;  // left and right swing its aim
  bool gathers = false;      // its special gathers: a wait that runs down, untouchable meanwhile
  int volleyLimit = 12;      // a volley needs fewer shots than this in flight
  int shotCooldown = 2;      // frames from a volley to the next
};

// Fields left out keep their defaults. Type 4's limit of 1 lets a volley go only while no shot is
// in flight.
constexpr CharacterSpec kCharacters[kCharacterCount] = {
    {.type = 1, .shipSlot = 0, .speed = 4500, .lives = 5, .imageRow = 0, .tiltsItsAim = true},
    {.type = 2, .shipSlot = 4, .speed = 4000, .lives = 5, .imageRow = 7},
    {.type = 3, .shipSlot = 4, .speed = 8000, .lives = 8, .imageRow = 10},
    {.type = 4,
     .shipSlot = 0,
     .speed = 8000,
     .lives = 5,
     .imageRow = 11,
     .drifts = true,
     .volleyLimit = 1,
     .shotCooldown = 4},
    {.type = 5, .shipSlot = 0, .speed = 5000, .lives = 5, .imageRow = 12, .volleyLimit = 24},
    {.type = 6, .shipSlot = 0, .speed = 7000, .lives = 5, .imageRow = 13},
    {.type = 7, .shipSlot = 0, .speed = 4000, .lives = 5, .imageRow = 14, .volleyLimit = 3},
    {.type = 8, .shipSlot = 8, .speed = 8000, .lives = 5, .imageRow = 15, .gathers = true},
};

const CharacterSpec& ChosenCharacter() {
  int c = CurrentGame.character;
  // A character number out of range falls back to the first record, type 1.
  if (c < 0 || c >= kCharacterCount) c = 0;
  return kCharacters[c];
}

// The record of the type a player slot holds; a type without one flies plainly.
const CharacterSpec& SpecOfType(int charType) {
  // Its flags are all false and its volley limit stays 12, so an unknown type neither drifts,
  // tilts nor gathers.
  static constexpr CharacterSpec kPlain = {
      .type = 0, .shipSlot = 0, .speed = 0, .lives = 0, .imageRow = 0};
  for (const CharacterSpec& spec : kCharacters) {
    if (spec.type == charType) return spec;
  }
  return kPlain;
}

const CharacterSpec& SpecOfSlot(PlayerView players, int slot) {
  return SpecOfType(players(kCharType, slot));
}

// The input directions as a step of 10 (7 on diagonals); anything that is
// not one direction or one diagonal stands still.
void DirectionStep(int input, int* dx, int* dy) {
  struct Step {
    int bits, dx, dy;
  };
  static constexpr Step kSteps[] = {
      {kInputDown, 0, 10},  {kInputLeft, -10, 0}, {kInputDown | kInputLeft, -7, 7},
      {kInputRight, 10, 0}, {kInputDown | kInputRight, 7, 7}, {kInputUp, 0, -10},
      {kInputLeft | kInputUp, -7, -7}, {kInputRight | kInputUp, 7, -7},
  };
  *dx = 0;
  *dy = 0;
  for (const Step& step : kSteps) {
    // The masked input must equal an entry exactly, so Up with Down, or three directions, match
    // nothing and give 0, 0.
    if ((input & kInputDirections) == step.bits) {
      *dx = step.dx;
      *dy = step.dy;
    }
  }
}

void RecordHistory(PlayerView players, int slot) {
  // The history moves only on frames with a direction held, so whatever reads the trail halts when
  // the ship does.
  if ((FrameInput & kInputDirections) == 0) return;
  // There is one cursor for the pool, so each call moves it for every slot's history.
  players->historyCursor = (players->historyCursor + 1) % ObjectPool::kHistoryLength;
  players->historyX[slot][players->historyCursor] = players(kX, slot);
  players->historyY[slot][players->historyCursor] = players(kY, slot);
}

void CountDownTimers() {
  if (CurrentGame.invulnTimer > 0) CurrentGame.invulnTimer -= 1;
  if (CurrentGame.specialTimer > 0) CurrentGame.specialTimer -= 1;
}

void GameOverCountdown(PlayerView players, int slot) {
  if (CurrentGame.gameOverCount == 0) return;
  CurrentGame.gameOverCount += 1;
  if (CurrentGame.gameOverCount > kGameOverFrames) {
    StageLoopEnd = 1;
    GameEnded = 1;
  }
  GameOverExplosion(players, slot);
}

void Steer(PlayerView players, int slot) {
  const int h = players->historyCursor % 32;
  const int hx = players->historyX[slot][h];
  const int hy = players->historyY[slot][h];
  int dx = 0;
  int dy = 0;
  // The trail angle runs from the history point to where this frame's step would put the ship, and
  // stays kNoTrail when no direction is held.
  players(kTrailAngle, slot) = kNoTrail;
  // During the game-over countdown input is ignored, so the ship stands still.
  if (CurrentGame.gameOverCount == 0) DirectionStep(FrameInput, &dx, &dy);
  players(kDirX, slot) = Sign(dx);
  players(kDirY, slot) = Sign(dy);
  const int dirX = players(kDirX, slot);
  const int dirY = players(kDirY, slot);
  const int speed = players(kSpeed, slot);
  if (dirX != 0 || dirY != 0) {
    players(kTrailAngle, slot) =
        AngleTo(hx, hy, players(kX, slot) + dirX * speed, players(kY, slot) + dirY * speed);
  }
  int32_t& vx = players(kVx, slot);
  int32_t& vy = players(kVy, slot);
  if (SpecOfSlot(players, slot).drifts) {
    // Inertial flight: drift slows by 32 a frame until it is 17 or less.
    if (vx > 17 || vx < -17) vx -= Sign(vx) * 32;
    if (vy > 17 || vy < -17) vy -= Sign(vy) * 32;
    // Only the direction's sign counts here. Holding right from rest gives 360, then 360 - 32 +
    // 360 = 688, and so on at +328 a frame, reaching the 6144 cap on the 19th frame.
    vx = Clamp(vx + dirX * 360, -6144, 6144);
    vy = Clamp(vy + dirY * 360, -6144, 6144);
  } else {
    // Diagonals are scaled by 7/10: speed 4000 gives 2800 on each axis.
    vx = speed * dx / 10;
    vy = speed * dy / 10;
  }
}

void AimTilt(PlayerView players, int slot) {
  if (!SpecOfSlot(players, slot).tiltsItsAim) return;
  const int dirX = players(kDirX, slot);
  int32_t& angle = players(kMoveAngle, slot);
  // With no horizontal input the aim eases back toward 768 by 8 a frame.
  if (dirX == 0) angle += Sign(768 - angle) * 8;
  // Held left or right swings it 8 a frame within 768 ± 128; from 768, 16 frames of right reach
  // 896.
  angle = Clamp(angle + dirX * 8, 640, 896);
  players(kDrawAngle, slot) = WrapAngle(angle + 256);
}

void MoveWithinBounds(PlayerView players, int slot) {
  // The sum is taken in 64 bits so a large position plus velocity cannot overflow before the
  // bounds test.
  const int64_t nx = int64_t(players(kX, slot)) + players(kVx, slot);
  // Each axis is checked apart: a blocked axis keeps its coordinate while the other still moves.
  if (int64_t(MapLeft) * 1024 < nx && nx < int64_t(MapRight) * 1024) {
    players(kX, slot) = static_cast<int32_t>(nx);
  } else {
    players(kTrailAngle, slot) = kNoTrail;
  }
  const int64_t ny = int64_t(players(kY, slot)) + players(kVy, slot);
  // The vertical bounds sit 16 pixels inside the map's top and bottom.
  if ((int64_t(MapTop) + 16) * 1024 < ny && ny < (int64_t(MapBottom) - 16) * 1024) {
    players(kY, slot) = static_cast<int32_t>(ny);
  } else {
    players(kTrailAngle, slot) = kNoTrail;
  }
}

void ShotTrigger(PlayerView players, int slot) {
  // The cooldown runs down every frame, shooting or not.
  if (CurrentGame.shotCooldown > 0) CurrentGame.shotCooldown -= 1;
  const bool shot = (FrameInput & kInputShot) != 0;
  // Shots in flight must be at most limit - 1: type 7, with limit 3, fires only while 0 to 2 are
  // out.
  if (shot && CurrentGame.shotCooldown <= 0 &&
      ShotsInFlight() <= VolleyLimit(players(kCharType, slot)) - 1 &&
      CurrentGame.gameOverCount == 0) {
    PlaySoundEffect(kSoundShot);
    FireVolley(players);
    UsedShot = 1;
  }
  if (!shot && CurrentGame.gameOverCount == 0) CurrentGame.shotPhase = 0;
}

// Every second press of Shot (each after a release) cuts the invulnerability.
void MashStep() {
  if (CurrentGame.gameOverCount != 0) return;
  if (FrameInput & kInputShot) {
    if (ShotMashState == 0) {
      ShotMashState = 1;
    } else if (ShotMashState == 2) {
      // Each cut takes 60 frames off, kept within 0..3600.
      CurrentGame.invulnTimer = Clamp(CurrentGame.invulnTimer - kMashCut, 0, kMaxInvulnerability);
      ShotMashState = 0;
    }
  } else if (ShotMashState == 1) {
    ShotMashState = 2;
  }
}

void UpdateShip(PlayerView players, int slot) {
  StepPingPong(players, slot);
  // Input is captured first because the history, steering, shot and mash steps all read
  // FrameInput.
  CaptureFrameInput();
  RecordHistory(players, slot);
  CountDownTimers();
  GameOverCountdown(players, slot);
  // Steer sets the direction fields that AimTilt reads and the velocity that MoveWithinBounds
  // applies.
  Steer(players, slot);
  AimTilt(players, slot);
  MoveWithinBounds(players, slot);
  ShotTrigger(players, slot);
  MashStep();
  if (SpecOfSlot(players, slot).gathers) {
    int32_t& wait = players(kSpecialWait, slot);
    // At 62 and above the wait holds; it runs down only from 61. While it is above 0,
    // ShipUntouchable is true.
    if (wait > 0 && wait < 62) wait -= 1;
  }
  FireSpecial(players, slot);
  SetPlayerImage(players, slot);
}

}  // namespace

void RestartAnimation(PlayerView players, int slot, int frame, int dir) {
  players(kAnimFrame, slot) = frame;
  players(kAnimCounter, slot) = 0;
  players(kAnimDir, slot) = dir;
}

void FillShipHistory(PlayerView players, int slot) {
  for (int i = 0; i < ObjectPool::kHistoryLength; ++i) {
    players->historyX[slot][i] = players(kX, slot);
    players->historyY[slot][i] = players(kY, slot);
  }
}

void StepPingPong(PlayerView players, int slot) {
  players(kAnimCounter, slot) += 1;
  // The frame changes on every fifth call; from frame 0 with direction 1 it goes 1, 2, turns, then
  // 1, 0 and turns again.
  if (players(kAnimCounter, slot) > 4) {
    players(kAnimFrame, slot) += players(kAnimDir, slot);
    players(kAnimCounter, slot) = 0;
    const int frame = players(kAnimFrame, slot);
    if (frame == 0 || frame == 2) players(kAnimDir, slot) = -players(kAnimDir, slot);
  }
}

void SetPlayerImage(PlayerView players, int slot) {
  const int row = players(kImageRow, slot);
  const int frame = players(kAnimFrame, slot);
  // A row outside 0..26 or a frame outside the sprite columns gives image 0.
  players(kImage, slot) = row >= 0 && row < 27 && frame >= 0 && frame < kSpriteColumns
                              ? SpriteAt(PlayerSpriteTable, row, frame)
                              : 0;
}

void GameOverExplosion(PlayerView players, int slot) {
  // Explosions come only during counts 1 to 63, and only on frames where RunFrameCounter % 8 is 2.
  if (CurrentGame.gameOverCount == 0 || CurrentGame.gameOverCount >= 64) return;
  if (RunFrameCounter % 8 != 2) return;
  const int r1 = NextRandom();
  const int r2 = NextRandom();
  // Each blast is offset from the object by (r % 64) - 32 pixels on each axis.
  SpawnEffect(kEffectBigExplosion, 0, players(kX, slot) + ((r1 % 64) - 32) * 1024,
              players(kY, slot) + ((r2 % 64) - 32) * 1024, 0, 0, 0);
  PlaySoundEffect(kSoundShipBlast);
}

int ShotsInFlight() {
  int n = 0;
  for (int slot = 0; slot < ShotPool.count; ++slot) {
    const int state = Shots(kState, slot);
    // Slots in any other state, such as free ones, are not counted.
    if (state == kShotLaunching || state == kShotFlying) ++n;
  }
  return n;
}

int VolleyLimit(int charType) { return SpecOfType(charType).volleyLimit; }

int ShotCooldown(int charType) { return SpecOfType(charType).shotCooldown; }

bool ShipUntouchable(PlayerView players, int slot) {
  return SpecOfSlot(players, slot).gathers && players(kSpecialWait, slot) > 0;
}

void SetupCharacter() {
  const CharacterSpec& spec = ChosenCharacter();
  const int a = spec.shipSlot;
  // ActivePlayer is set before the partners, which are set up relative to the ship's slot.
  ActivePlayer = a;
  Players.Set(a, {{kState, 2},
                  {kKind, kShipKind},
                  {kCharType, spec.type},
                  {kSpeed, spec.speed},
                  {kHealth, spec.lives},
                  {kImageRow, spec.imageRow},
                  {kHalfWidth, 8},
                  {kHalfHeight, 8},
                  {kMoveAngle, 768},
                  {kDrawAngle, 0},
                  {kScale, 0xFFFF},
                  {kAlpha, 255},
                  {kBlend, 0},
                  {kSide, 0}});
  // Direction 0 holds the first frame until an animation restart gives a step.
  RestartAnimation(Players, a, 0, 0);
  SetupPartners(Players, spec.type, a);
}

void PlaceAtStageStart() {
  const int a = ActivePlayer;
  Players.Set(a, {{kX, 0},
                  {kY, 400 * 1024},
                  {kMoveAngle, 768},
                  {kScale, 0x10000},
                  {kAlpha, 255},
                  {kDrawAngle, 0},
                  {kTrailAngle, 0}});
  RestartAnimation(Players, a, 0, 1);
  // A half-done mash does not carry over into the new stage.
  ShotMashState = 0;
  PlacePartnersAtStageStart(Players, a);
}

void UpdatePlayer(PlayerView players) {
  for (int slot = 0; slot < players->count; ++slot) {
    if (players(kState, slot) == 0) continue;
    // A gathering type 8 ship has another kind, so it goes to UpdatePartner. While it gathers,
    // UpdateShip, and with it the wait's countdown, does not run for it.
    if (players(kKind, slot) == kShipKind) {
      UpdateShip(players, slot);
    } else {
      UpdatePartner(players, slot);
    }
  }
}
