/*
 * Plays sound numbers 0..31 only, and turns fixed-point positions into screen pixels, adding shake
 * offsets.
 */
#include "stage/enemies/pool_math.h"

#include "stage/stage_map.h"
#include "stage/world_state.h"

void RestartSound(SoundEffect effect) {
  if (effect < 0 || effect >= 32) return;
  PlaySoundEffect(effect);
}

int ScreenX(int x) { return x / 1024 + ShakeX / 1024 + ViewOffsetX + 320; }
int ScreenY(int y) { return y / 1024 + ShakeY / 1024; }
