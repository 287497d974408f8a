// The configuration menu reached from the title menu: volumes, screen mode,
// key configuration, play options bought in the shop, resets, statistics.
#pragma once

#include <cstdint>

// Runs until "back" or cancel, then saves the configuration.
void ConfigMenu();

// Counts the switches between window and full screen. A switch releases
// every picture, so a scene that holds pictures across ConfigMenu compares
// this before and after and loads its own again when it changed.
extern int32_t ScreenModeChanges;
