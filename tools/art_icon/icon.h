// The game's icon: a ship climbing between two bullets on a night-sky tile,
// drawn as vector shapes so that every size comes out sharp.
#pragma once
#include <string>
#include <vector>

#include "cairo_canvas.h"

namespace icon {

// The sizes of the desktop's icon theme (hicolor) that the game installs.
const std::vector<int>& ThemeSizes();
// The size of the window icon the game sets at run time.
constexpr int kWindowIconSize = 64;

// Paints the icon over the whole canvas (which is square and clear).
void Paint(const gen::CairoCanvas& canvas);

// Writes <iconDir>/hicolor/NxN/apps/pellunato.png for every theme size and
// <dataDir>/icon.bmp (the window icon). False when a file cannot be written.
bool WriteIcons(const std::string& iconDir, const std::string& dataDir);

}  // namespace icon
