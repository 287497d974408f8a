// The key configuration, reached from the configuration menu: which pad
// button is Shot (and menu confirm) and which is Slow (and menu cancel).
#pragma once

void KeyConfigScreen();
