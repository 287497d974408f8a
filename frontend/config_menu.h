// The configuration menu reached from the title menu: volumes, screen mode,
// key configuration, play options bought in the shop, resets, statistics.
#pragma once

#include <cstdint>

// Runs until "back" or cancel, then saves the configuration.
void ConfigMenu();

// Counts the times the menu released every picture: a switch between window
// and full screen, or of language (pictures with words have an English
// edition). A scene that holds pictures across ConfigMenu compares this
// before and after and loads its own again when it changed.
extern int32_t PictureReloads;
