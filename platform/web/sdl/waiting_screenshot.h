// A screenshot in a browser waits for the next frame (web/sdl/frames.cpp).
#pragma once

namespace sdlkit {

// Writes the screenshot asked for since the last present, if any, from the
// frame drawn now.
void SaveWaitingScreenshot();

}  // namespace sdlkit
