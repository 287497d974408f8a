// The player has been hit, by an enemy body or a bullet.
#include "stage/enemies/bullets.h"
#include "stage/enemies/effects.h"
#include "stage/enemies/enemy_engine.h"
#include "stage/enemies/pool_math.h"
#include "stage/player.h"
#include "stage/world_state.h"

void PlayerHit(PlayerView players, int playerSlot) {
  CurrentGame.power = Clamp(CurrentGame.power - 4, 0, 7);
  CurrentGame.invulnTimer = (CurrentGame.invulnSetting + 2) * 60;

  ShakeTimer = 60;
  ShakeX = NextRandom() % 1024 + 1024;
  ShakeY = NextRandom() % 1024 + 1024;
  ShakeVelX = NextRandom() % 1024 + 2048;
  ShakeVelY = NextRandom() % 1024 + 2048;

  // The lives are the active ship's, whichever ship was hit: the second ship
  // of the two-ship character carries a health field of its own that nothing
  // shows, and spending that one would end the game with lives left.
  int32_t& lives = players(PlayerField::kHealth, ActivePlayer);
  lives -= 1;
  if (lives <= 0) CurrentGame.gameOverCount = 1;

  const int row = CurrentGame.stagePos;
  if (row >= 0 && row < 8) StageStats[row][kStatDeaths] += 1;
  RestartSound(kSoundShipBlast);
  EffectRing(kEffectExplosion, 16, players(kX, playerSlot), players(kY, playerSlot), 192);
  CancelBullets(0, true, true);
}
