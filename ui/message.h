// A message the player reads at leisure: sentences that say what happened
// and what to do, on their own screen until a button is pressed.
#pragma once

// Draws `text` (system font of size 16, which it leaves set; broken into
// lines by the kit's language; "#r" breaks a line) and, under it, the hint
// to press a button, frame after frame until a button is pressed. A button
// still held when the message comes up does not count.
void ShowMessageUntilButton(const char* text);
