#include "stage/player.h"

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "stage/enemies/effects.h"
#include "stage/frame_input.h"
#include "stage/partners.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

using namespace PlayerField;

namespace {

constexpr int kGameOverFrames = 128;
constexpr int kMashCut = 60;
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
  if (c < 0 || c >= kCharacterCount) c = 0;
  return kCharacters[c];
}

// The record of the type a player slot holds; a type without one flies plainly.
const CharacterSpec& SpecOfType(int charType) {
  static constexpr CharacterSpec kPlain = {
      .type = 0, .shipSlot = 0, .speed = 0, .lives = 0, .imageRow = 0};
  for (const CharacterSpec& spec : kCharacters) {
    if (spec.type == charType) return spec;
  }
  return kPlain;
}

const CharacterSpec& SpecOfSlot(const ObjectPool& players, int slot) {
  return SpecOfType(players.f[kCharType][slot]);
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
    if ((input & kInputDirections) == step.bits) {
      *dx = step.dx;
      *dy = step.dy;
    }
  }
}

void RecordHistory(ObjectPool& players, int slot) {
  if ((FrameInput & kInputDirections) == 0) return;
  players.historyCursor = (players.historyCursor + 1) % ObjectPool::kHistoryLength;
  players.historyX[slot][players.historyCursor] = players.f[kX][slot];
  players.historyY[slot][players.historyCursor] = players.f[kY][slot];
}

void CountDownTimers() {
  if (CurrentGame.invulnTimer > 0) CurrentGame.invulnTimer -= 1;
  if (CurrentGame.specialTimer > 0) CurrentGame.specialTimer -= 1;
}

void GameOverCountdown(ObjectPool& players, int slot) {
  if (CurrentGame.gameOverCount == 0) return;
  CurrentGame.gameOverCount += 1;
  if (CurrentGame.gameOverCount > kGameOverFrames) {
    StageLoopEnd = 1;
    GameEnded = 1;
  }
  GameOverExplosion(players, slot);
}

void Steer(ObjectPool& players, int slot) {
  const int h = players.historyCursor % 32;
  const int hx = players.historyX[slot][h];
  const int hy = players.historyY[slot][h];
  int dx = 0;
  int dy = 0;
  players.f[kTrailAngle][slot] = kNoTrail;
  if (CurrentGame.gameOverCount == 0) DirectionStep(FrameInput, &dx, &dy);
  players.f[kDirX][slot] = Sign(dx);
  players.f[kDirY][slot] = Sign(dy);
  const int dirX = players.f[kDirX][slot];
  const int dirY = players.f[kDirY][slot];
  const int speed = players.f[kSpeed][slot];
  if (dirX != 0 || dirY != 0) {
    players.f[kTrailAngle][slot] =
        AngleTo(hx, hy, players.f[kX][slot] + dirX * speed, players.f[kY][slot] + dirY * speed);
  }
  int32_t& vx = players.f[kVx][slot];
  int32_t& vy = players.f[kVy][slot];
  if (SpecOfSlot(players, slot).drifts) {
    // Inertial flight: drift slows by 32 a frame until it is 17 or less.
    if (vx > 17 || vx < -17) vx -= Sign(vx) * 32;
    if (vy > 17 || vy < -17) vy -= Sign(vy) * 32;
    vx = Clamp(vx + dirX * 360, -6144, 6144);
    vy = Clamp(vy + dirY * 360, -6144, 6144);
  } else {
    vx = speed * dx / 10;
    vy = speed * dy / 10;
  }
}

void AimTilt(ObjectPool& players, int slot) {
  if (!SpecOfSlot(players, slot).tiltsItsAim) return;
  const int dirX = players.f[kDirX][slot];
  int32_t& angle = players.f[kMoveAngle][slot];
  if (dirX == 0) angle += Sign(768 - angle) * 8;
  angle = Clamp(angle + dirX * 8, 640, 896);
  players.f[kDrawAngle][slot] = WrapAngle(angle + 256);
}

void MoveWithinBounds(ObjectPool& players, int slot) {
  const int64_t nx = int64_t(players.f[kX][slot]) + players.f[kVx][slot];
  if (int64_t(MapLeft) * 1024 < nx && nx < int64_t(MapRight) * 1024) {
    players.f[kX][slot] = static_cast<int32_t>(nx);
  } else {
    players.f[kTrailAngle][slot] = kNoTrail;
  }
  const int64_t ny = int64_t(players.f[kY][slot]) + players.f[kVy][slot];
  if ((int64_t(MapTop) + 16) * 1024 < ny && ny < (int64_t(MapBottom) - 16) * 1024) {
    players.f[kY][slot] = static_cast<int32_t>(ny);
  } else {
    players.f[kTrailAngle][slot] = kNoTrail;
  }
}

void ShotTrigger(ObjectPool& players, int slot) {
  if (CurrentGame.shotCooldown > 0) CurrentGame.shotCooldown -= 1;
  const bool shot = (FrameInput & kInputShot) != 0;
  if (shot && CurrentGame.shotCooldown <= 0 &&
      ShotsInFlight() <= VolleyLimit(players.f[kCharType][slot]) - 1 &&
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
      CurrentGame.invulnTimer = Clamp(CurrentGame.invulnTimer - kMashCut, 0, kMaxInvulnerability);
      ShotMashState = 0;
    }
  } else if (ShotMashState == 1) {
    ShotMashState = 2;
  }
}

void UpdateShip(ObjectPool& players, int slot) {
  StepPingPong(players, slot);
  CaptureFrameInput();
  RecordHistory(players, slot);
  CountDownTimers();
  GameOverCountdown(players, slot);
  Steer(players, slot);
  AimTilt(players, slot);
  MoveWithinBounds(players, slot);
  ShotTrigger(players, slot);
  MashStep();
  if (SpecOfSlot(players, slot).gathers) {
    int32_t& wait = players.f[kSpecialWait][slot];
    if (wait > 0 && wait < 62) wait -= 1;
  }
  FireSpecial(players, slot);
  SetPlayerImage(players, slot);
}

}  // namespace

void RestartAnimation(ObjectPool& players, int slot, int frame, int dir) {
  players.f[kAnimFrame][slot] = frame;
  players.f[kAnimCounter][slot] = 0;
  players.f[kAnimDir][slot] = dir;
}

void FillShipHistory(ObjectPool& players, int slot) {
  for (int i = 0; i < ObjectPool::kHistoryLength; ++i) {
    players.historyX[slot][i] = players.f[kX][slot];
    players.historyY[slot][i] = players.f[kY][slot];
  }
}

void StepPingPong(ObjectPool& players, int slot) {
  players.f[kAnimCounter][slot] += 1;
  if (players.f[kAnimCounter][slot] > 4) {
    players.f[kAnimFrame][slot] += players.f[kAnimDir][slot];
    players.f[kAnimCounter][slot] = 0;
    const int frame = players.f[kAnimFrame][slot];
    if (frame == 0 || frame == 2) players.f[kAnimDir][slot] = -players.f[kAnimDir][slot];
  }
}

void SetPlayerImage(ObjectPool& players, int slot) {
  const int row = players.f[kImageRow][slot];
  const int frame = players.f[kAnimFrame][slot];
  players.f[kImage][slot] = row >= 0 && row < 27 && frame >= 0 && frame < kSpriteColumns
                                ? SpriteAt(PlayerSpriteTable, row, frame)
                                : 0;
}

void GameOverExplosion(ObjectPool& players, int slot) {
  if (CurrentGame.gameOverCount == 0 || CurrentGame.gameOverCount >= 64) return;
  if (RunFrameCounter % 8 != 2) return;
  const int r1 = NextRandom();
  const int r2 = NextRandom();
  SpawnEffect(kEffectBigExplosion, 0, players.f[kX][slot] + ((r1 % 64) - 32) * 1024,
              players.f[kY][slot] + ((r2 % 64) - 32) * 1024, 0, 0, 0);
  PlaySoundEffect(kSoundShipBlast);
}

int ShotsInFlight() {
  int n = 0;
  for (int slot = 0; slot < ShotPool.count; ++slot) {
    const int state = ShotPool.f[kState][slot];
    if (state == kShotLaunching || state == kShotFlying) ++n;
  }
  return n;
}

int VolleyLimit(int charType) { return SpecOfType(charType).volleyLimit; }

int ShotCooldown(int charType) { return SpecOfType(charType).shotCooldown; }

bool ShipUntouchable(const ObjectPool& players, int slot) {
  return SpecOfSlot(players, slot).gathers && players.f[kSpecialWait][slot] > 0;
}

void SetupCharacter() {
  const CharacterSpec& spec = ChosenCharacter();
  ObjectPool& players = PlayerPool;
  const int a = spec.shipSlot;
  ActivePlayer = a;
  players.f[kState][a] = 2;
  players.f[kKind][a] = kShipKind;
  players.f[kCharType][a] = spec.type;
  players.f[kSpeed][a] = spec.speed;
  players.f[kHealth][a] = spec.lives;
  players.f[kImageRow][a] = spec.imageRow;
  players.f[kHalfWidth][a] = 8;
  players.f[kHalfHeight][a] = 8;
  players.f[kMoveAngle][a] = 768;
  players.f[kDrawAngle][a] = 0;
  players.f[kScale][a] = 0xFFFF;
  players.f[kAlpha][a] = 255;
  players.f[kBlend][a] = 0;
  RestartAnimation(players, a, 0, 0);
  players.f[kSide][a] = 0;
  SetupPartners(players, spec.type, a);
}

void PlaceAtStageStart() {
  ObjectPool& players = PlayerPool;
  const int a = ActivePlayer;
  players.f[kX][a] = 0;
  players.f[kY][a] = 400 * 1024;
  RestartAnimation(players, a, 0, 1);
  players.f[kMoveAngle][a] = 768;
  players.f[kScale][a] = 0x10000;
  players.f[kAlpha][a] = 255;
  players.f[kDrawAngle][a] = 0;
  players.f[kTrailAngle][a] = 0;
  ShotMashState = 0;
  PlacePartnersAtStageStart(players, a);
}

void UpdatePlayer(ObjectPool& players) {
  for (int slot = 0; slot < players.count; ++slot) {
    if (players.f[kState][slot] == 0) continue;
    if (players.f[kKind][slot] == kShipKind) {
      UpdateShip(players, slot);
    } else {
      UpdatePartner(players, slot);
    }
  }
}
