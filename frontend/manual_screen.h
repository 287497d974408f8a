// The one-page manual reached from the title menu.
#pragma once

// Shows the manual until confirm (cancel does not leave it).
void ManualScreen();
