// The plain background picture every records screen sits on.
#pragma once

// Loads data\wall.bmp (the load-failure box and the end of the program when
// it is missing).
int LoadWallPicture();
// Draws it over the whole screen, opaque.
void DrawWallPicture(int image);
