// A bare stage world for the tests of enemies and their kinds: trig and
// random tables, working pool capacities, an empty 8-tile map scrolled to its
// start, the ship at (0, 400) and sound handles that are easy to recognise.
#pragma once

#include <vector>

// Resets the headless kit and builds the world; the sound log starts empty.
void SetUpBareStageWorld();

// Sound handle of SoundEffectTable[effect] in the bare world.
constexpr int SoundHandle(int effect) { return 5000 + effect; }

// Effect numbers played since the sound log was last cleared, in order.
std::vector<int> PlayedEffects();
