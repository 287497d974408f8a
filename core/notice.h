// Short notices: a line or two of bitmap-font text alone on the screen for a
// fixed number of frames.
#pragma once

// Draws `line1` at (16, 16) and, when given, `line2` at (16, 32) in `font`
// for `frames` frames, each ended by the frame service.
void ShowNotice(int font, const char* line1, const char* line2, int frames);
