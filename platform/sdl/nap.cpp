/*
 * Gives the time back to the host with a short thread sleep.
 */
#include "platform/sdl/nap.h"

#include <chrono>
#include <thread>

namespace sdlkit {

// sleep_for waits at least this long; the scheduler may wait longer.
void NapBriefly() { std::this_thread::sleep_for(std::chrono::microseconds(250)); }

}  // namespace sdlkit
