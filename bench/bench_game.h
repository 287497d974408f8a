// The headless game the benchmarks run: the kit on the generated game
// folder with the shared assets loaded, and a scripted run's input.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

// Starts the kit on the generated game folder and loads the shared assets
// (once). False, with the reason in *why, when no generated data was found.
bool StartGame(const char** why);

// The benchmarks' player: shot held, weaving left and right, a special now
// and then. frames bytes of input.
std::vector<uint8_t> WeavingInput(int frames);

}  // namespace bench
