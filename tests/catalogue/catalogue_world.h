// The bare stage world for the catalogue tests, and helpers that place kinds
// and step the enemy update.
#pragma once

#include <gtest/gtest.h>

#include "core/object_pool.h"
#include "tests/support/bare_stage_world.h"

class CatalogueWorld : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBareStageWorld(); }

  // PlayedEffects then lists only what is played after this.
  static void ClearSounds();
};

// Places kind in slot as the map does (state 1, y 0) at x pixels and runs
// one enemy update, so the kind has initialised itself.
void PlaceKind(int slot, int kind, int xPixels, int param = 0);
// One unpaused frame of the enemy update (the frame counter advances first).
void EnemyFrame();
// Bullets in use, then all freed, so that each frame's volley can be counted.
int TakeBullets();
// Slots of EnemyPool in use with this kind.
int CountKind(int kind);
// The first slot in use with this kind, or -1.
int FindKind(int kind);
// Puts the enemy in its phase 1 with the given clock, as if it had flown in.
void StartPhase1(int slot, int fireClock, int phaseTimer = 0);
