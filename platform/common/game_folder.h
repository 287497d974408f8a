// The game folder: the folder that holds data\, sound\ and save\. Each
// backend sets it before the game runs (the SDL backend: the executable's
// folder; the headless backend: whatever the test chooses).
#pragma once

#include <string>

void SetGameFolder(const std::string& path);
const std::string& GameFolder();
