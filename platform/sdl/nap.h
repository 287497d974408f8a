// The clock's short nap, taken when a wait for the end of a frame keeps
// reading the same millisecond: a host's own way of giving the time back.
#pragma once

namespace sdlkit {

// About a quarter of a millisecond, never much more than one.
void NapBriefly();

}  // namespace sdlkit
